#include "install/cli/arc_befehl.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>

#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/datei_fehler.h"
#include "install/arc/dos_zeit.h"
#include "install/cli/anzeige.h"
#include "install/cli/host_dateisystem.h"
#include "install/cli/terminal_nachfrage.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {

const char* const kArcHilfe =
    "Aufruf: deplox arc l ARCHIV\n"
    "        deplox arc t ARCHIV\n"
    "        deplox arc x ARCHIV [ZIELORDNER] [-o|--ueberschreiben] [--zeit]\n"
    "\n"
    "Liest ARC-Archive (Methoden 1 bis 9: gespeichert, gepackt, gequetscht, gecruncht,\n"
    "gesquasht), jedes Mitglied mit CRC-16 geprüft.\n"
    "\n"
    "  l  listet die Mitglieder: Name, Methode, gepackte und entpackte Größe, Quote\n"
    "     (gepackt in Prozent von entpackt), Datum und Zeit, CRC; zuletzt die Summe.\n"
    "  t  entpackt jedes Mitglied zur Probe, ohne etwas zu schreiben, und nennt je\n"
    "     Mitglied \"OK\" oder die Meldung.\n"
    "  x  extrahiert alle Mitglieder in den ZIELORDNER (ohne Angabe: den aktuellen\n"
    "     Ordner; ein fehlender Ordner wird angelegt). Je Mitglied eine Zeile wie\n"
    "     \"unSquashing : README.TXT\".\n"
    "\n"
    "  -o, --ueberschreiben  vorhandene Dateien ohne Rückfrage ersetzen; sonst wird je\n"
    "                        Datei gefragt: [N]ein, [O]K oder [A]lles (alle weiteren\n"
    "                        ohne Frage). Ohne Terminal lautet die Antwort Nein.\n"
    "  --zeit                den extrahierten Dateien Datum und Zeit des Mitglieds geben\n"
    "                        (sonst tragen sie die Zeit des Schreibens).\n"
    "  --help                diese Hilfe\n"
    "\n"
    "Namen im Archiv sind DOS-Namen (Codepage 850) und werden als UTF-8 geschrieben.\n"
    "Meldungen des Archivs gehen auf die Standardfehlerausgabe.\n"
    "\n"
    "Rückgabewert: 0 ohne Meldung, 1 wenn das Archiv eine Meldung ergab oder ein\n"
    "Dateifehler die Arbeit beendete, 2 bei falschem Aufruf.\n";

namespace {

namespace fs = std::filesystem;

struct TAufruf {
  char Befehl = 0;
  std::vector<std::string> Namen;
  bool Ueberschreiben = false;
  bool Zeit = false;
  bool Hilfe = false;
};

// The archive under a name the unit can keep whole: its 79 characters count.
std::string NameFuerDieEinheit(const std::string& pfad) {
  if (pfad.size() <= arc::kHoechstePfadLaenge) return pfad;
  return fs::path(pfad).filename().string().substr(0, arc::kHoechstePfadLaenge);
}

std::string Methode(const TArcMitglied& m) {
  return std::to_string(m.MethodeImArchiv) + " " + std::string(arc::MethodenInfo(m.MethodeImArchiv).ArcName);
}

std::string Quote(std::uint64_t gepackt, std::uint64_t entpackt) {
  if (entpackt == 0) return "0%";
  return std::to_string((gepackt * 100 + entpackt / 2) / entpackt) + "%";
}

// A number right-aligned in its column, with a blank before it however long it is.
std::string Zahlspalte(const std::string& zahl, std::size_t breite) { return Spalte(" " + zahl, breite, true); }

std::string Hex4(std::uint16_t wert) {
  std::ostringstream s;
  s << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << wert;
  return s.str();
}

void Melden(std::ostream& fehler, const TArcBericht& bericht) {
  for (const std::string& m : bericht.Meldungen) fehler << AnzeigeText(m) << '\n';
}

int Auflisten(const std::string& archiv, std::ostream& aus, std::ostream& fehler) {
  const std::string name = NameFuerDieEinheit(archiv);
  THostDateisystem dateisystem(name, archiv, ".", true);
  const TArcInhalt inhalt = ArcInhalt(name, dateisystem);
  aus << Spalte("Name", 13) << "  " << Spalte("Methode", 26) << Spalte("Gepackt", 10, true)
      << Spalte("Entpackt", 11, true) << Spalte("Quote", 7, true) << "  " << Spalte("Datum", 10) << "  "
      << Spalte("Zeit", 8) << "  CRC\n";
  std::uint64_t gepackt = 0;
  std::uint64_t entpackt = 0;
  for (const TArcMitglied& m : inhalt.Mitglieder) {
    const TArcEintrag& e = m.Eintrag;
    gepackt += e.Groesse;
    entpackt += e.Laenge;
    aus << Spalte(NamensText(e), 13) << "  " << Spalte(Methode(m), 26) << Zahlspalte(std::to_string(e.Groesse), 10)
        << Zahlspalte(std::to_string(e.Laenge), 11) << Zahlspalte(Quote(e.Groesse, e.Laenge), 7) << "  "
        << DosDatum(e.Datum) << "  " << DosZeit(e.Zeit) << "  " << Hex4(e.Crc) << '\n';
  }
  const std::size_t n = inhalt.Mitglieder.size();
  aus << Spalte("Summe: " + std::to_string(n) + (n == 1 ? " Datei" : " Dateien"), 41)
      << Zahlspalte(std::to_string(gepackt), 10) << Zahlspalte(std::to_string(entpackt), 11)
      << Zahlspalte(Quote(gepackt, entpackt), 7) << '\n';
  Melden(fehler, inhalt.Bericht);
  return inhalt.Bericht.Fehler() ? kAusgangFehler : kAusgangOk;
}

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
      meldungen_ += (meldungen_.empty() ? "" : "; ") + MeldungsText(meldung, "", false);
    else
      fehler_ << MeldungsText(meldung, "") << '\n';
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
  TExtraktion(std::ostream& aus, std::ostream& fehler, const THostDateisystem& dateisystem, std::string ziel,
              bool zeit)
      : aus_(aus), fehler_(fehler), dateisystem_(dateisystem), ziel_(std::move(ziel)), zeit_(zeit) {}
  void MitgliedBeginnt(const TArcMitglied&, const std::string& zeile) override {
    aus_ << AnzeigeText(zeile) << '\n' << std::flush;
  }
  void Gemeldet(const TArcMeldung& meldung) override { fehler_ << MeldungsText(meldung, ziel_) << '\n' << std::flush; }
  void MitgliedBeendet(const TArcMitglied& m, const std::string& zielpfad) override {
    if (zeit_) ZeitSetzen(dateisystem_.HostPfad(zielpfad), m.Eintrag.Datum, m.Eintrag.Zeit);
  }

 private:
  // DOS times are local times; an impossible one is left alone.
  static void ZeitSetzen(const std::string& pfad, std::uint16_t datum, std::uint16_t zeit) {
    const std::optional<std::time_t> sekunden = arc::DosOrtszeit({datum, zeit});
    if (!sekunden) return;
    const timespec zeiten[2] = {{*sekunden, 0}, {*sekunden, 0}};
    ::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0);
  }
  std::ostream& aus_;
  std::ostream& fehler_;
  const THostDateisystem& dateisystem_;
  std::string ziel_;
  bool zeit_;
};

int Pruefen(const std::string& archiv, std::ostream& aus, std::ostream& fehler, std::istream& ein) {
  const std::string name = NameFuerDieEinheit(archiv);
  THostDateisystem dateisystem(name, archiv, ".", true);
  TTerminalNachfrage frage(ein, fehler, false, [](const std::string& p) { return p; });
  TPruefung pruefung(aus, fehler);
  const TArcBericht bericht = ArcExtrahieren(name, kHostZiel, true, {dateisystem, frage, &pruefung});
  return bericht.Fehler() ? kAusgangFehler : kAusgangOk;
}

int Extrahieren(const TAufruf& a, std::ostream& aus, std::ostream& fehler, std::istream& ein, bool terminal) {
  const std::string& archiv = a.Namen[0];
  const std::string ziel = a.Namen.size() > 1 ? a.Namen[1] : ".";
  std::error_code fehlercode;
  if (!fs::is_directory(ziel, fehlercode)) {
    fs::create_directories(ziel, fehlercode);
    if (!fs::is_directory(ziel, fehlercode)) {
      const int nummer = fehlercode ? fehlercode.value() : ENOTDIR;
      fehler << "deplox: " << DateifehlerText(nummer, "Zielordner kann nicht angelegt werden", ziel) << '\n';
      return kAusgangFehler;
    }
  }
  const std::string name = NameFuerDieEinheit(archiv);
  THostDateisystem dateisystem(name, archiv, ziel, false);
  TTerminalNachfrage frage(ein, fehler, terminal,
                          [&dateisystem](const std::string& p) { return plattform::Sichtbar(dateisystem.HostPfad(p)); });
  TExtraktion extraktion(aus, fehler, dateisystem, ziel, a.Zeit);
  const TArcBericht bericht = ArcExtrahieren(name, kHostZiel, a.Ueberschreiben, {dateisystem, frage, &extraktion});
  return bericht.Fehler() ? kAusgangFehler : kAusgangOk;
}

const std::vector<plattform::TOptionDefinition> kArcOptionen = {{"ueberschreiben", false, 'o'}, {"zeit", false}};

TAufruf AufrufLesen(const std::vector<std::string>& argumente) {
  const plattform::TOptionen o = plattform::OptionenLesen(argumente, kArcOptionen);
  TAufruf a;
  a.Hilfe = o.Hilfe;
  if (a.Hilfe) return a;
  if (o.Argumente.empty()) throw plattform::EAufruf("Es fehlt der Befehl (l, t oder x).");
  const std::string& befehl = o.Argumente[0];
  if (befehl != "l" && befehl != "t" && befehl != "x") plattform::UnbekannterBefehl(befehl);
  a.Befehl = befehl[0];
  if (o.Argumente.size() < 2) throw plattform::EAufruf("Es fehlt das Archiv.");
  plattform::ArgumenteHoechstens(o, a.Befehl == 'x' ? 3 : 2);
  a.Namen.assign(o.Argumente.begin() + 1, o.Argumente.end());
  a.Ueberschreiben = o.Gesetzt("ueberschreiben");
  a.Zeit = o.Gesetzt("zeit");
  if (a.Befehl != 'x' && (a.Ueberschreiben || a.Zeit))
    throw plattform::EAufruf("Die Optionen -o und --zeit gelten nur f\xC3\xBCr x.");
  return a;
}

}  // namespace

int ArcBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler, std::istream& ein,
              bool terminal) {
  TAufruf a;
  try {
    a = AufrufLesen(argumente);
  } catch (const plattform::EAufruf& f) {
    fehler << plattform::AufrufFehlerText("deplox", "deplox arc --help", f);
    return kAusgangAufruf;
  }
  if (a.Hilfe) {
    aus << kArcHilfe;
    return kAusgangOk;
  }

  try {
    switch (a.Befehl) {
      case 'l': return Auflisten(a.Namen[0], aus, fehler);
      case 't': return Pruefen(a.Namen[0], aus, fehler, ein);
      default: return Extrahieren(a, aus, fehler, ein, terminal);
    }
  } catch (const EDateiFehler& f) {
    fehler << "deplox: " << f.what() << '\n';
  } catch (const std::bad_alloc&) {
    fehler << "deplox: Nicht genügend Arbeitsspeicher\n";
  }
  return kAusgangFehler;
}

}  // namespace deplox
