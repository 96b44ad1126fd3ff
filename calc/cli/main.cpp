// salrix: the net pay calculator. Without a subcommand it opens its window.
#include <iostream>
#include <string>
#include <vector>

#include "calc/cli/befehle.h"
#include "calc/cli/optionen.h"
#if SALRIX_MIT_FENSTER
#include "calc/window/fenster_starten.h"
#endif

namespace {

constexpr std::string_view kHilfe = R"(Aufruf: salrix [BEFEHL] [OPTIONEN]

SALRIX berechnet Nettolöhne und Lohnsteuertabellen für die Abrechnungsjahre 1996 und 1997.
Ohne Befehl öffnet es sein Fenster.

Befehle:
  abrechnung   eine Gehaltsabrechnung berechnen und ausgeben (auch als JSON)
  tabelle      die monatliche Lohnsteuertabelle ausgeben (auch als CSV)
  stapel       viele Gehaltsabrechnungen aus einer CSV-Datei berechnen

"salrix BEFEHL --help" beschreibt die Optionen eines Befehls.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace salrix::cli;
  const std::vector<std::string> alle(argv + 1, argv + argc);
  if (alle.empty()) {
#if SALRIX_MIT_FENSTER
    return salrix::FensterStarten(argc, argv);
#else
    std::cout << kHilfe;
    return kErfolg;
#endif
  }
  const std::string& befehl = alle.front();
  const std::vector<std::string> rest(alle.begin() + 1, alle.end());
  try {
    if (befehl == "--help" || befehl == "-h" || befehl == "hilfe") {
      std::cout << kHilfe;
      return kErfolg;
    }
    if (befehl == "abrechnung") return Abrechnung(rest);
    if (befehl == "tabelle") return Tabelle(rest);
    if (befehl == "stapel") return Stapel(rest);
    throw EAufruf("Unbekannter Befehl: " + befehl);
  } catch (const EAufruf& f) {
    std::cerr << "salrix: " << f.what() << "\n";
    std::cerr << "Hilfe: salrix " << (befehl.rfind("-", 0) == 0 || befehl == "hilfe" ? "" : befehl + " ") << "--help\n";
    return kAufruffehler;
  }
}
