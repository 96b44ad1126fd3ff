/*
 * Opens the installer's window, the removal's question and its error box through functions looked
 * up by name in a module at run time. Each entry finds the module, asks for its own function and,
 * without one, prints the reason to the error stream. The question also hands over a callback
 * through which the module runs the removal in the program.
 */
#include "install/cli/fenster_laden.h"

#include <exception>
#include <iostream>
#include <string>

#include "install/window/fenstermodul.h"
#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

using TStarten = decltype(&DeploxFensterStarten);
using TFragen = decltype(&DeploxEntfernenFragen);

// The removal runs in the program, called back from the module; nothing is thrown across.
struct TRueckruf {
  const std::function<std::string()>& entfernen;
  std::string bericht;
  std::exception_ptr ausnahme;

  // A static function with a context pointer, so that it can be passed as a plain function
  // pointer. The text returned belongs to the TRueckruf and holds until the next call or its end;
  // after an exception it is empty.
  static const char* Aufrufen(void* kontext) {
    auto& r = *static_cast<TRueckruf*>(kontext);
    try {
      r.bericht = r.entfernen();
    } catch (...) {
      r.ausnahme = std::current_exception();
      r.bericht.clear();
    }
    return r.bericht.c_str();
  }
};

void NichtGeladen(const std::filesystem::path& modul, const std::string& grund, const char* wozu) {
  std::cerr << "deplox: " << wozu << " kann nicht geladen werden: " << plattform::Sichtbar(modul.string()) << " ("
            << plattform::Sichtbar(grund) << ")\n";
}

}  // namespace

int FensterOeffnen(int argc, char** argv, const std::vector<std::string>& parameter, const char* ohneFenstersystem) {
  const std::filesystem::path modul = plattform::ModulPfad("deplox", "deplox-fenster.so");
  std::string grund;
  // The cast takes its type from the function's declaration and checks nothing, so the module must
  // be built with the same one.
  const auto starten = reinterpret_cast<TStarten>(plattform::ModulSymbol(modul, "DeploxFensterStarten", true, grund));
  if (!starten) {
    NichtGeladen(modul, grund, "Das Installationsfenster");
    std::cerr << "Ohne Fenster installiert deplox --unbeaufsichtigt; deplox --help beschreibt es.\n";
    return 2;
  }
  // The pointers lead into the strings of `parameter`, which outlives the call. The count goes
  // along, as no null pointer ends the list.
  std::vector<const char*> zeiger;
  for (const std::string& p : parameter) zeiger.push_back(p.c_str());
  // The module stays loaded to the end: Qt's objects live until the program ends.
  return starten(argc, argv, zeiger.data(), zeiger.size(), ohneFenstersystem);
}

std::optional<bool> FensterFrage(int argc, char** argv, const std::string& frage, const char* ohneFenstersystem,
                                 const std::function<std::string()>& entfernen) {
  const std::filesystem::path modul = plattform::ModulPfad("deplox", "deplox-fenster.so");
  std::string grund;
  const auto fragen = reinterpret_cast<TFragen>(plattform::ModulSymbol(modul, "DeploxEntfernenFragen", true, grund));
  if (!fragen) {
    NichtGeladen(modul, grund, "Das Fenster der Frage");
    return std::nullopt;
  }
  TRueckruf rueckruf{entfernen, {}, nullptr};
  const int antwort = fragen(argc, argv, frage.c_str(), ohneFenstersystem, &TRueckruf::Aufrufen, &rueckruf);
  // Comes before the answer is looked at, so a failed removal reaches the caller as its own
  // exception and not as a plain "&Ja".
  if (rueckruf.ausnahme) std::rethrow_exception(rueckruf.ausnahme);
  // Below zero means that no window was shown, 1 is yes and any other number is no.
  if (antwort < 0) return std::nullopt;
  return antwort == 1;
}

void FensterFehler(int argc, char** argv, const std::string& text, const char* ohneFenstersystem) {
  using TFehler = decltype(&DeploxEntfernenFehler);
  const std::filesystem::path modul = plattform::ModulPfad("deplox", "deplox-fenster.so");
  std::string grund;
  const auto zeigen = reinterpret_cast<TFehler>(plattform::ModulSymbol(modul, "DeploxEntfernenFehler", true, grund));
  if (!zeigen) return NichtGeladen(modul, grund, "Das Fenster der Meldung");
  zeigen(argc, argv, text.c_str(), ohneFenstersystem);
}

}  // namespace deplox
