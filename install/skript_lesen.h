#pragma once
// Reading the install script INSTALL.INI into TInstallOptionen.
#include <string>
#include <string_view>
#include <vector>

#include "install/installerzustand.h"
#include "install/oberflaeche.h"
#include "platform/dos/dos_dateisystem.h"
#include "platform/ini/ini_datei.h"

namespace deplox {

// Fills the options from the command line, INSTALL.INI and SYSTEM.INI, and shows what it read
// through the window. `argumente` are the command line's parameters (cp1252); one that contains
// "PATH" names the folder to work in, a host path beginning with "/" as well. A script error is
// shown in its box and sets StartAbbrechen; the fields read up to then keep their values. A
// SYSTEM.INI without "boot" ends the program (EProgrammEnde).
void SkriptLesen(TInstallerzustand& zustand, plattform::TDosDateisystem& dos, TInstallOberflaeche& oberflaeche,
                 const std::vector<std::string>& argumente, const plattform::TIniDatei& systemIni);

// Appends the lines of the list section `kopf` ("[Diskno]") of the script's lines to `ziel`,
// each in capitals: after a line that holds the header anywhere, every non-empty line up to one
// that holds a "[". A header found twice gives the lines of both.
void AbschnittLesen(const std::vector<std::string>& zeilen, std::string_view kopf, std::vector<std::string>& ziel);

// A file's lines as a string list loads them: broken at CR LF, LF or CR.
std::vector<std::string> Zeilen(std::string_view text);

}  // namespace deplox
