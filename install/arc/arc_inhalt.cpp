/*
 * Collects members by reading a header, then skipping its stored bytes, until no further header
 * follows.
 */
#include "install/arc/arc_inhalt.h"

#include <string>

#include "install/arc/arc_zustand.h"

namespace deplox {

TArcInhalt ArcInhalt(std::string_view ArchivName, TArcDateisystem& Dateisystem) {
  arc::TArcZustand z(Dateisystem, nullptr);
  const std::string archivName(ArchivName.substr(0, arc::kHoechstePfadLaenge));
  z.ArchivOeffnen(archivName);
  TArcInhalt inhalt;
  TArcMitglied m;
  while (z.LiesKopf(archivName, m)) {
    inhalt.Mitglieder.push_back(m);
    // Groesse counts stored bytes, so this lands on the next header.
    z.ArchivUeberspringen(m.Eintrag.Groesse);
  }
  inhalt.Bericht = std::move(z.Bericht);
  return inhalt;
}

}  // namespace deplox
