// The window's entry for the deplox program, which loads this module only when it opens the
// window: the unattended mode and deplox arc start without Qt's libraries. Nothing is thrown
// across the boundary: the module and the program each hold their own copy of the types.
#include <cstddef>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "install/window/fenster_starten.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/fenster/anwendung.h"

extern "C" int DeploxFensterStarten(int argc, char** argv, const char* const* parameter, std::size_t anzahl,
                                    const char* ohneFenstersystem) {
  try {
    const std::vector<std::string> pfade(parameter, parameter + anzahl);
    plattform::OhneFenstersystemBeenden(ohneFenstersystem);
    return deplox::FensterStarten(argc, argv, pfade);
  } catch (...) {
    std::cerr << "deplox: " << plattform::AusnahmeText(std::current_exception()) << '\n';
    return 2;
  }
}
