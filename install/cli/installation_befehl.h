#pragma once
// `deplox --unbeaufsichtigt [PATH=ORDNER] [--ziel DOSPFAD] [--daten DOSPFAD] [--ueberschreiben]`:
// the command line of the unattended installation.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/befehlszeile/optionen.h"

namespace deplox {

// True when the words open the window: none, or "PATH" parameters only.
bool IstFensteraufruf(const std::vector<std::string>& argumente);
// The "PATH" parameters as the program's texts (cp1252). Raises plattform::EAufruf for a word
// that no DOS path can hold.
std::vector<std::string> Pfadparameter(const std::vector<std::string>& argumente);

// A word of the command line as the program's text (cp1252); it must name a DOS text exactly.
// Raises plattform::EAufruf otherwise.
std::string DosText(const std::string& wort);

// True when the words are a call of the installation without a window (and not of "arc" or
// "--help").
bool IstInstallationsaufruf(const std::vector<std::string>& argumente);

// Reads the words, installs on the drive map of the environment and gives the exit code
// (unbeaufsichtigt.h). Raises plattform::EAufruf for a wrong command line.
int InstallationBefehl(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                       std::ostream& fehler);

extern const char* const kInstallationHilfe;

// The options of the installation, for the shell's completion.
const std::vector<plattform::TOptionDefinition>& InstallationsOptionen();

}  // namespace deplox
