#pragma once
// The installer's window lives in a module beside the program (lib/deplox/deplox-fenster.so
// from its bin/), loaded only when a window opens.
#include <string>
#include <vector>

namespace deplox {

// Opens the window with the "PATH" parameters (cp1252) and returns its exit code; without a
// graphical session it prints `ohneFenstersystem` and ends with exit code 2. A module that is
// missing or cannot be loaded is told in German, exit code 2.
int FensterOeffnen(int argc, char** argv, const std::vector<std::string>& parameter, const char* ohneFenstersystem);

}  // namespace deplox
