#pragma once
// `deplox --unbeaufsichtigt [PATH=ORDNER] [--ziel DOSPFAD] [--daten DOSPFAD] [--ueberschreiben]`:
// the command line of the unattended installation.
#include <iosfwd>
#include <string>
#include <vector>

namespace deplox {

// True when the words are a call of the installation (and not of "arc" or "--help").
bool IstInstallationsaufruf(const std::vector<std::string>& argumente);

// Reads the words, installs on the drive map of the environment and gives the exit code
// (unbeaufsichtigt.h). Raises plattform::EAufruf for a wrong command line.
int InstallationBefehl(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                       std::ostream& fehler);

extern const char* const kInstallationHilfe;

}  // namespace deplox
