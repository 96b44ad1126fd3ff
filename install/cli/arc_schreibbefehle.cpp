#include "install/cli/arc_schreibbefehle.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>

#include "install/arc/arc_aendern.h"
#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/datei_fehler.h"
#include "install/arc/mitgliedsname.h"
#include "install/arc/passwort.h"
#include "install/cli/anzeige.h"
#include "install/cli/arc_sperre.h"
#include "install/cli/arc_umleitung.h"
#include "install/cli/host_dateisystem.h"
#include "install/cli/host_quellen.h"
#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

namespace fs = std::filesystem;
using TArt = TArcSchritt::TArt;

// The default serves both a and m: moving is adding, followed by the deletion at the end of
// ArchivAendern.
TArcAenderung Aenderung(char befehl) {
  switch (befehl) {
    case 'u': return TArcAenderung::Aktualisieren;
    case 'f': return TArcAenderung::Auffrischen;
    case 'd': return TArcAenderung::Loeschen;
    case 'c': return TArcAenderung::Umwandeln;
    default: return TArcAenderung::Hinzufuegen;
  }
}

// "SALRIX.ARC" keeps its old content as "SALRIX.BAK", as arc names it.
fs::path Sicherungspfad(const fs::path& archiv) {
  // Only the last extension is exchanged, so "A.B.ARC" gives "A.B.BAK", and a name without one has
  // ".BAK" appended.
  fs::path bak = archiv;
  return bak.replace_extension(".BAK");
}

// An archive that is its own backup's name ("X.BAK") would lose the backup to the new archive.
void SicherungPruefen(const TArcAufruf& a) {
  const fs::path bak = Sicherungspfad(a.Archiv);
  std::error_code fehler;
  if (bak == fs::path(a.Archiv) || fs::equivalent(bak, a.Archiv, fehler))
    throw EArcSchreibfehler("Die Sicherung von " + a.Archiv + " hieße wie das Archiv selbst (" +
                            bak.filename().string() + "); es bleibt unverändert.");
}

// A member that c encodes anew reported something while it was decoded: nothing is changed.
class EMitgliedGemeldet : public std::runtime_error {
 public:
  explicit EMitgliedGemeldet(std::vector<std::string> zeilen)
      : std::runtime_error("Mitglied gemeldet"), Zeilen(std::move(zeilen)) {}
  std::vector<std::string> Zeilen;  // each a line of standard error
};

// The reports of one decoding as lines of standard error.
class TZeilen : public TArcBeobachter {
 public:
  void Gemeldet(const TArcMeldung& meldung) override { Zeilen.push_back(Meldungszeile(meldung, "")); }
  std::vector<std::string> Zeilen;
};

// The temporary folder of the process: $TMPDIR, else /tmp.
fs::path TempOrdner() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? fs::path(tmp) : fs::path("/tmp");
}

// A temporary file of the process's own: removed with the object, whatever ended the work.
struct TTempDatei {
  explicit TTempDatei(plattform::TDosDateisystem& d) : dos(d) {}
  ~TTempDatei() {
    try {
      if (schreiben != plattform::kKeineDosDatei) dos.Schliessen(schreiben);
    } catch (const plattform::EEAFehler&) {
    }
    if (lesen != plattform::kKeineDosDatei) dos.Schliessen(lesen);
    Entfernen();
  }
  TTempDatei(const TTempDatei&) = delete;
  TTempDatei& operator=(const TTempDatei&) = delete;
  std::string Name() const { return pfad.filename().string(); }
  void Entfernen() {
    if (pfad.empty()) return;
    try {
      dos.HostLoeschen(pfad, Name());
    } catch (const plattform::EEAFehler&) {
    }
    pfad.clear();
  }

  plattform::TDosDateisystem& dos;
  fs::path pfad;  // until the file has no name any more
  plattform::TDosDatei schreiben = plattform::kKeineDosDatei;
  plattform::TDosDatei lesen = plattform::kKeineDosDatei;
};

// A member that c encodes anew, decoded from its stored bytes into a temporary file of the
// process's own: two members stay two whatever names the host could store, and the temporary
// folder holds one member at a time. Once decoded, the file is read back without a name.
class TEntpacktesMitglied : public TArcQuelle, private TArcUmleitung {
 public:
  TEntpacktesMitglied(plattform::TDosDateisystem& dos, TArcDateisystem& archiv, const std::string& archivName,
                      const TArcMitglied& m)
      : TArcUmleitung(archiv), temp_(dos), name_(NamensText(m.Eintrag)), ordner_(TempOrdner()) {
    Anlegen();
    TZeilen zeilen;
    const TArcBericht bericht = ArcMitgliedEntpacken(archivName, m, kZiel, *this, &zeilen);
    if (bericht.Fehler()) throw EMitgliedGemeldet(std::move(zeilen.Zeilen));
    try {
      temp_.lesen = temp_.dos.HostOeffnen(temp_.pfad, temp_.Name());
    } catch (const plattform::EEAFehler& f) {
      Fehler(f.Fehlercode(), "kann nicht gelesen werden");
    }
    temp_.Entfernen();
  }

  std::size_t Lesen(std::uint8_t* ziel, std::size_t anzahl) override {
    try {
      return temp_.dos.Lesen(temp_.lesen, ziel, anzahl);
    } catch (const plattform::EEAFehler& f) {
      Fehler(f.Fehlercode(), "kann nicht gelesen werden");
    }
  }
  void VonVorn() override {
    try {
      temp_.dos.Positionieren(temp_.lesen, 0);
    } catch (const plattform::EEAFehler& f) {
      Fehler(f.Fehlercode(), "kann nicht gelesen werden");
    }
  }

 private:
  // The file system's calls of the same names, beside the source's and the helper's.
  using TArcUmleitung::Anlegen;
  using TArcUmleitung::Lesen;

  inline static const std::string kZiel = "C:\\MITGLIED";

  // "Temporäre Datei für A.TXT kann nicht angelegt werden in /tmp (Grund)": the archive is fine.
  [[noreturn]] void Fehler(int nummer, const char* was) const {
    throw EDateiFehler(nummer, ordner_.string(),
                       "Temporäre Datei für " + name_ + " " + was + " in " + plattform::Sichtbar(ordner_.string()) +
                           " (" + plattform::SystemfehlerText(nummer) + ")");
  }

  // A new name of the process's own, tried until one is free.
  void Anlegen() {
    std::random_device zufall;
    for (int versuch = 0;; ++versuch) {
      temp_.pfad = ordner_ / ("deplox-arc-" + std::to_string(zufall()) + ".tmp");
      try {
        temp_.schreiben = temp_.dos.HostAnlegen(temp_.pfad, temp_.Name());
        return;
      } catch (const plattform::EEAFehler& f) {
        temp_.pfad.clear();
        if (f.Fehlercode() != EEXIST || versuch == 100) Fehler(f.Fehlercode(), "kann nicht angelegt werden");
      }
    }
  }

  // The unit reads the archive through the file system underneath, and the member goes into
  // the temporary file.
  bool NameBindbar(const std::string& pfad) override { return pfad == kZiel || TArcUmleitung::NameBindbar(pfad); }
  std::size_t Ausgeben(const std::uint8_t* daten, std::size_t anzahl) override {
    std::size_t n = 0;
    try {
      n = temp_.dos.Schreiben(temp_.schreiben, daten, anzahl);
    } catch (const plattform::EEAFehler& f) {
      Fehler(f.Fehlercode(), "kann nicht geschrieben werden");
    }
    if (n < anzahl) Fehler(ENOSPC, "kann nicht geschrieben werden");
    return n;
  }
  void AusgabeSchliessen() override {
    const plattform::TDosDatei d = temp_.schreiben;
    temp_.schreiben = plattform::kKeineDosDatei;
    try {
      temp_.dos.Schliessen(d);
    } catch (const plattform::EEAFehler& f) {
      Fehler(f.Fehlercode(), "kann nicht geschrieben werden");
    }
  }

  TTempDatei temp_;
  std::string name_;
  fs::path ordner_;
};

// The old archive as it stands: its members, once the walk has found nothing wrong with it.
struct TAltesArchiv {
  // False with an empty list means that the archive is yet to be created.
  bool Vorhanden = false;
  std::vector<TArcMitglied> Mitglieder;
};

// Nothing is changed in an archive that the reader reports as damaged: one whose headers do not
// follow one another, or whose last member ends past the end of the file.
bool AltesArchivLesen(const TArcAufruf& a, plattform::TDosDateisystem& dos, TAltesArchiv& alt, std::ostream& fehler) {
  struct stat st {};
  if (::stat(a.Archiv.c_str(), &st) != 0) {
    // A missing archive is fine for a, m and u, which then create it; f, d and c need existing
    // members. Any other error, such as a folder that may not be searched, ends every command.
    if (errno != ENOENT || a.Befehl == 'f' || a.Befehl == 'd' || a.Befehl == 'c') {
      fehler << "deplox: " << DateifehlerText(errno, "Archiv kann nicht gelesen werden", a.Archiv) << '\n';
      return false;
    }
    return true;  // a new archive
  }
  THostQuelle probe(dos, a.Archiv);  // a clear message for a folder or an unreadable file
  const std::string name = NameFuerDieEinheit(a.Archiv);
  THostDateisystem lesen(name, a.Archiv, ".", true);
  TArcInhalt inhalt = ArcInhalt(name, lesen);
  bool beschaedigt = inhalt.Bericht.Fehler();
  // With a file of 1000 bytes, a member at 900 with 150 stored bytes would end at 1050 and counts
  // as damage; one with 100 ends exactly at 1000 and is accepted. Copying a kept member relies on
  // its bytes being there.
  for (const TArcMitglied& m : inhalt.Mitglieder)
    if (m.Position + m.Eintrag.Groesse > static_cast<std::uint64_t>(st.st_size)) beschaedigt = true;
  if (beschaedigt) {
    fehler << "deplox: Das Archiv ist beschädigt und bleibt unverändert: " << plattform::Sichtbar(a.Archiv) << '\n';
    Melden(fehler, inhalt.Bericht);
    return false;
  }
  alt.Vorhanden = true;
  alt.Mitglieder = std::move(inhalt.Mitglieder);
  return true;
}

// The files named, each a regular file with a member name; nothing is read yet.
std::vector<TArcDatei> DateienPruefen(const TArcAufruf& a, bool archivVorhanden) {
  std::vector<TArcDatei> dateien;
  // All files are checked before anything is written, so one bad name among many ends the command
  // with the archive untouched.
  for (const std::string& pfad : a.Dateien) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0)
      throw EDateiFehler(errno, pfad, DateifehlerText(errno, "Datei kann nicht gelesen werden", pfad));
    if (!S_ISREG(st.st_mode)) {
      // stat follows links, so a link to a regular file is accepted. A folder is reported as
      // EISDIR, anything else, such as a pipe, as EINVAL.
      const int nummer = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      throw EDateiFehler(nummer, pfad, DateifehlerText(nummer, "Datei kann nicht gelesen werden", pfad));
    }
    std::error_code fehler;
    // Compares the files themselves and not the spelling, so "./X.ARC" or a hard link is
    // recognised as the archive too. With an archive yet to be created there is nothing to
    // compare.
    if (archivVorhanden && fs::equivalent(pfad, a.Archiv, fehler))
      throw EArcSchreibfehler("Das Archiv kann sich nicht selbst aufnehmen: " + pfad);
    dateien.push_back({pfad, arc::MitgliedsnameBilden(pfad), arc::DosZeitstempel(st.st_mtime)});
  }
  return dateien;
}

// What writing the plan reads: one file or decoded member open at a time.
class TQuellen : public TArcPlanQuellen {
 public:
  // `archiv` reads the old archive for decoding, under the name `archivName`.
  TQuellen(plattform::TDosDateisystem& dos, const std::vector<TArcDatei>& dateien, THostAusschnitt* alt,
           const std::vector<TArcMitglied>& mitglieder, TArcDateisystem* archiv, std::string archivName)
      : dos_(dos),
        dateien_(dateien),
        alt_(alt),
        mitglieder_(mitglieder),
        archiv_(archiv),
        archivName_(std::move(archivName)) {}

  TArcQuelle& Gespeichert(const TArcMitglied& m) override {
    alt_->Waehlen(m.Position, m.Eintrag.Groesse);
    return *alt_;
  }
  TArcQuelle& Datei(std::size_t i) override {
    entpackt_.reset();
    offen_.reset();
    offen_ = std::make_unique<THostQuelle>(dos_, dateien_[i].Dateiname);
    return *offen_;
  }
  TArcQuelle& Entpackt(std::size_t alt) override {
    offen_.reset();
    entpackt_.reset();
    entpackt_ = std::make_unique<TEntpacktesMitglied>(dos_, *archiv_, archivName_, mitglieder_[alt]);
    return *entpackt_;
  }

 private:
  plattform::TDosDateisystem& dos_;
  const std::vector<TArcDatei>& dateien_;
  THostAusschnitt* alt_;
  const std::vector<TArcMitglied>& mitglieder_;
  TArcDateisystem* archiv_;
  std::string archivName_;
  std::unique_ptr<THostQuelle> offen_;
  std::unique_ptr<TEntpacktesMitglied> entpackt_;
};

void Berichten(const std::vector<TArcGeschriebenerSchritt>& geschrieben, const TArcPlan& plan,
               const std::vector<TArcMitglied>& alt, std::ostream& aus) {
  for (const TArcGeschriebenerSchritt& g : geschrieben) {
    const TArcEintrag& e = g.Mitglied.Eintrag;
    // The closing bracket is already in this text; each case below writes the opening one, and a
    // conversion puts the old method and the arrow between them: "(old → new, quote)".
    const std::string wie = MethodenWort(g.Mitglied.MethodeImArchiv) + ", " + Quote(e.Groesse, e.Laenge) + ")";
    switch (g.Schritt.Art) {
      case TArt::Behalten: break;
      case TArt::Neu: aus << "Hinzugefügt: " << NamensText(e) << " (" << wie << '\n'; break;
      case TArt::Ersetzt: aus << "Ersetzt:     " << NamensText(e) << " (" << wie << '\n'; break;
      case TArt::Umgewandelt:
        aus << "Umgewandelt: " << NamensText(e) << " (" << MethodenWort(alt[g.Schritt.Alt].MethodeImArchiv) << " → "
            << wie << '\n';
        break;
    }
  }
  // Removed members have no written step, so their names come from the old list through the plan's
  // indices.
  for (std::size_t i : plan.Entfernt) aus << "Gelöscht:    " << NamensText(alt[i].Eintrag) << '\n';
}

}  // namespace

int ArchivAendern(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler, plattform::TDosDateisystem& dos) {
  if (a.Sicherung) SicherungPruefen(a);
  // Until the new archive has taken the old one's place and m has deleted its files: another
  // run would otherwise read the old archive meanwhile, and one rename would undo the other.
  const TArcSperre sperre(a.Archiv, TArcSperre::TArt::Aendern, a.NichtWarten, fehler);
  TAltesArchiv alt;
  if (!AltesArchivLesen(a, dos, alt, fehler)) return kAusgangFehler;
  const std::vector<TArcDatei> dateien = DateienPruefen(a, alt.Vorhanden);

  arc::TArcAuswahl auswahl = MaskenAuswahl(a.Masken);
  const TArcPlan plan = ArcPlanen(alt.Mitglieder, dateien, Aenderung(a.Befehl), auswahl);
  int rueckgabe = UnbenutzteMaskenMelden(auswahl, fehler) ? kAusgangFehler : kAusgangOk;
  if (!plan.Aendert() && alt.Vorhanden) {
    aus << "Nichts zu ändern: " << plattform::Sichtbar(a.Archiv) << " bleibt, wie es ist.\n";
    return rueckgabe;
  }

  // c decodes its members through the unit, from the old archive read as the unit reads it.
  const std::string name = NameFuerDieEinheit(a.Archiv);
  THostDateisystem lesen(name, a.Archiv, ".", true);
  const arc::TArcPasswort passwort(a.Passwort.value_or(""));
  arc::TPasswortDateisystem garbled(lesen, name, alt.Mitglieder, passwort);
  TArcDateisystem& decodieren = passwort.Leer() ? static_cast<TArcDateisystem&>(lesen) : garbled;

  std::unique_ptr<THostAusschnitt> altLeser;
  if (alt.Vorhanden) altLeser = std::make_unique<THostAusschnitt>(dos, a.Archiv);
  const plattform::TDosDatei vorlage = altLeser ? altLeser->Datei() : plattform::kKeineDosDatei;
  THostErsatz neu(dos, a.Archiv, vorlage);
  TQuellen quellen(dos, dateien, altLeser.get(), alt.Mitglieder, &decodieren, name);
  TArcSchreibwahl wahl;
  wahl.Squash = a.Squash;
  if (a.Speichern) wahl.Methode = arc::kMethodeGespeichert;
  wahl.Passwort = a.Passwort.value_or("");
  std::vector<TArcGeschriebenerSchritt> geschrieben;
  try {
    geschrieben = ArcPlanSchreiben(plan, alt.Mitglieder, dateien, quellen, neu, wahl);
  } catch (const EMitgliedGemeldet& g) {
    fehler << "deplox: Das Archiv ist beschädigt und bleibt unverändert: " << plattform::Sichtbar(a.Archiv) << '\n';
    for (const std::string& zeile : g.Zeilen) fehler << zeile << '\n';
    return kAusgangFehler;
  }
  if (a.Sicherung && altLeser) {
    THostErsatz sicherung(dos, Sicherungspfad(a.Archiv), vorlage);
    sicherung.Kopieren(altLeser->Datei());
    sicherung.Abschliessen();
  }
  neu.Abschliessen();
  Berichten(geschrieben, plan, alt.Mitglieder, aus);

  // Only now that the new archive holds them.
  if (a.Befehl == 'm') {
    for (const TArcDatei& d : dateien) {
      try {
        dos.HostLoeschen(d.Dateiname, d.Name);
      } catch (const plattform::EEAFehler& f) {
        fehler << "deplox: " << DateifehlerText(f.Fehlercode(), "Datei kann nicht gelöscht werden", d.Dateiname)
               << '\n';
        rueckgabe = kAusgangFehler;
      }
    }
  }
  return rueckgabe;
}

}  // namespace deplox
