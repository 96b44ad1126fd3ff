// salrix: the net pay calculator. Without a subcommand it opens its window.
#include <iostream>
#include <string>
#include <vector>

#include "calc/cli/befehl.h"
#include "calc/cli/kurve_ausgabe.h"
#include "calc/cli/pdf_ausgabe.h"
#include "calc/reports/produkt.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/befehlszeile/quellrevision.h"
#include "platform/befehlszeile/standardkanaele.h"
#include "platform/befehlszeile/vervollstaendigung.h"
#if SALRIX_MIT_FENSTER
#include "calc/cli/fenster_laden.h"
#endif

namespace {

constexpr std::string_view kHilfe = R"(Aufruf: salrix [BEFEHL] [OPTIONEN]

SALRIX berechnet Nettolöhne und Lohnsteuertabellen für die Abrechnungsjahre 1996 und 1997.
Ohne Befehl öffnet es sein Fenster.

Befehle:
  abrechnung   eine Gehaltsabrechnung berechnen und ausgeben (auch als JSON oder PDF)
  tabelle      die monatliche Lohnsteuertabelle ausgeben (auch als CSV oder PDF)
  stapel       viele Gehaltsabrechnungen aus einer CSV-Datei berechnen
  brutto       den Bruttolohn zu einem gewünschten Nettolohn suchen
  kurve        zeichnen, wohin der Bruttolohn geht, über einen Bereich von Bruttolöhnen

"salrix BEFEHL --help" beschreibt die Optionen eines Befehls.

Optionen:
  --help                     diese Hilfe
  --version                  Name, Version und Git-Revision des Programms
  --bash-vervollstaendigung  das Skript, mit dem die Bash Befehle, Optionen und Dateien
                             ergänzt (installiert in share/bash-completion/completions)
)";

// Handed to FensterOeffnen as a bare char pointer through data(), which works because the view
// spans a whole literal and its terminating zero follows.
constexpr std::string_view kOhneFenstersystem =
    "salrix: Das Fenster kann nicht ge\u00F6ffnet werden: Es ist keine grafische Sitzung erreichbar "
    "(DISPLAY oder WAYLAND_DISPLAY).\n"
    "Die Befehlszeile rechnet ohne Fenster: salrix --help\n";

// One row feeds both the dispatch in main and the shell completion built by Befehlsform, so a new
// row reaches both; kHilfe is separate text and needs its own edit.
struct TBefehl {
  std::string_view Name;
  int (*Ausfuehren)(const std::vector<std::string>&);
  // What the shell completes: the command's options, and what its arguments name.
  std::vector<plattform::TOptionDefinition> (*Optionen)();
  std::vector<plattform::TWortart> Argumente;
};

// Names must stay unique: the lookup in main runs on to the end of the table, so the last match
// would win.
const TBefehl kBefehle[] = {
    {"abrechnung", salrix::cli::Abrechnung, salrix::cli::AbrechnungOptionen, {}},
    {"tabelle", salrix::cli::Tabelle, salrix::cli::TabellenOptionen, {}},
    {"stapel", salrix::cli::Stapel, salrix::cli::StapelOptionen, {plattform::Datei("csv"), plattform::Datei("csv")}},
    {"brutto", salrix::cli::Brutto, salrix::cli::BruttoOptionen, {}},
    {"kurve", salrix::cli::Kurve, salrix::cli::KurveOptionen, {}},
};

// The entry with the empty name carries the switches of the program itself; the rows of kBefehle
// hang below it, their option lists fetched here by calling Optionen.
plattform::TBefehlsform Befehlsform() {
  plattform::TBefehlsform salrix{"", {{"version", false}, {"bash-vervollstaendigung", false}}};
  for (const TBefehl& b : kBefehle) salrix.Befehle.push_back({b.Name, b.Optionen(), b.Argumente});
  return salrix;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace salrix::cli;
  plattform::StandardkanaeleSichern();
#if SALRIX_MIT_FENSTER
  // Both slots are filled before a command runs, since InPdfDrucken and the chart functions throw
  // EAufruf while theirs is empty.
  PdfDruckenSetzen(&ModulInPdfDrucken);
  KurvenzeichnerSetzen({&ModulKurveSchreiben, &ModulKurveZeigen});
#endif
  const std::vector<std::string> alle(argv + 1, argv + argc);
  const std::string name = alle.empty() ? std::string() : alle.front();
  // With no arguments the offset stays 0, as begin() + 1 would lie past the end. For "salrix
  // brutto --help", name is "brutto" and rest holds just "--help", which goes to the command
  // itself.
  const std::vector<std::string> rest(alle.begin() + (alle.empty() ? 0 : 1), alle.end());
  const TBefehl* befehl = nullptr;
  for (const TBefehl& b : kBefehle) {
    if (b.Name == name) befehl = &b;
  }
  try {
    int rueckgabe = kErfolg;
    if (alle.empty()) {
#if SALRIX_MIT_FENSTER
      // An exception of the window's start ends here as on the command line; those of its
      // message loop end in the exception box.
      return FensterOeffnen(argc, argv, kOhneFenstersystem.data());
#else
      std::cout << kHilfe;
#endif
    } else if (name == "--help" || name == "-h" || name == "hilfe") {
      std::cout << kHilfe;
    } else if (name == "--version") {
      if (rest.size() > 0) throw EAufruf("Unerwartetes Argument: " + rest.front());
      std::cout << plattform::VersionText("salrix", salrix::kProduktname, salrix::kAboutVersion,
                                          plattform::Quellrevision());
    } else if (name == "--bash-vervollstaendigung") {
      if (rest.size() > 0) throw EAufruf("Unerwartetes Argument: " + rest.front());
      std::cout << plattform::BashVervollstaendigung("salrix", Befehlsform());
    } else if (befehl) {
      rueckgabe = befehl->Ausfuehren(rest);
    } else {
      // Has to leave by an exception: after a normal return the code below would report kErfolg.
      plattform::UnbekannterBefehl(name);
    }
    // Inside the try, so an exception raised while flushing ends in kAufruffehler instead of the
    // command's own result.
    plattform::StandardausgabeLeeren();
    return rueckgabe;
  } catch (const EAufruf& f) {
    // befehl is declared outside the try so that it can be read here: a wrong option after "salrix
    // tabelle" points to "salrix tabelle --help", while without a matched command the general help
    // is named.
    const std::string hilfe = befehl ? "salrix " + std::string(befehl->Name) + " --help" : "salrix --help";
    std::cerr << plattform::AufrufFehlerText("salrix", hilfe, f);
  } catch (...) {
    std::cerr << "salrix: " << plattform::AusnahmeText(std::current_exception()) << '\n';
  }
  // Reached only from the two handlers, so a wrong call and a failed run give the same exit code.
  return kAufruffehler;
}
