#pragma once
// The window's program start: application object, program-wide state, main window, message loop.
#include "platform/fenster/qt_drucker.h"

namespace salrix {

// What the printer object takes from salrix: its modules' folder (lib/salrix/qt-drucker.so) and
// "SALRIX" in the PDF files.
inline constexpr plattform::TDruckprogramm kDruckprogramm{"salrix", "SALRIX"};

// Returns the program's exit code when the main window has closed.
int FensterStarten(int argc, char** argv);

}  // namespace salrix
