// The window's entry for the salrix program, which loads this module only when it opens the
// window or writes a PDF file: the batch and the other commands start without Qt's libraries.
#include "calc/window/fenstermodul.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>

#include "calc/window/fenster_starten.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/druck/drucker.h"
#include "platform/fenster/anwendung.h"
#include "platform/fenster/qt_drucker.h"

extern "C" int SalrixFensterStarten(int argc, char** argv, const char* ohneFenstersystem) {
  try {
    plattform::OhneFenstersystemBeenden(ohneFenstersystem);
    return salrix::FensterStarten(argc, argv);
  } catch (...) {
    std::cerr << "salrix: " << plattform::AusnahmeText(std::current_exception()) << '\n';
    return 2;
  }
}

extern "C" void SalrixInPdfDrucken(const std::filesystem::path& datei,
                                   const std::function<void(plattform::TDrucker&)>& drucken) {
  plattform::DruckprogrammSetzen(salrix::kDruckprogramm);
  plattform::InPdfDrucken(datei, drucken);
}
