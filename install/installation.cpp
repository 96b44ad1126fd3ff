#include "install/installation.h"

#include <optional>

#include "install/arc/arc_extrahieren.h"
#include "install/arc_dos.h"
#include "install/arc_meldungstext.h"
#include "install/aufzeichnung.h"
#include "install/ordnerangabe.h"
#include "platform/dos/ea_fehler.h"
#include "platform/meldung/meldung.h"
#include "platform/windows/windows_aufrufe.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

using plattform::TKnopf;
using plattform::TMeldungsart;

constexpr std::size_t kHoechstensDateien = 200;
// Blocks of 8192 bytes were the old platform's limit; larger ones give the same file and the
// same outcome on a full medium, at the speed of cp.
constexpr std::size_t kBlock = 1 << 20;
constexpr int kDiskettenVersuche = 5;

// The run's own texts that do not change; the others name a folder or a file.
const char* const kLaufwerkImDatenordner =
    "Das Zielverzeichnis enth\xE4lt eine Laufwerksbezeichnung!\r\nBitte \xE4ndern Sie das Verzeichnis!\r\n"
    "Sollte sich das Verzeichnis nicht \xE4ndern lassen, so fragen Sie Ihren Programmlieferanten nach Abhilfe!";
const char* const kZielFehlt = "Zielverzeichnis existiert nocht nicht! Anlegen?";
const char* const kDatenFehlt = "Datenverzeichnis existiert nocht nicht! Anlegen?";
const char* const kFalscheDiskette = "Keine g\xFCltige Diskette oder falsches Verzeichnis";
const char* const kNichtsZuKopieren = "Keine zu kopierenden Dateien gefunden!";

// Takes off one final backslash: "C:\APPKIT\" becomes "C:\APPKIT" and "C:\" becomes "C:". The
// tests for a drive root rely on this two-character form.
void OhneSchraegstrich(std::string& pfad) {
  if (!pfad.empty() && pfad.back() == '\\') pfad.pop_back();
}

// The unit's reports on one archive as the warning box lists them (cp1252), each naming its
// member and its reason.
class TArchivmeldungen : public TArcBeobachter {
 public:
  explicit TArchivmeldungen(const std::string& zielordner) : ziel_(plattform::Cp1252ZuUtf8(zielordner)) {}
  std::vector<std::string> Texte;

  void Gemeldet(const TArcMeldung& meldung) override {
    std::string text = MeldungsText(meldung, ziel_);
    // A report without a member stays as it is; otherwise the name goes in front unless the text
    // already holds it.
    if (meldung.Mitglied) {
      const std::string name = NamensText(meldung.Mitglied->Eintrag);
      if (text.find(name) == std::string::npos) text = name + ": " + text;
    }
    Texte.push_back(plattform::Utf8ZuCp1252(text, plattform::TUngueltigesUtf8::Fragezeichen));
  }

 private:
  std::string ziel_;
};

// The unit's overwrite question; a file the user keeps is told to the record.
class TBehaltendeNachfrage : public TArcNachfrage {
 public:
  TBehaltendeNachfrage(TArcNachfrage& frage, const TDosArcDateisystem& dateisystem,
                       TInstallationsaufzeichnung* aufzeichnung)
      : frage_(frage), dateisystem_(dateisystem), aufzeichnung_(aufzeichnung) {}
  TArcAntwort Fragen(const TArcFrage& frage) override {
    const TArcAntwort antwort = frage_.Fragen(frage);
    if (antwort == TArcAntwort::Nein && aufzeichnung_) aufzeichnung_->Behalten(dateisystem_.DosPfad(frage.Zielpfad));
    return antwort;
  }

 private:
  TArcNachfrage& frage_;
  const TDosArcDateisystem& dateisystem_;
  TInstallationsaufzeichnung* aufzeichnung_;
};

// Ends the run at once; the window stays open.
struct TLaufEnde {};

// The run's guard: a second start inside a run does nothing.
class TLaufSperre {
 public:
  explicit TLaufSperre(bool& aktiv) : aktiv_(aktiv) { aktiv_ = true; }
  // Runs on an exception too, so a failed run does not block the next start.
  ~TLaufSperre() { aktiv_ = false; }
  TLaufSperre(const TLaufSperre&) = delete;
  TLaufSperre& operator=(const TLaufSperre&) = delete;

 private:
  bool& aktiv_;
};

class TLauf {
 public:
  // o_ refers to the options inside the state, so the folders set in Vorbereiten stay there after
  // the run.
  TLauf(TInstallerzustand& z, plattform::TDosDateisystem& dos, TInstallOberflaeche& o)
      : z_(z), o_(z.Optionen), dos_(dos), fenster_(o) {}

  TLaufergebnis Ausfuehren() {
    try {
      if (!Vorbereiten()) return std::move(ergebnis_);
      // Two entries in Diskettenkennungen mean three disks, numbers 0 to 2, as the first disk has
      // no entry. An empty list gives one pass.
      for (z_.DiskettenNummer = 0; static_cast<std::size_t>(z_.DiskettenNummer) <= o_.Diskettenkennungen.size();
           ++z_.DiskettenNummer)
        Diskette();
    } catch (const TLaufEnde&) {
      return std::move(ergebnis_);
    }
    ArchivfehlerZeigen();
    ergebnis_.Beendet = true;
    fenster_.NachDerLetztenDiskette();
    return std::move(ergebnis_);
  }

 private:
  // The folders from the fields, checked and created, the source entered and the folders'
  // contents listed: false when the run ends before the first disk.
  bool Vorbereiten() {
    // A host path in a field is taken in its DOS form, as PATH= and --ziel take it.
    o_.Quellordner = Feld("Quellverzeichnis", fenster_.Quellfeld());
    o_.Programmordner = Feld("Zielverzeichnis", fenster_.Zielfeld());
    const std::optional<std::string> datenfeld = fenster_.Datenfeld();
    o_.Datenordner = datenfeld ? Feld("Datenverzeichnis", *datenfeld) : std::string();

    if (o_.DatenordnerRelativ && o_.Datenordner.find(':') != std::string::npos) {
      plattform::Meldung(kLaufwerkImDatenordner, TMeldungsart::Fehler, {TKnopf::Abbruch});
      return false;
    }
    OhneSchraegstrich(o_.Quellordner);
    OhneSchraegstrich(o_.Programmordner);
    OhneSchraegstrich(o_.Datenordner);
    if (datenfeld) {
      o_.Datenordner = DatenordnerDesLaufs(o_.DatenordnerRelativ, o_.Programmordner, o_.Datenordner);
      if (!Laenge("Datenverzeichnis", o_.Datenordner)) return false;
    }

    if (o_.Programmordner.size() <= 2 &&
        plattform::Meldung("Wollen Sie wirklich in das Hauptverzeichnis \"" + o_.Programmordner + "\" installieren?",
                           TMeldungsart::Bestaetigung, {TKnopf::OK, TKnopf::Abbrechen}) != TKnopf::OK)
      return false;
    if (!OrdnerSicherstellen(o_.Programmordner, kZielFehlt)) return false;
    if (!o_.Datenordner.empty() && !OrdnerSicherstellen(o_.Datenordner, kDatenFehlt)) return false;

    if (!dos_.OrdnerWechseln(o_.Quellordner)) {
      plattform::Meldung("Angegebener Quellpfad \"" + o_.Quellordner + "\" existiert nicht!", TMeldungsart::Fehler,
                         {TKnopf::Abbruch});
      return false;
    }
    if (z_.Aufzeichnung) z_.Aufzeichnung->QuelleBetreten(o_.Quellordner);
    fenster_.FensterNeuZeichnen();

    // ChDir's I/O error, which the run does not catch.
    if (!dos_.OrdnerWechseln(o_.Programmordner))
      throw plattform::EEAFehler(ENOENT, "Verzeichnis kann nicht gewechselt werden", o_.Programmordner);
    z_.ProgrammordnerInhalt.clear();
    DateiListe(dos_, "*.*", z_.ProgrammordnerInhalt);
    dos_.OrdnerWechseln(o_.Datenordner);
    z_.DatenordnerInhalt.clear();
    if (!o_.Programmdateien.empty() && !o_.Datenordner.empty()) DateiListe(dos_, "*.*", z_.DatenordnerInhalt);

    z_.UeberschreibenFragen = !o_.ArchivUeberschreiben;
    z_.DiskettenNummer = 0;
    return true;
  }

  // A field's folder in DOS form. A host path that no drive holds, or one whose DOS form is
  // longer than a folder may be, ends the run after the error box: cut, it would be another folder.
  std::string Feld(const char* name, const std::string& text) {
    try {
      std::string ordner = DosOrdner(dos_, text);
      OrdnerlaengePruefen(ordner);
      return ordner;
    } catch (const EOrdnerangabe& fehler) {
      OrdnerFehler(name, fehler);
      throw TLaufEnde{};
    }
  }

  // The data folder below the program folder must fit as a whole, too.
  bool Laenge(const char* name, const std::string& ordner) {
    try {
      OrdnerlaengePruefen(ordner);
      return true;
    } catch (const EOrdnerangabe& fehler) {
      OrdnerFehler(name, fehler);
      return false;
    }
  }

  static void OrdnerFehler(const char* name, const EOrdnerangabe& fehler) {
    plattform::Meldung(std::string(name) + ": " + fehler.what(), TMeldungsart::Fehler, {TKnopf::Abbruch});
  }

  // The question kZielFehlt or kDatenFehlt for a missing folder: false when the user would not
  // have it created; the window closes.
  bool OrdnerSicherstellen(const std::string& ordner, const char* frage) {
    if (OrdnerVorhanden(dos_, ordner)) return true;
    if (plattform::Meldung(frage, TMeldungsart::Information, {TKnopf::OK, TKnopf::Abbrechen}) != TKnopf::OK) {
      fenster_.Schliessen();
      return false;
    }
    OrdnerAnlegen(dos_, ordner);
    return true;
  }

  void Diskette() {
    if (z_.DiskettenNummer > 0 && !o_.Diskettenkennungen.empty()) DisketteWechseln();

    dos_.OrdnerWechseln(o_.Quellordner);
    z_.Dateiliste.clear();
    DateiListe(dos_, "*.*", z_.Dateiliste);
    // Searches again after OK, for a disk put in meanwhile; any other answer ends the run.
    while (z_.Dateiliste.empty()) {
      if (plattform::Meldung(kNichtsZuKopieren, TMeldungsart::Fehler, {TKnopf::OK, TKnopf::Abbrechen}) != TKnopf::OK)
        throw TLaufEnde{};
      DateiListe(dos_, "*.*", z_.Dateiliste);
    }

    ProgrammordnerDurchgang();
    if (!z_.Dateiliste.empty() && !o_.Programmdateien.empty() && !o_.Datenordner.empty()) DatenordnerDurchgang();
    // Must come last, as it clears and refills Dateiliste, which both copying passes read.
    ArchivDurchgang();
  }

  void DisketteWechseln() {
    const std::string kennung = o_.Diskettenkennungen[static_cast<std::size_t>(z_.DiskettenNummer - 1)];
    // A drive of several folders holds the whole set: the disk is asked for only when none of
    // them holds it.
    if (dos_.Wechsellaufwerk(o_.Quellordner) && DiskettePruefen(kennung)) return;
    for (int versuch = 0; versuch < kDiskettenVersuche; ++versuch) {
      plattform::Windows().MessageBeep(plattform::kMbIconQuestion);
      const TKnopf antwort =
          plattform::Meldung("Bitte legen Sie Diskette Nr. " + std::to_string(z_.DiskettenNummer + 1) + " ein",
                             TMeldungsart::Ohne, {TKnopf::OK});
      if (DiskettePruefen(kennung)) return;
      // A box closed without its one button (the terminal's input ended) gives up at once.
      if (antwort != TKnopf::OK) break;
    }
    plattform::Meldung(kFalscheDiskette, TMeldungsart::Fehler, {TKnopf::Abbruch});
    throw TLaufEnde{};
  }

  void Behalten(const std::string& pfad) {
    if (z_.Aufzeichnung) z_.Aufzeichnung->Behalten(pfad);
  }

  // The disk test: the marker in the source folder, on each folder of its drive in turn.
  bool DiskettePruefen(const std::string& kennung) {
    dos_.OrdnerWechseln(o_.Quellordner);
    if (dos_.DateiVorhanden(kennung)) return true;
    if (!dos_.DisketteMitDateiEinlegen(o_.Quellordner + "\\" + kennung)) return false;
    dos_.OrdnerWechseln(o_.Quellordner);
    return true;
  }

  TKnopf UeberschreibenFrage(const std::string& ordner, const std::string& name) {
    return plattform::Meldung("Datei " + ordner + "\\" + name + " \374berschreiben?", TMeldungsart::Warnung,
                              {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles});
  }

  // Copies one file into `ordner`; on a failure the user ends the run or goes on.
  void Kopieren(const std::string& name, const std::string& ordner) {
    fenster_.Fortschritt("Kopiere Datei " + name + " nach " + ordner);
    // The source is a bare name, so Quellordner must stay the current folder during both copying
    // passes.
    if (!DateiKopieren(dos_, name, ordner + "\\" + name)) {
      if (plattform::Meldung("Fehler beim Kopieren von Datei " + name + " nach " + ordner, TMeldungsart::Fehler,
                             {TKnopf::Abbruch, TKnopf::Ignorieren}) != TKnopf::Ignorieren)
        throw TLaufEnde{};
      ergebnis_.DateiFehler = true;
    }
    fenster_.Fortschritt("");
  }

  void ProgrammordnerDurchgang() {
    for (const std::string& name : z_.Dateiliste) {
      bool nehmen =
          (o_.Programmdateien.empty() || InListe(name, o_.Programmdateien)) && !InListe(name, o_.NichtKopieren);
      if (nehmen && z_.UeberschreibenFragen && InListe(name, z_.ProgrammordnerInhalt)) {
        switch (UeberschreibenFrage(o_.Programmordner, name)) {
          case TKnopf::Abbrechen: throw TLaufEnde{};
          case TKnopf::Nein:
            nehmen = false;
            Behalten(o_.Programmordner + "\\" + name);
            break;
          case TKnopf::Alles: z_.UeberschreibenFragen = false; break;
          default: break;
        }
        fenster_.UeberschriftNeuZeichnen();
      }
      if (nehmen) Kopieren(name, o_.Programmordner);
    }
  }

  void DatenordnerDurchgang() {
    for (const std::string& name : z_.Dateiliste) {
      bool nehmen = !InListe(name, o_.Programmdateien) && !InListe(name, o_.NichtKopieren);
      if (nehmen && z_.UeberschreibenFragen && !z_.DatenordnerInhalt.empty() && InListe(name, z_.DatenordnerInhalt)) {
        switch (UeberschreibenFrage(o_.Datenordner, name)) {
          case TKnopf::Abbrechen:
          case TKnopf::Nein:
            nehmen = false;
            Behalten(o_.Datenordner + "\\" + name);
            break;
          case TKnopf::Alles: z_.UeberschreibenFragen = false; break;
          default: break;
        }
        fenster_.UeberschriftNeuZeichnen();
        fenster_.FensterNeuZeichnen();
      }
      if (nehmen) Kopieren(name, o_.Datenordner);
    }
  }

  void ArchivDurchgang() {
    dos_.OrdnerWechseln(o_.Quellordner);
    for (std::size_t i = 0; i < o_.Archive.size(); ++i) {
      const std::string& archiv = o_.Archive[i];
      z_.Dateiliste.clear();
      if (DateiListe(dos_, archiv, z_.Dateiliste) == 0) continue;  // not on this disk
      const bool insProgramm = plattform::Cp1252Gross(o_.ArchivZiele[i]).find("PROG") != std::string::npos;
      z_.Entpackordner =
          Kurz(plattform::Cp1252Gross(insProgramm || o_.Datenordner.empty() ? o_.Programmordner : o_.Datenordner),
               kOrdnerlaenge);
      fenster_.Fortschritt("Entpacke Archivdatei " + archiv + " nach: " + z_.Entpackordner);
      if (z_.Entpackordner.empty() || z_.Entpackordner.back() != '\\') z_.Entpackordner += '\\';

      TDosArcDateisystem dateisystem(dos_, archiv, z_.Entpackordner, TMitgliedsausgabe::Ersetzen);
      TMeldungsNachfrage meldungsfrage(dateisystem);
      TBehaltendeNachfrage nachfrage(meldungsfrage, dateisystem, z_.Aufzeichnung);
      TArchivmeldungen meldungen(z_.Entpackordner);
      TArcUmgebung umgebung{dateisystem, nachfrage, &meldungen};
      umgebung.OhnePunktnamen = true;
      const TArcBericht bericht = ArcExtrahieren(dateisystem.ArchivFuerDieEinheit(), dateisystem.ZielFuerDieEinheit(),
                                                 !z_.UeberschreibenFragen, umgebung);
      if (bericht.Fehler()) ergebnis_.Archivberichte.push_back({archiv, std::move(meldungen.Texte)});
      fenster_.Fortschritt("");
    }
  }

  // Each archive the unit reported on, with its reports, before the program group is made: a
  // damaged archive must not end in "installiert!" without a word.
  void ArchivfehlerZeigen() {
    if (ergebnis_.Archivberichte.empty()) return;
    std::string text = "Beim Entpacken der Archive wurden Fehler gemeldet:";
    for (const TArchivbericht& b : ergebnis_.Archivberichte) {
      text += "\r\n\r\n" + b.Archiv + ":";
      for (const std::string& m : b.Meldungen) text += "\r\n" + m;
    }
    plattform::Meldung(text, TMeldungsart::Warnung, {TKnopf::OK});
  }

  TInstallerzustand& z_;
  TInstallOptionen& o_;
  plattform::TDosDateisystem& dos_;
  TInstallOberflaeche& fenster_;
  TLaufergebnis ergebnis_;
};

}  // namespace

TLaufergebnis BitBtn2Click(TInstallerzustand& zustand, plattform::TDosDateisystem& dos,
                           TInstallOberflaeche& oberflaeche) {
  if (zustand.LaufAktiv) return {};
  const TLaufSperre sperre(zustand.LaufAktiv);
  if (oberflaeche.TextdateiVerbergen()) return {};
  TLaufergebnis ergebnis;
  try {
    ergebnis = TLauf(zustand, dos, oberflaeche).Ausfuehren();
  } catch (...) {
    // What was installed up to the failure stays, and so it is recorded; the failure is shown.
    if (zustand.Aufzeichnung) try {
        zustand.Aufzeichnung->Abschliessen(zustand.Optionen);
      } catch (const std::exception&) {
      }
    throw;
  }
  if (zustand.Aufzeichnung) zustand.Aufzeichnung->Abschliessen(zustand.Optionen);
  return ergebnis;
}

std::int16_t DateiListe(plattform::TDosDateisystem& dos, std::string_view Maske, std::vector<std::string>& Liste) {
  const auto eintraege = dos.Suchen(Maske.substr(0, 12), plattform::kDosArchiv, kHoechstensDateien);
  // Entries are appended, so callers clear the list when they want a fresh one; the return value
  // counts just the new ones.
  for (const auto& e : eintraege) Liste.push_back(e.Name);
  return static_cast<std::int16_t>(eintraege.size());
}

bool InListe(std::string_view Name, const std::vector<std::string>& Liste) {
  for (const std::string& eintrag : Liste)
    if (plattform::Cp1252GleichOhneFall(eintrag, Name)) return true;
  return false;
}

bool OrdnerVorhanden(plattform::TDosDateisystem& dos, std::string_view Pfad) {
  std::string pfad(Pfad);
  OhneSchraegstrich(pfad);
  // A drive root has no folder entry of its own, so one entry found inside it is the proof.
  if (pfad.size() == 2 && pfad[1] == ':') return !dos.Suchen(pfad + "\\*.*", plattform::kDosAlle, 1).empty();
  // The attribute is tested so that a plain file of this name does not pass for a folder.
  for (const auto& e : dos.Suchen(pfad, plattform::kDosOrdner))
    if (e.Attribute & plattform::kDosOrdner) return true;
  return false;
}

void OrdnerAnlegen(plattform::TDosDateisystem& dos, std::string_view Pfad) {
  std::string pfad(Pfad);
  OhneSchraegstrich(pfad);
  if (pfad.size() < 3 || OrdnerVorhanden(dos, pfad)) return;
  const auto trenner = pfad.find_last_of("\\:");
  // Parents come first: "C:\A\B" calls this with "C:\A\", that with "C:\", which becomes "C:" and
  // returns as too short; then "C:\A" and "C:\A\B" are made. A bare name has no parent to make.
  if (trenner != std::string::npos) OrdnerAnlegen(dos, pfad.substr(0, trenner + 1));
  dos.OrdnerAnlegen(pfad);
}

bool DateiKopieren(plattform::TDosDateisystem& dos, std::string_view Quelle, std::string_view Ziel) {
  // Opened for reading only, so files on write-protected disks and read-only files can be read.
  plattform::TDosDatei quelle = plattform::kKeineDosDatei;
  plattform::TDosDatei ziel = plattform::kKeineDosDatei;
  try {
    quelle = dos.Oeffnen(Quelle);
    ziel = dos.Ersetzen(Ziel, quelle);
  } catch (const plattform::EEAFehler&) {
    // The closing guard does not exist yet, so a source that was opened is closed by hand when
    // Ersetzen fails.
    if (quelle != plattform::kKeineDosDatei) dos.Schliessen(quelle);
    return false;
  }
  // Both closed on every way out; the replacement is dropped unless it was completed.
  struct TSchliessen {
    plattform::TDosDateisystem& dos;
    plattform::TDosDatei quelle, ziel;
    ~TSchliessen() {
      dos.Schliessen(quelle);
      if (ziel != plattform::kKeineDosDatei) dos.Schliessen(ziel);
    }
  } schliessen{dos, quelle, ziel};

  for (;;) {
    const plattform::TUebertragen block = dos.Uebertragen(quelle, ziel, kBlock);
    if (block.Gelesen == 0) break;
    if (block.Geschrieben < block.Gelesen) return false;  // the medium is full
  }
  // Taken out of the guard first, so that the guard closes just the source and the replacement is
  // not closed after its completion.
  schliessen.ziel = plattform::kKeineDosDatei;
  return dos.ErsetzenAbschliessen(ziel);
}

}  // namespace deplox
