#pragma once
// The window's program start: application object, program-wide state, main window, message loop.

namespace salrix {

// Returns the program's exit code when the main window has closed.
int FensterStarten(int argc, char** argv);

}  // namespace salrix
