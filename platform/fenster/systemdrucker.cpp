/*
 * Loads the printer module on first demand and hands out its table of calls, the same pointer for
 * the rest of the process.
 */
#include "platform/fenster/systemdrucker.h"

#include <iostream>
#include <string>

#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace plattform {
namespace {

using THolen = const TSystemdruckerModul* (*)();

const TSystemdruckerModul* Laden() {
  const std::filesystem::path modul = ModulPfad("salrix", "qt-drucker.so");
  std::string grund;
  // The printers it makes are deleted through its code, so it stays loaded.
  const auto holen = reinterpret_cast<THolen>(ModulSymbol(modul, "PlattformSystemdrucker", true, grund));
  if (holen == nullptr) {
    std::cerr << "Das Druckmodul kann nicht geladen werden: " << Sichtbar(modul.string()) << " (" << Sichtbar(grund)
              << "). Ausdrucke gehen in PDF-Dateien.\n";
    return nullptr;
  }
  return holen();
}

}  // namespace

const TSystemdruckerModul* Systemdrucker() {
  // The initialiser runs once, even when several threads call first, so a null from a failed load
  // is kept too: no second attempt and no second message.
  static const TSystemdruckerModul* const modul = Laden();
  return modul;
}

}  // namespace plattform
