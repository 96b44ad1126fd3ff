// The walk over one archive: a first pass that sums the decoded sizes for the free-space
// check, a second pass that asks, checks and extracts member by member.
#include "install/arc/arc_extrahieren.h"

#include <string>

#include "install/arc/arc_zustand.h"
#include "install/arc/crunch.h"
#include "install/arc/dateiname.h"
#include "install/arc/kopieren.h"
#include "install/arc/lzw.h"
#include "install/arc/squeeze.h"

namespace deplox {
namespace {

using arc::TArcZustand;

void Squeeze(TArcZustand& z) { arc::SqueezeEntpacken(z); }
void CrunchAlt(TArcZustand& z) { arc::CrunchEntpacken(z, false, false); }
void CrunchAltGepackt(TArcZustand& z) { arc::CrunchEntpacken(z, false, true); }
void CrunchNeu(TArcZustand& z) { arc::CrunchEntpacken(z, true, true); }
void CrunchDynamisch(TArcZustand& z) { arc::LzwEntpacken(z, false); }
void Squash(TArcZustand& z) { arc::LzwEntpacken(z, true); }

using TDekodierer = void (*)(TArcZustand&);

// Indexed by the method byte; method 1 never gets here (the header reader makes it 2).
// clang-format off
constexpr TDekodierer kDekodierer[arc::kErsteUnbekannteMethode] = {
    nullptr,        arc::GespeichertKopieren, arc::GespeichertKopieren, arc::GepacktKopieren, Squeeze,
    CrunchAlt,      CrunchAltGepackt, CrunchNeu,       CrunchDynamisch, Squash,
};
// clang-format on

void MitgliedExtrahieren(TArcZustand& z, const TArcMitglied& m, const std::string& zielpfad) {
  const TArcEintrag& e = m.Eintrag;
  if (z.Beobachter)
    z.Beobachter->MitgliedBeginnt(m, std::string(arc::MethodenInfo(m.Methode).Bezeichnung) + z.Mitgliedsname);

  if (!z.Dateisystem.NameBindbar(zielpfad)) z.ArcFehler("Unkorrekter Name für Extraktdatei");
  z.AusgabeAnlegen(zielpfad);
  z.Crc = 0;
  z.Rest = e.Groesse;
  // Stored members are copied for their whole `Groesse`, as the format says; compressed ones
  // never write more than `Laenge` (arc's squeezed members would give more).
  const std::uint32_t offen = m.Methode == arc::kMethodeGespeichert ? e.Groesse : e.Laenge;
  z.Offen = offen;
  z.NachMarke = false;
  z.Ueberschuss = false;

  if (m.Methode >= arc::kErsteUnbekannteMethode) {
    z.ArcFehler(std::string(kMeldungUnbekannt));
    z.RestUeberspringen();  // the output file stays empty, no CRC check
  } else {
    kDekodierer[m.Methode](z);
    // A decoder stops early only on damaged data, or when `Laenge` bytes are written; the next
    // header lies after all the member's stored bytes.
    z.RestUeberspringen();
    z.CrcNachziehen();
    // A header that disagrees with its data in any of these is reported, never taken as good.
    const bool laengeFalsch = offen - z.Offen != e.Laenge;
    if (z.Crc != e.Crc || laengeFalsch || z.Ueberschuss) z.ArcFehler("CRC-Fehler");
  }
  z.AusgabeSchliessen();
  if (z.Beobachter) z.Beobachter->MitgliedBeendet(m, zielpfad);
}

void MitgliedBearbeiten(TArcZustand& z, const TArcMitglied& m, int laufwerk, const TArcUmgebung& umgebung) {
  TArcNachfrage& nachfrage = umgebung.Nachfrage;
  arc::TArcAuswahl* auswahl = umgebung.Auswahl;
  const TArcEintrag& e = m.Eintrag;
  z.Mitglied = &m;
  bool antwortJa = true;
  z.Mitgliedsname = NameText(e);
  if (auswahl && !auswahl->Waehlt(z.Mitgliedsname)) {
    z.ArchivUeberspringen(e.Groesse);
    return;
  }
  if (!arc::DateinameZulaessig(z.Mitgliedsname) || (umgebung.OhnePunktnamen && z.Mitgliedsname.front() == '.')) {
    z.ArcFehler("Unzulässiger Dateiname im Archiv: " + z.Mitgliedsname);
    z.ArchivUeberspringen(e.Groesse);
    return;
  }
  const std::string zielpfad = (z.Zielordner + z.Mitgliedsname).substr(0, arc::kHoechstePfadLaenge);

  if (z.Dateisystem.Vorhanden(zielpfad) && !z.OhneNachfrage) {
    TArcFrage frage{z.Zielordner + z.Mitgliedsname + " überschreiben?",
                    "Information",
                    {"&Nein", "&OK", "&Alles"},
                    z.Mitgliedsname,
                    zielpfad};
    switch (nachfrage.Fragen(frage)) {
      case TArcAntwort::Nein: antwortJa = false; break;
      case TArcAntwort::Alles: z.OhneNachfrage = true; break;
      case TArcAntwort::OK:
      case TArcAntwort::Geschlossen: break;
    }
    if (antwortJa) z.Dateisystem.Loeschen(zielpfad);
  }
  // With OhneNachfrage nothing is deleted: creating the output file replaces the old one.

  if (!antwortJa) {
    z.ArchivUeberspringen(e.Groesse);
    return;
  }
  const std::int64_t frei = z.Dateisystem.FreierPlatz(laufwerk);
  if (frei > static_cast<std::int64_t>(e.Laenge)) {
    MitgliedExtrahieren(z, m, zielpfad);
  } else {
    z.ArcFehler(std::string(kMeldungMediumVoll), e.Laenge, frei);
    z.ArchivUeberspringen(e.Groesse);
  }
}

}  // namespace

TArcBericht ArcExtrahieren(std::string_view ArchivName, std::string_view ZielOrdner, bool OhneNachfrage,
                           const TArcUmgebung& Umgebung) {
  TArcZustand z(Umgebung.Dateisystem, Umgebung.Beobachter);
  z.OhneNachfrage = OhneNachfrage;
  z.Zielordner = std::string(ZielOrdner.substr(0, arc::kHoechstePfadLaenge));
  // "A" is drive 1; an empty folder means the current drive.
  const int laufwerk = z.Zielordner.empty() ? 0 : static_cast<unsigned char>(z.Zielordner[0]) - 64;
  if (laufwerk < 0) return {};

  const std::string archivName(ArchivName.substr(0, arc::kHoechstePfadLaenge));
  z.ArchivOeffnen(archivName);

  // The sum is kept in 64 bits: the 32-bit sizes of many members may add up past 4 GiB.
  std::uint64_t summe = 0;
  TArcMitglied m;
  // The first pass asks the masks too, so that they count their members only in the second.
  arc::TArcAuswahl ersterGang = Umgebung.Auswahl ? *Umgebung.Auswahl : arc::TArcAuswahl();
  while (z.LiesKopf(archivName, m)) {
    if (ersterGang.Waehlt(NameText(m.Eintrag))) summe += m.Eintrag.Laenge;
    z.ArchivUeberspringen(m.Eintrag.Groesse);
  }

  z.ArchivPositionieren(0);
  const std::int64_t frei = Umgebung.Dateisystem.FreierPlatz(laufwerk);
  if (frei < 0 || static_cast<std::uint64_t>(frei) <= summe)
    z.ArcFehler(std::string(kMeldungZuwenigSpeicher), summe, frei);

  while (z.LiesKopf(archivName, m)) {
    MitgliedBearbeiten(z, m, laufwerk, Umgebung);
    z.Mitglied = nullptr;
  }

  return std::move(z.Bericht);
}

TArcBericht ArcMitgliedEntpacken(std::string_view ArchivName, const TArcMitglied& Mitglied, const std::string& Zielpfad,
                                 TArcDateisystem& Dateisystem, TArcBeobachter* Beobachter) {
  TArcZustand z(Dateisystem, Beobachter);
  const std::string archivName(ArchivName.substr(0, arc::kHoechstePfadLaenge));
  z.ArchivOeffnen(archivName);
  z.ArchivPositionieren(Mitglied.Position);
  z.Mitglied = &Mitglied;
  z.Mitgliedsname = NameText(Mitglied.Eintrag);
  MitgliedExtrahieren(z, Mitglied, Zielpfad);
  return std::move(z.Bericht);
}

}  // namespace deplox
