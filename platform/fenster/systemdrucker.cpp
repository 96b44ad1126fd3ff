#include "platform/fenster/systemdrucker.h"

#include <iostream>
#include <map>
#include <string>

#include "platform/fenster/systemdrucker_modul.h"
#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace plattform {
namespace {

using THolen = decltype(&PlattformSystemdrucker);

const TSystemdruckerModul* Laden(const std::string& programm) {
  if (programm.empty()) return nullptr;
  const std::filesystem::path modul = ModulPfad(programm, "qt-drucker.so");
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

const TSystemdruckerModul* Systemdrucker(const std::string& programm) {
  // Printouts run on the thread of the window; each program's module is asked for once.
  static std::map<std::string, const TSystemdruckerModul*, std::less<>> geladen;
  const auto [stelle, neu] = geladen.try_emplace(programm, nullptr);
  if (neu) stelle->second = Laden(programm);
  return stelle->second;
}

}  // namespace plattform
