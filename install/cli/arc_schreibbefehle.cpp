/*
 * Changes an ARC archive by planning first and writing afterwards. ArchivAendern reads the old
 * members, checks the named files and lets ArcPlanen decide what happens to each. ArcPlanSchreiben
 * then fills a THostErsatz and fetches its input through TQuellen: stored bytes from the old
 * archive, a host file, or a member that Entpacken decoded into a temporary folder. The order of
 * the last steps matters: the backup is completed before the new archive takes the old one's
 * place, and m deletes its files after that. Failures come back as an exit code or travel to the
 * caller as exceptions.
 */
#include "install/cli/arc_schreibbefehle.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "install/arc/arc_aendern.h"
#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/datei_fehler.h"
#include "install/arc/mitgliedsname.h"
#include "install/arc/passwort.h"
#include "install/cli/anzeige.h"
#include "install/cli/host_dateisystem.h"
#include "install/cli/host_quellen.h"
#include "install/cli/terminal_nachfrage.h"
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

// A folder of its own for the members that c decodes, removed with the object.
class TTempOrdner {
 public:
  TTempOrdner() {
    std::string muster = (fs::temp_directory_path() / "deplox-arc-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, hence the modifiable string. If it
    // fails, the constructor throws and the destructor does not run, as there is no folder to
    // remove.
    if (::mkdtemp(muster.data()) == nullptr)
      throw EDateiFehler(errno, muster, DateifehlerText(errno, "Ordner kann nicht angelegt werden", muster));
    pfad_ = muster;
  }
  ~TTempOrdner() {
    // With an error code remove_all reports no file error by exception, which must not leave a
    // destructor; a folder that cannot be removed stays behind.
    std::error_code fehler;
    fs::remove_all(pfad_, fehler);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  TTempOrdner(const TTempOrdner&) = delete;
  TTempOrdner& operator=(const TTempOrdner&) = delete;
  const fs::path& Pfad() const { return pfad_; }

 private:
  fs::path pfad_;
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

// What writing the plan reads: one file open at a time.
class TQuellen : public TArcPlanQuellen {
 public:
  TQuellen(plattform::TDosDateisystem& dos, const std::vector<TArcDatei>& dateien, THostAusschnitt* alt,
           const std::map<std::size_t, fs::path>& entpackt)
      : dos_(dos), dateien_(dateien), alt_(alt), entpackt_(entpackt) {}

  TArcQuelle& Gespeichert(const TArcMitglied& m) override {
    // Sets the reader to the member's stored bytes, which are passed on without decoding. alt_ is
    // null for a new archive, but then there are no old members to keep.
    alt_->Waehlen(m.Position, m.Eintrag.Groesse);
    return *alt_;
  }
  TArcQuelle& Datei(std::size_t i) override { return Oeffnen(dateien_[i].Dateiname); }
  // Entpacken enters each member to be converted under its index in the old list; at() throws for
  // an index that is not there.
  TArcQuelle& Entpackt(std::size_t alt) override { return Oeffnen(entpackt_.at(alt)); }

 private:
  TArcQuelle& Oeffnen(const fs::path& pfad) {
    // Closed before the next file is opened: the assignment alone would release the old one only
    // after the new one had been opened. A source returned earlier is invalid from here on.
    offen_.reset();
    offen_ = std::make_unique<THostQuelle>(dos_, pfad);
    return *offen_;
  }
  plattform::TDosDateisystem& dos_;
  const std::vector<TArcDatei>& dateien_;
  THostAusschnitt* alt_;
  const std::map<std::size_t, fs::path>& entpackt_;
  std::unique_ptr<THostQuelle> offen_;
};

// The members that c encodes anew, decoded into `ordner` through the unit; false when it
// reported anything: then nothing is changed.
bool Entpacken(const TArcAufruf& a, const std::vector<TArcMitglied>& alt, const TArcPlan& plan, const fs::path& ordner,
               std::map<std::size_t, fs::path>& entpackt, std::ostream& fehler) {
  std::vector<std::string> namen;
  // From the member's name to its index in `alt`, needed at the end to link each decoded file with
  // its step.
  std::map<std::string, std::size_t> welche;
  for (const TArcSchritt& s : plan.Schritte) {
    if (s.Art != TArt::Umgewandelt) continue;
    const std::string name = NameText(alt[s.Alt].Eintrag);
    // Decoded files are told apart by name alone, so the second of two members with one name would
    // overwrite the first, and both steps would read the same content.
    if (!welche.emplace(name, s.Alt).second) {
      fehler << "deplox: Das Archiv enthält " << AnzeigeText(name) << " zweimal; es wird nicht umgewandelt.\n";
      return false;
    }
    namen.push_back(name);
  }
  if (namen.empty()) return true;
  const std::string name = NameFuerDieEinheit(a.Archiv);
  THostDateisystem host(name, a.Archiv, ordner.string(), false);
  const arc::TArcPasswort passwort(a.Passwort.value_or(""));
  // Built in either case but used below only if there is a password; otherwise the host reads
  // directly.
  arc::TPasswortDateisystem garbled(host, name, alt, passwort);
  std::istringstream nichts;
  TTerminalNachfrage frage(nichts, fehler, false, [](const std::string& p) { return p; });
  // The names serve as the selection, so members that keep their method are not decoded.
  arc::TArcAuswahl auswahl(namen);
  const TArcBericht bericht =
      ArcExtrahieren(name, kHostZiel, true, {passwort.Leer() ? static_cast<TArcDateisystem&>(host) : garbled, frage, nullptr, &auswahl});
  // Any report counts as failure here, since a member that was decoded wrongly would otherwise be
  // encoded anew and replace the good stored bytes.
  if (bericht.Fehler()) {
    fehler << "deplox: Das Archiv ist beschädigt und bleibt unverändert: " << plattform::Sichtbar(a.Archiv) << '\n';
    Melden(fehler, bericht);
    return false;
  }
  for (const auto& [n, alter] : welche) entpackt[alter] = host.HostPfad(kHostZiel + n);
  return true;
}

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
  TAltesArchiv alt;
  if (!AltesArchivLesen(a, dos, alt, fehler)) return kAusgangFehler;
  const std::vector<TArcDatei> dateien = DateienPruefen(a, alt.Vorhanden);

  arc::TArcAuswahl auswahl = MaskenAuswahl(a.Masken);
  const TArcPlan plan = ArcPlanen(alt.Mitglieder, dateien, Aenderung(a.Befehl), auswahl);
  // A mask that matched nothing does not stop the work; it only turns the exit code to 1.
  int rueckgabe = UnbenutzteMaskenMelden(auswahl, fehler) ? kAusgangFehler : kAusgangOk;
  // An existing archive is not rewritten without need. When there is none yet, the work goes on
  // even with an empty plan.
  if (!plan.Aendert() && alt.Vorhanden) {
    aus << "Nichts zu ändern: " << plattform::Sichtbar(a.Archiv) << " bleibt, wie es ist.\n";
    return rueckgabe;
  }

  // Declared outside the block so that the decoded files last until the plan is written, and
  // before `quellen`, so that the folder is removed after the last source is closed.
  std::unique_ptr<TTempOrdner> temp;
  std::map<std::size_t, fs::path> entpackt;
  if (a.Befehl == 'c') {
    temp = std::make_unique<TTempOrdner>();
    if (!Entpacken(a, alt.Mitglieder, plan, temp->Pfad(), entpackt, fehler)) return kAusgangFehler;
  }

  std::unique_ptr<THostAusschnitt> altLeser;
  if (alt.Vorhanden) altLeser = std::make_unique<THostAusschnitt>(dos, a.Archiv);
  const plattform::TDosDatei vorlage = altLeser ? altLeser->Datei() : plattform::kKeineDosDatei;
  THostErsatz neu(dos, a.Archiv, vorlage);
  TQuellen quellen(dos, dateien, altLeser.get(), entpackt);
  TArcSchreibwahl wahl;
  wahl.Squash = a.Squash;
  if (a.Speichern) wahl.Methode = arc::kMethodeGespeichert;
  wahl.Passwort = a.Passwort.value_or("");
  // Everything is written to the replacement; an exception here leaves before neu.Abschliessen()
  // and so before the old archive is exchanged.
  const std::vector<TArcGeschriebenerSchritt> geschrieben =
      ArcPlanSchreiben(plan, alt.Mitglieder, dateien, quellen, neu, wahl);
  // The copy comes from the old archive, still open and unchanged, and is finished first: if the
  // backup fails, the exchange below does not happen. A new archive has nothing to back up.
  if (a.Sicherung && altLeser) {
    THostErsatz sicherung(dos, Sicherungspfad(a.Archiv), vorlage);
    sicherung.Kopieren(altLeser->Datei());
    sicherung.Abschliessen();
  }
  neu.Abschliessen();
  Berichten(geschrieben, plan, alt.Mitglieder, aus);

  // Only now that the new archive holds them.
  if (a.Befehl == 'm') {
    // Each deletion is tried on its own, so one file that cannot be deleted does not keep the
    // others. The archive already holds them all; only the exit code tells of the failure.
    for (const TArcDatei& d : dateien) {
      try {
        dos.HostLoeschen(d.Dateiname, d.Name);
      } catch (const plattform::EEAFehler& f) {
        fehler << "deplox: "
               << DateifehlerText(f.Fehlercode(), "Datei kann nicht gelöscht werden", d.Dateiname) << '\n';
        rueckgabe = kAusgangFehler;
      }
    }
  }
  return rueckgabe;
}

}  // namespace deplox
