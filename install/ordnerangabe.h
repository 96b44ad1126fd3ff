#pragma once
// A folder as the user names it, in a field of the window or on the command line, and where a
// DOS folder lies on the host. Both faces of the installer go through here, so a host path works
// the same in "Zielverzeichnis" as with --ziel.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/dos/dos_dateisystem.h"

namespace deplox {

// A folder that names no DOS path; the text (cp1252) gives the reason and the folder.
class EOrdnerangabe : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The DOS path of a folder the user gave (cp1252): a DOS path as it stands, a host path beginning
// with "/" in its DOS form, on the drive whose folder holds it most closely. Raises EOrdnerangabe
// ("kein Laufwerk erreicht /x") for a host path that no drive holds.
std::string DosOrdner(const plattform::TDosDateisystem& dos, const std::string& ordner);

// Raises EOrdnerangabe ("der Pfad ist 104 Zeichen lang, möglich sind höchstens 100: …") for a
// folder (cp1252, one trailing backslash ignored) longer than a folder may be: cut, it would name
// another folder, and the files would go there.
void OrdnerlaengePruefen(std::string_view ordner);

// The data folder the run makes of the two fields' texts (trailing backslashes already gone):
// below the program folder where the script says so, otherwise as it stands. Not cut: the run
// refuses one that is too long (OrdnerlaengePruefen).
std::string DatenordnerDesLaufs(bool relativ, std::string_view programmordner, std::string_view datenordner);

// "C:\SALRIX = /home/…/.local/share/deplox/c/SALRIX" (UTF-8, control characters escaped): where
// a DOS folder lies on the host; empty for a text that is no path or lies on no drive.
std::string Hostort(const plattform::TDosDateisystem& dos, std::string_view dosOrdner);

}  // namespace deplox
