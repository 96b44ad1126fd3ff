// The window's entry for the deplox program, which loads this module only when it opens the
// window: the unattended mode and deplox arc start without Qt's libraries. Nothing is thrown
// across the boundary: the module and the program each hold their own copy of the types.
#include "install/window/fenstermodul.h"

#include <cstddef>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "install/window/entfernen_fragen.h"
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

extern "C" int DeploxEntfernenFragen(int argc, char** argv, const char* frage, const char* ohneFenstersystem,
                                     const char* (*entfernen)(void*), void* kontext) {
  try {
    plattform::OhneFenstersystemBeenden(ohneFenstersystem);
    return deplox::EntfernenImFenster(argc, argv, frage, [&] { return std::string(entfernen(kontext)); }) ? 1 : 0;
  } catch (...) {
    std::cerr << "deplox: " << plattform::AusnahmeText(std::current_exception()) << '\n';
    return -1;
  }
}

extern "C" int DeploxEntfernenFehler(int argc, char** argv, const char* text, const char* ohneFenstersystem) {
  try {
    plattform::OhneFenstersystemBeenden(ohneFenstersystem);
    deplox::EntfernenFehlerImFenster(argc, argv, text);
    return 0;
  } catch (...) {
    std::cerr << "deplox: " << plattform::AusnahmeText(std::current_exception()) << '\n';
    return -1;
  }
}
