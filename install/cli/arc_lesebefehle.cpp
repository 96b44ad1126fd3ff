#include "install/cli/arc_lesebefehle.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/dos_zeit.h"
#include "install/arc/passwort.h"
#include "install/cli/anzeige.h"
#include "install/cli/arc_umleitung.h"
#include "install/cli/host_dateisystem.h"
#include "install/cli/terminal_nachfrage.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

namespace fs = std::filesystem;

std::string Methode(const TArcMitglied& m) {
  return std::to_string(m.MethodeImArchiv) + " " + std::string(arc::MethodenInfo(m.MethodeImArchiv).Name);
}

// A number right-aligned in its column, with a blank before it however long it is.
std::string Zahlspalte(const std::string& zahl, std::size_t breite) { return Spalte(" " + zahl, breite, true); }

// Four digits always suffice for 16 bits, and shorter values are filled with zeros, so 0x2F prints
// as "002F" and the last column keeps its width.
std::string Hex4(std::uint16_t wert) {
  std::ostringstream s;
  s << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << wert;
  return s.str();
}

// The members a listing shows: those the masks take, with the walk's reports.
TArcInhalt Gewaehlt(const std::string& archiv, arc::TArcAuswahl& auswahl) {
  const std::string name = NameFuerDieEinheit(archiv);
  // A listing writes no member, so the target folder is just "." and the test-only flag is set.
  THostDateisystem dateisystem(name, archiv, ".", true);
  TArcInhalt inhalt = ArcInhalt(name, dateisystem);
  // Only the list of members is filtered. The report stays whole, so damage found by the walk
  // counts in the exit code even when no mask takes the member concerned.
  std::erase_if(inhalt.Mitglieder, [&](const TArcMitglied& m) { return !auswahl.Waehlt(NameText(m.Eintrag)); });
  return inhalt;
}

int Abschluss(const TArcBericht& bericht, const arc::TArcAuswahl& auswahl, std::ostream& fehler) {
  // Called in a statement of its own: inside the condition below, a failed report would
  // short-circuit the || and the unused masks would go unmentioned.
  const bool unbenutzt = UnbenutzteMaskenMelden(auswahl, fehler);
  return bericht.Fehler() || unbenutzt ? kAusgangFehler : kAusgangOk;
}

// The archive read through the password, when there is one: the walk over the headers first,
// which are not garbled, gives where each member's stored bytes lie.
class TLesen {
 public:
  TLesen(const std::string& archiv, const std::string& ziel, bool nurPruefen,
         const std::optional<std::string>& passwort)
      : name_(NameFuerDieEinheit(archiv)), host_(name_, archiv, ziel, nurPruefen), passwort_(passwort.value_or("")) {
    if (passwort_.Leer()) return;
    garbled_ = std::make_unique<arc::TPasswortDateisystem>(host_, name_, ArcInhalt(name_, host_).Mitglieder, passwort_);
  }
  const std::string& Name() const { return name_; }
  THostDateisystem& Host() { return host_; }
  TArcDateisystem& Dateisystem() { return garbled_ ? static_cast<TArcDateisystem&>(*garbled_) : host_; }

 private:
  // The order of these members matters: host_ is built from name_, and garbled_, which was handed
  // host_, is destroyed before it.
  std::string name_;
  THostDateisystem host_;
  arc::TArcPasswort passwort_;
  std::unique_ptr<arc::TPasswortDateisystem> garbled_;
};

// Each member's result on one line; reports outside a member go to standard error.
class TPruefung : public TArcBeobachter {
 public:
  TPruefung(std::ostream& aus, std::ostream& fehler) : aus_(aus), fehler_(fehler) {}
  void MitgliedBeginnt(const TArcMitglied& m, const std::string&) override {
    imMitglied_ = true;
    meldungen_.clear();
    name_ = NamensText(m.Eintrag);
  }
  // The line names the member already.
  void Gemeldet(const TArcMeldung& meldung) override {
    if (imMitglied_)
      meldungen_ += (meldungen_.empty() ? "" : "; ") + Meldungsgrund(meldung);
    else
      fehler_ << Meldungszeile(meldung, "") << '\n';
  }
  void MitgliedBeendet(const TArcMitglied&, const std::string&) override {
    aus_ << name_ << ": " << (meldungen_.empty() ? "OK" : meldungen_) << '\n';
    imMitglied_ = false;
  }

 private:
  std::ostream& aus_;
  std::ostream& fehler_;
  bool imMitglied_ = false;
  std::string name_;
  std::string meldungen_;
};

class TExtraktion : public TArcBeobachter {
 public:
  TExtraktion(std::ostream& aus, std::ostream& fehler, const THostDateisystem& dateisystem, std::string ziel, bool zeit)
      : aus_(aus), fehler_(fehler), dateisystem_(dateisystem), ziel_(std::move(ziel)), zeit_(zeit) {}
  void MitgliedBeginnt(const TArcMitglied&, const std::string& zeile) override {
    aus_ << AnzeigeText(zeile) << '\n' << std::flush;
  }
  void Gemeldet(const TArcMeldung& meldung) override { fehler_ << Meldungszeile(meldung, ziel_) << '\n' << std::flush; }
  void MitgliedBeendet(const TArcMitglied& m, const std::string& zielpfad) override {
    if (!zeit_) return;
    if (const std::optional<std::string> datei = dateisystem_.Angelegt(zielpfad))
      ZeitSetzen(*datei, m.Eintrag.Datum, m.Eintrag.Zeit);
  }

 private:
  // DOS times are local times; an impossible one is left alone.
  static void ZeitSetzen(const std::string& pfad, std::uint16_t datum, std::uint16_t zeit) {
    const std::optional<std::time_t> sekunden = arc::DosOrtszeit({datum, zeit});
    if (!sekunden) return;
    // The first entry is the access time, the second the modification time, both in whole seconds.
    // The result is not looked at: a file whose time cannot be set still counts as extracted.
    const timespec zeiten[2] = {{*sekunden, 0}, {*sekunden, 0}};
    ::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0);
  }
  std::ostream& aus_;
  std::ostream& fehler_;
  // Held by reference, so the file system has to outlive this observer; Extrahieren declares its
  // TLesen first.
  const THostDateisystem& dateisystem_;
  std::string ziel_;
  bool zeit_;
};

// The decoded members to standard output; the archive is read as the file system underneath
// reads it, nothing else is written.
class TStandardausgabe : public TArcUmleitung {
 public:
  TStandardausgabe(TArcDateisystem& innen, std::ostream& aus) : TArcUmleitung(innen), aus_(aus) {}

 private:
  std::size_t Ausgeben(const std::uint8_t* daten, std::size_t anzahl) override {
    aus_.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(anzahl));
    return anzahl;
  }
  void AusgabeSchliessen() override { aus_.flush(); }

  std::ostream& aus_;
};

// Reports of `p` on standard error, each with the member it concerns.
class TMeldungen : public TArcBeobachter {
 public:
  explicit TMeldungen(std::ostream& fehler) : fehler_(fehler) {}
  void Gemeldet(const TArcMeldung& meldung) override { fehler_ << Meldungszeile(meldung, "") << '\n' << std::flush; }

 private:
  std::ostream& fehler_;
};

// The label of a list's last row.
std::string Summe(std::size_t dateien) {
  // Only exactly one takes the singular: "Summe: 1 Datei", but "Summe: 0 Dateien".
  return "Summe: " + std::to_string(dateien) + (dateien == 1 ? " Datei" : " Dateien");
}

// What a list's last row sums up.
struct TListensumme {
  std::size_t Dateien = 0;
  std::uint64_t Gepackt = 0;
  std::uint64_t Entpackt = 0;
};

// A list of the members: the heading, a row each and the row of the sums, their first columns
// the list's own, then the date, time and CRC that end every row but the sums'.
void Liste(std::ostream& aus, const TArcInhalt& inhalt, const std::string& kopf,
           const std::function<void(std::ostream&, const TArcMitglied&)>& zeile,
           const std::function<void(std::ostream&, const TListensumme&)>& summe) {
  aus << kopf << "  " << Spalte("Datum", 10) << "  " << Spalte("Zeit", 8) << "  CRC\n";
  TListensumme summen{inhalt.Mitglieder.size()};
  for (const TArcMitglied& m : inhalt.Mitglieder) {
    const TArcEintrag& e = m.Eintrag;
    summen.Gepackt += e.Groesse;
    summen.Entpackt += e.Laenge;
    zeile(aus, m);
    aus << "  " << DosDatum(e.Datum) << "  " << DosZeit(e.Zeit) << "  " << Hex4(e.Crc) << '\n';
  }
  summe(aus, summen);
  aus << '\n';
}

}  // namespace

int Auflisten(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler) {
  arc::TArcAuswahl auswahl = MaskenAuswahl(a.Masken);
  const TArcInhalt inhalt = Gewaehlt(a.Archiv, auswahl);
  Liste(
      aus, inhalt,
      Spalte("Name", 13) + "  " + Spalte("Methode", 26) + Spalte("Gepackt", 10, true) + Spalte("Entpackt", 11, true) +
          Spalte("Quote", 7, true),
      [](std::ostream& zeile, const TArcMitglied& m) {
        const TArcEintrag& e = m.Eintrag;
        zeile << Spalte(NamensText(e), 13) << "  " << Spalte(Methode(m), 26)
              << Zahlspalte(std::to_string(e.Groesse), 10) << Zahlspalte(std::to_string(e.Laenge), 11)
              << Zahlspalte(Quote(e.Groesse, e.Laenge), 7);
      },
      [](std::ostream& zeile, const TListensumme& s) {
        zeile << Spalte(Summe(s.Dateien), 41) << Zahlspalte(std::to_string(s.Gepackt), 10)
              << Zahlspalte(std::to_string(s.Entpackt), 11) << Zahlspalte(Quote(s.Gepackt, s.Entpackt), 7);
      });
  Melden(fehler, inhalt.Bericht);
  return Abschluss(inhalt.Bericht, auswahl, fehler);
}

// arc's verbose list, its columns in its order: the decoded length, the method, the saving
// (100 % less the quote), the stored size.
int Ausfuehrlich(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler) {
  arc::TArcAuswahl alle;
  const TArcInhalt inhalt = Gewaehlt(a.Archiv, alle);
  Liste(
      aus, inhalt,
      Spalte("Name", 13) + Zahlspalte("Länge", 11) + "  " + Spalte("Methode", 12) + Zahlspalte("Ersparnis", 10) +
          Zahlspalte("Gepackt", 11),
      [](std::ostream& zeile, const TArcMitglied& m) {
        const TArcEintrag& e = m.Eintrag;
        zeile << Spalte(NamensText(e), 13) << Zahlspalte(std::to_string(e.Laenge), 11) << "  "
              << Spalte(MethodenWort(m.MethodeImArchiv), 12) << Zahlspalte(Ersparnis(e.Groesse, e.Laenge), 10)
              << Zahlspalte(std::to_string(e.Groesse), 11);
      },
      [](std::ostream& zeile, const TListensumme& s) {
        // The sum's label may reach into the column of the lengths; their numbers stay aligned.
        const std::string summe = " " + std::to_string(s.Entpackt);
        zeile << Spalte(Summe(s.Dateien), 24 - summe.size()) << summe << "  " << Spalte("", 12)
              << Zahlspalte(Ersparnis(s.Gepackt, s.Entpackt), 10) << Zahlspalte(std::to_string(s.Gepackt), 11);
      });
  Melden(fehler, inhalt.Bericht);
  return inhalt.Bericht.Fehler() ? kAusgangFehler : kAusgangOk;
}

int Pruefen(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler, std::istream& ein) {
  arc::TArcAuswahl auswahl = MaskenAuswahl(a.Masken);
  TLesen lesen(a.Archiv, ".", true, a.Passwort);
  TTerminalNachfrage frage(ein, fehler, false, [](const std::string& p) { return p; });
  TPruefung pruefung(aus, fehler);
  const TArcBericht bericht =
      ArcExtrahieren(lesen.Name(), kHostZiel, true, {lesen.Dateisystem(), frage, &pruefung, &auswahl});
  return Abschluss(bericht, auswahl, fehler);
}

int Extrahieren(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler, std::istream& ein, bool terminal) {
  arc::TArcAuswahl auswahl = MaskenAuswahl(a.Masken);
  const std::string& ziel = a.Zielordner;
  std::error_code fehlercode;
  if (!fs::is_directory(ziel, fehlercode)) {
    fs::create_directories(ziel, fehlercode);
    if (!fs::is_directory(ziel, fehlercode)) {
      const int nummer = fehlercode ? fehlercode.value() : ENOTDIR;
      fehler << "deplox: " << DateifehlerText(nummer, "Zielordner kann nicht angelegt werden", ziel) << '\n';
      return kAusgangFehler;
    }
  }
  TLesen lesen(a.Archiv, ziel, false, a.Passwort);
  THostDateisystem& host = lesen.Host();
  TTerminalNachfrage frage(ein, fehler, terminal,
                           [&host](const std::string& p) { return plattform::Sichtbar(host.HostPfad(p)); });
  // Two members whose names give one host file: one name twice, or two that the host takes for
  // one file (a file system without regard to case).
  bool doppelt = false;
  host.DoppelteNamen(a.Ueberschreiben, [&](const std::string& mitglied, const std::string& datei, bool ersetzt) {
    fehler << "deplox: Name im Archiv kommt doppelt vor: " << plattform::Sichtbar(mitglied)
           << (ersetzt ? " (ersetzt " : " (nicht geschrieben, es bleibt ") << plattform::Sichtbar(datei) << ")\n"
           << std::flush;
    doppelt = true;
  });
  TExtraktion extraktion(aus, fehler, host, ziel, a.Zeit);
  const TArcBericht bericht =
      ArcExtrahieren(lesen.Name(), kHostZiel, a.Ueberschreiben, {lesen.Dateisystem(), frage, &extraktion, &auswahl});
  const int rueckgabe = Abschluss(bericht, auswahl, fehler);
  return doppelt ? kAusgangFehler : rueckgabe;
}

int Ausgeben(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler) {
  arc::TArcAuswahl auswahl = MaskenAuswahl(a.Masken);
  TLesen lesen(a.Archiv, ".", true, a.Passwort);
  // Reads pass from here through the password layer, if there is one, to the host; only created
  // files are diverted to `aus`.
  TStandardausgabe ausgabe(lesen.Dateisystem(), aus);
  // An empty stream stands in for the input: a question would meet its end at once and could not
  // wait for the user.
  std::istringstream nichts;
  TTerminalNachfrage frage(nichts, fehler, false, [](const std::string& p) { return p; });
  // Reports go to standard error alone, so that standard output carries nothing but the members'
  // bytes.
  TMeldungen meldungen(fehler);
  const TArcBericht bericht = ArcExtrahieren(lesen.Name(), kHostZiel, true, {ausgabe, frage, &meldungen, &auswahl});
  return Abschluss(bericht, auswahl, fehler);
}

}  // namespace deplox
