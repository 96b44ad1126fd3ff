// DEPLOX: the installer's window, the unattended installation and the archive unit on the
// command line.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "install/cli/arc_befehl.h"
#include "install/cli/entfernen_befehl.h"
#include "install/cli/installation_befehl.h"
#include "install/produkt.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/befehlszeile/quellrevision.h"
#include "platform/befehlszeile/standardkanaele.h"
#include "platform/befehlszeile/vervollstaendigung.h"
#if DEPLOX_MIT_FENSTER
#include "install/cli/fenster_laden.h"
#endif

namespace {

#if DEPLOX_MIT_FENSTER
// Two texts, because each names a different way to go on without a window: this one goes to
// FensterOeffnen and points to --unbeaufsichtigt, the next goes to the removal's window calls and
// points to --entfernen with --ja.
constexpr const char* kOhneFenstersystem =
    "deplox: Das Installationsfenster kann nicht ge\u00F6ffnet werden: Es ist keine grafische Sitzung "
    "erreichbar (DISPLAY oder WAYLAND_DISPLAY).\n"
    "Ohne Fenster installiert deplox --unbeaufsichtigt; deplox --help beschreibt es.\n";
constexpr const char* kFrageOhneFenstersystem =
    "deplox: Die Frage kann nicht im Fenster gestellt werden: Es ist keine grafische Sitzung "
    "erreichbar (DISPLAY oder WAYLAND_DISPLAY).\n"
    "Ohne Fenster entfernt deplox --entfernen GRUPPE --ja; deplox --help beschreibt es.\n";

// A display the question can go to.
bool AnzeigeDa() {
  // A variable that is set but empty counts as missing. Only the environment is read and no
  // connection is tried, so true does not promise that a window can be opened.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* wert = std::getenv(name); wert != nullptr && *wert != '\0') return true;
  return false;
}
#endif

// Everything the command line takes, for the shell's completion: the installation's options and
// folders, the list and the removal of the recorded groups, and "arc".
plattform::TBefehlsform Befehlsform() {
  // Starts with the installation's options and adds the removal's. The last two options are added
  // by hand because main compares them itself and kOptionen does not hold them; a further option
  // of that kind must be added here as well.
  plattform::TBefehlsform deplox{"", deplox::InstallationsOptionen(), {plattform::Ordner("PATH=")}, true};
  for (const plattform::TOptionDefinition& o : deplox::EntfernenOptionen()) deplox.Optionen.push_back(o);
  deplox.Optionen.push_back({"version", false});
  deplox.Optionen.push_back({"bash-vervollstaendigung", false});
  deplox.Befehle.push_back(deplox::ArcBefehlsform());
  return deplox;
}

}  // namespace

// The order of the branches matters. IstFensteraufruf is true for an empty list, so argumente[0]
// exists in the branches after it. --help, --version, --bash-vervollstaendigung and the removal
// come before IstInstallationsaufruf, which would take their leading dash for an installation.
int main(int argc, char** argv) {
  plattform::StandardkanaeleSichern();
  std::vector<std::string> argumente(argv + 1, argv + argc);
  try {
    int rueckgabe = deplox::kAusgangOk;
    if (deplox::IstFensteraufruf(argumente)) {
#if DEPLOX_MIT_FENSTER
      // Leaves main directly, past the flush below. The PATH words are converted before the window
      // call begins, so a bad one still ends in the EAufruf handler.
      return deplox::FensterOeffnen(argc, argv, deplox::Pfadparameter(argumente), kOhneFenstersystem);
#else
      std::cout << deplox::kInstallationHilfe;
#endif
    } else if (argumente[0] == "--help" || argumente[0] == "-h") {
      std::cout << deplox::kInstallationHilfe;
    } else if (argumente[0] == "--version") {
      if (argumente.size() > 1) throw plattform::EAufruf("Unerwartetes Argument: " + argumente[1]);
      std::cout << plattform::VersionText("deplox", deplox::kProduktname, deplox::kAboutVersion,
                                          plattform::Quellrevision());
    } else if (argumente[0] == "--bash-vervollstaendigung") {
      if (argumente.size() > 1) throw plattform::EAufruf("Unerwartetes Argument: " + argumente[1]);
      std::cout << plattform::BashVervollstaendigung("deplox", Befehlsform());
    } else if (deplox::IstEntfernaufruf(argumente)) {
      deplox::TEntfernfenster fenster;
      bool anzeige = false;
#if DEPLOX_MIT_FENSTER
      anzeige = AnzeigeDa();
      // Both functions hold argc and argv by reference, which is enough because they are used only
      // while main is running.
      fenster.Fragen = [&](const std::string& frage, const std::function<std::string()>& entfernen) {
        return deplox::FensterFrage(argc, argv, frage, kFrageOhneFenstersystem, entfernen);
      };
      fenster.Fehler = [&](const std::string& text) {
        deplox::FensterFehler(argc, argv, text, kFrageOhneFenstersystem);
      };
#endif
      // The pointer is null without a display and in a build without the window.
      rueckgabe = deplox::EntfernenBefehl(argumente, deplox::TDeploxOrte::DesBenutzers(), anzeige ? &fenster : nullptr,
                                          std::cin, std::cout, std::cerr);
    } else if (deplox::IstInstallationsaufruf(argumente)) {
      rueckgabe = deplox::InstallationBefehl(argumente, std::cin, std::cout, std::cerr);
    } else if (argumente[0] == "arc") {
      // ArcBefehl gets only the words behind "arc": "arc --help" arrives as "--help".
      argumente.erase(argumente.begin());
      rueckgabe = deplox::ArcBefehl(argumente, std::cout, std::cerr, std::cin, ::isatty(STDIN_FILENO) == 1);
    } else {
      plattform::UnbekannterBefehl(argumente[0]);
    }
    // Stands inside the try block, so an error raised here is reported below instead of being
    // followed by the exit code of success.
    plattform::StandardausgabeLeeren();
    return rueckgabe;
  } catch (const plattform::EAufruf& f) {
    std::cerr << plattform::AufrufFehlerText("deplox", "deplox --help", f);
  } catch (...) {
    std::cerr << "deplox: " << plattform::AusnahmeText(std::current_exception()) << '\n';
  }
  // Both handlers end here: any other exception gives the same exit code as a wrong call.
  return deplox::kAusgangAufruf;
}
