/*
 * Looks up functions by name in two shared modules at run time and calls them through pointers.
 * The pointer types come from `decltype` on the modules' own headers, which does not use the
 * functions, so these calls add no link dependency on them. A failed lookup leaves its reason in
 * `grund`, which `Meldung` turns into the German text: opening the window prints it and returns 2,
 * the other entry points throw it as EModul.
 */
#include "calc/cli/fenster_laden.h"

#include <iostream>
#include <string>

#include "calc/window/fenstermodul.h"
#include "calc/window/kurvenmodul.h"
#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

using TStarten = decltype(&SalrixFensterStarten);
using TPdf = decltype(&SalrixInPdfDrucken);

std::filesystem::path Modul() { return plattform::ModulPfad("salrix", "salrix-fenster.so"); }

// `was` is the subject of the German sentence, so it needs its article and a singular noun.
std::string Meldung(const std::filesystem::path& modul, const std::string& grund,
                    std::string_view was = "Das Fenstermodul") {
  return std::string(was) + " kann nicht geladen werden: " + plattform::Sichtbar(modul.string()) + " (" +
         plattform::Sichtbar(grund) + ")";
}

std::filesystem::path Kurvenmodul() { return plattform::ModulPfad("salrix", "salrix-kurve.so"); }

// A symbol of the chart's module, bound at its first call.
void* Kurvensymbol(const char* name) {
  std::string grund;
  void* symbol = plattform::ModulSymbol(Kurvenmodul(), name, false, grund);
  if (!symbol) throw plattform::EModul(Meldung(Kurvenmodul(), grund, "Das Kurvenmodul"));
  return symbol;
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
  // Both statics are set once, at the first call, and `grund` must come first because the lookup
  // writes into it. A failure is kept too: later calls do not try again but throw with the same
  // reason, which is why the text has to outlive the call.
  static std::string grund;
  static const auto pdf = reinterpret_cast<TPdf>(plattform::ModulSymbol(Modul(), "SalrixInPdfDrucken", false, grund));
  if (!pdf) throw plattform::EModul(Meldung(Modul(), grund));
  pdf(datei, drucken);
}

void ModulKurveSchreiben(const TLohnkurve& kurve, int art, const std::filesystem::path& datei, int breite, int hoehe) {
  using TSchreiben = decltype(&SalrixKurveSchreiben);
  // The compiler cannot check the string against the type cast to: the name here and the one in
  // `decltype` must change together.
  reinterpret_cast<TSchreiben>(Kurvensymbol("SalrixKurveSchreiben"))(kurve, art, datei, breite, hoehe);
}

int ModulKurveZeigen(const TLohnkurve& kurve, int breite, int hoehe, const char* ohneFenstersystem) {
  using TZeigen = decltype(&SalrixKurveZeigen);
  // The window's own exit code is passed on; a failed load throws before there is one.
  return reinterpret_cast<TZeigen>(Kurvensymbol("SalrixKurveZeigen"))(kurve, breite, hoehe, ohneFenstersystem);
}

}  // namespace salrix::cli
