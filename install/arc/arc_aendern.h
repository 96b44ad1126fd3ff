#pragma once
// Changing an archive: which members the new one holds, in which order, from the old members,
// the files named and the command; then writing it, member by member, to a port. The old
// archive is only read: the caller replaces it once the new one is whole.
#include <cstddef>
#include <string>
#include <vector>

#include "install/arc/arc_eintrag.h"
#include "install/arc/arc_schreiben.h"
#include "install/arc/dos_zeit.h"
#include "install/arc/maske.h"

namespace deplox {

enum class TArcAenderung {
  Hinzufuegen,    // a, m: every file goes in; a member of its name is replaced
  Aktualisieren,  // u: new files go in, and files newer than their member replace it
  Auffrischen,    // f: only files newer than their member replace it
  Loeschen,       // d: the members the masks take are left out
  Umwandeln,      // c: the members the masks take are encoded anew
};

// A file named for the archive.
struct TArcDatei {
  std::string Dateiname;  // host path (UTF-8), for messages
  std::string Name;       // its member name (arc::MitgliedsnameBilden)
  arc::TDosZeit Zeit;     // its modification time
};

struct TArcSchritt {
  enum class TArt { Behalten, Neu, Ersetzt, Umgewandelt };
  TArt Art = TArt::Behalten;
  std::size_t Alt = 0;    // the old member kept, replaced or encoded anew
  std::size_t Datei = 0;  // the file of Neu and Ersetzt
};

struct TArcPlan {
  std::vector<TArcSchritt> Schritte;  // the new archive's members, in order
  std::vector<std::size_t> Entfernt;  // old members left out
  // Whether the new archive differs from the old one at all.
  bool Aendert() const;
};

// Members keep their order; a new file goes before the first old member whose name comes after
// its own (byte order of the names in capitals), as arc merges them, so a sorted archive stays
// sorted. Names are compared without regard to case, as DOS names are. A file is newer than its
// member when its DOS date and time are later. Raises EArcSchreibfehler when two files give one
// name. `auswahl` serves Loeschen and Umwandeln.
TArcPlan ArcPlanen(const std::vector<TArcMitglied>& alt, const std::vector<TArcDatei>& dateien, TArcAenderung art,
                   arc::TArcAuswahl& auswahl);

// What writing a plan reads.
class TArcPlanQuellen {
 public:
  virtual ~TArcPlanQuellen() = default;
  // The stored bytes of an old member, from its first one on.
  virtual TArcQuelle& Gespeichert(const TArcMitglied& mitglied) = 0;
  virtual TArcQuelle& Datei(std::size_t datei) = 0;
  // The decoded bytes of an old member that is encoded anew.
  virtual TArcQuelle& Entpackt(std::size_t alt) = 0;
};

struct TArcGeschriebenerSchritt {
  TArcSchritt Schritt;
  TArcMitglied Mitglied;  // as it stands in the new archive
};

// The new archive onto `ausgabe`, its end mark included. On an exception what the port got is
// no archive.
std::vector<TArcGeschriebenerSchritt> ArcPlanSchreiben(const TArcPlan& plan, const std::vector<TArcMitglied>& alt,
                                                       const std::vector<TArcDatei>& dateien, TArcPlanQuellen& quellen,
                                                       TArcAusgabe& ausgabe, const TArcSchreibwahl& wahl);

}  // namespace deplox
