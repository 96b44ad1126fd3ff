// DEPLOX. Until the installer's window exists, the program offers the archive unit on the
// command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "install/cli/arc_befehl.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/befehlszeile/standardkanaele.h"

namespace {

const char* const kHilfe =
    "Aufruf: deplox arc BEFEHL ARCHIV …\n"
    "        deplox --help\n"
    "\n"
    "DEPLOX installiert Programme von Disketten. Bis das Installationsfenster kommt,\n"
    "bietet deplox die Archiv-Einheit auf der Befehlszeile:\n"
    "\n"
    "  deplox arc l ARCHIV                 Mitglieder eines ARC-Archivs auflisten\n"
    "  deplox arc t ARCHIV                 Mitglieder prüfen, ohne zu schreiben\n"
    "  deplox arc x ARCHIV [ZIELORDNER] [-o|--ueberschreiben] [--zeit]\n"
    "                                      Mitglieder extrahieren\n"
    "\n"
    "\"deplox arc --help\" beschreibt den Unterbefehl und seine Rückgabewerte.\n";

}  // namespace

int main(int argc, char** argv) {
  plattform::StandardkanaeleSichern();
  std::vector<std::string> argumente(argv + 1, argv + argc);
  try {
    int rueckgabe = deplox::kAusgangOk;
    if (argumente.empty() || argumente[0] == "--help" || argumente[0] == "-h") {
      std::cout << kHilfe;
    } else if (argumente[0] == "arc") {
      argumente.erase(argumente.begin());
      rueckgabe = deplox::ArcBefehl(argumente, std::cout, std::cerr, std::cin, ::isatty(STDIN_FILENO) == 1);
    } else {
      plattform::UnbekannterBefehl(argumente[0]);
    }
    plattform::StandardausgabeLeeren();
    return rueckgabe;
  } catch (const plattform::EAufruf& f) {
    std::cerr << plattform::AufrufFehlerText("deplox", "deplox --help", f);
  } catch (...) {
    std::cerr << "deplox: " << plattform::AusnahmeText(std::current_exception()) << '\n';
  }
  return deplox::kAusgangAufruf;
}
