#pragma once
// The installation run behind the start button: folders checked and created, each disk asked
// for, plain files copied, archives extracted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/installerzustand.h"
#include "install/oberflaeche.h"
#include "platform/dos/dos_dateisystem.h"

namespace deplox {

// One archive whose extraction the unit reported on, with its reports in order (cp1252).
struct TArchivbericht {
  std::string Archiv;
  std::vector<std::string> Meldungen;
};

// How far a run came, for the unattended mode's exit code; the window needs none of it.
struct TLaufergebnis {
  bool Beendet = false;      // every disk was done
  bool DateiFehler = false;  // a copy failed and the user went on ("&Ignorieren")
  std::vector<TArchivbericht> Archivberichte;
};

// The run. Failures of the file system (EEAFehler) end it and reach the caller, which shows them
// in the default exception box; files copied or extracted up to then stay. While it runs, a
// second start does nothing.
TLaufergebnis BitBtn2Click(TInstallerzustand& zustand, plattform::TDosDateisystem& dos,
                           TInstallOberflaeche& oberflaeche);

// The names of the ordinary files of the current folder that match `Maske` (its first 12
// characters), in the file system's order, at most 200, appended to `Liste`; their number.
std::int16_t DateiListe(plattform::TDosDateisystem& dos, std::string_view Maske, std::vector<std::string>& Liste);
// `Liste` holds `Name` but for case.
bool InListe(std::string_view Name, const std::vector<std::string>& Liste);
// `Pfad` (one trailing backslash ignored) names a folder; a bare drive one whose root holds
// an entry.
bool OrdnerVorhanden(plattform::TDosDateisystem& dos, std::string_view Pfad);
// `Pfad` with every folder above it that is missing.
void OrdnerAnlegen(plattform::TDosDateisystem& dos, std::string_view Pfad);
// Copies `Quelle` (relative to the current folder) to `Ziel` block by block; false
// when either cannot be opened or the medium is full. The target is replaced only once the copy
// is complete, so a failed copy leaves the file it was to replace as it was.
bool DateiKopieren(plattform::TDosDateisystem& dos, std::string_view Quelle, std::string_view Ziel);

}  // namespace deplox
