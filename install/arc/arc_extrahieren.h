#pragma once
// The archive unit's entry operation: extracts every member of one ARC archive into a folder.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "install/arc/arc_eintrag.h"
#include "install/arc/beobachter.h"
#include "install/arc/dateisystem.h"
#include "install/arc/maske.h"
#include "install/arc/nachfrage.h"

namespace deplox {

struct TArcUmgebung {
  TArcDateisystem& Dateisystem;
  TArcNachfrage& Nachfrage;
  TArcBeobachter* Beobachter = nullptr;
  // The members to extract; without one every member, as the mask "*.*" selects them.
  arc::TArcAuswahl* Auswahl = nullptr;
  // Members whose names begin with "." are refused like unsafe names: no DOS name begins with
  // one, and on the host such a name is a hidden file (".bashrc") that the installer must not
  // place.
  bool OhnePunktnamen = false;
};

// The texts given to ArcFehler during one call, in order.
struct TArcBericht {
  std::vector<std::string> Meldungen;
  bool Fehler() const { return !Meldungen.empty(); }
};

// Reports a caller may tell apart to say more than the unit's text does.
inline constexpr std::string_view kMeldungZuwenigSpeicher = "Zuwenig Speicher";
inline constexpr std::string_view kMeldungMediumVoll = "Speichermedium ist voll";
inline constexpr std::string_view kMeldungUnbekannt = " ";  // method byte 10 and up, method 8 width

// Set by every report of any call, never cleared; nothing in the unit reads it.
extern std::atomic<bool> ArcFehlerFlag;

// `ZielOrdner` ends with a backslash and starts with the drive letter in capitals; member
// names are appended to it. Failures of the output side raise EDateiFehler, a failed
// allocation std::bad_alloc; everything else is reported and the call goes on.
TArcBericht ArcExtrahieren(std::string_view ArchivName, std::string_view ZielOrdner, bool OhneNachfrage,
                           const TArcUmgebung& Umgebung);

// One member, by its header as a walk over the archive found it (`Position` its stored bytes),
// decoded and checked as the second pass does and written to `Zielpfad`: without question,
// free-space check or name check, as its name is not the path. The run-length layer starts
// afresh, its last byte 0, as at the start of an archive.
TArcBericht ArcMitgliedEntpacken(std::string_view ArchivName, const TArcMitglied& Mitglied, const std::string& Zielpfad,
                                 TArcDateisystem& Dateisystem, TArcBeobachter* Beobachter = nullptr);

}  // namespace deplox
