/*
 * Finds two functions by name in the window module at run time and passes the calls on to them.
 * The casts check nothing, so the two function types here must match the module's definitions.
 * When a symbol is not found, opening the window prints the reason and returns 2, while PDF
 * printing throws it as an exception.
 */
#include "calc/cli/fenster_laden.h"

#include <iostream>
#include <string>

#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

using TStarten = int (*)(int, char**, const char*);
using TPdf = void (*)(const std::filesystem::path&, const std::function<void(plattform::TDrucker&)>&);

std::filesystem::path Modul() { return plattform::ModulPfad("salrix", "salrix-fenster.so"); }

std::string Meldung(const std::filesystem::path& modul, const std::string& grund) {
  return "Das Fenstermodul kann nicht geladen werden: " + plattform::Sichtbar(modul.string()) + " (" +
         plattform::Sichtbar(grund) + ")";
}

}  // namespace

int FensterOeffnen(int argc, char** argv, const char* ohneFenstersystem) {
  const std::filesystem::path modul = Modul();
  std::string grund;
  // Bound lazily: of Qt's many symbols the start calls few, and the window shows sooner.
  const auto starten = reinterpret_cast<TStarten>(plattform::ModulSymbol(modul, "SalrixFensterStarten", false, grund));
  if (!starten) {
    std::cerr << "salrix: " << Meldung(modul, grund) << "\nDie Befehlszeile rechnet ohne Fenster: salrix --help\n";
    return 2;
  }
  return starten(argc, argv, ohneFenstersystem);
}

void ModulInPdfDrucken(const std::filesystem::path& datei, const std::function<void(plattform::TDrucker&)>& drucken) {
  // Both are static because the lookup's initializer runs once: after a failed lookup each later
  // call throws again, and needs the reason kept from the first.
  static std::string grund;
  static const auto pdf = reinterpret_cast<TPdf>(plattform::ModulSymbol(Modul(), "SalrixInPdfDrucken", false, grund));
  if (!pdf) throw plattform::EModul(Meldung(Modul(), grund));
  pdf(datei, drucken);
}

}  // namespace salrix::cli
