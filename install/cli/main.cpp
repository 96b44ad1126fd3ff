// DEPLOX: the unattended installation and the archive unit on the command line. The window
// follows.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "install/cli/arc_befehl.h"
#include "install/cli/installation_befehl.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/befehlszeile/standardkanaele.h"

int main(int argc, char** argv) {
  plattform::StandardkanaeleSichern();
  std::vector<std::string> argumente(argv + 1, argv + argc);
  try {
    int rueckgabe = deplox::kAusgangOk;
    if (argumente.empty() || argumente[0] == "--help" || argumente[0] == "-h") {
      std::cout << deplox::kInstallationHilfe;
    } else if (deplox::IstInstallationsaufruf(argumente)) {
      rueckgabe = deplox::InstallationBefehl(argumente, std::cin, std::cout, std::cerr);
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
