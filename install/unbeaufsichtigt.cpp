#include "install/unbeaufsichtigt.h"

#include <istream>
#include <ostream>

#include "install/aufzeichnung.h"
#include "install/installation.h"
#include "install/ordnerangabe.h"
#include "install/programm_ende.h"
#include "install/programmgruppe.h"
#include "install/skript_lesen.h"
#include "platform/befehlszeile/ausnahmetext.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/dos/dos_pfad.h"
#include "platform/dos/ea_fehler.h"
#include "platform/meldung/meldung.h"
#include "platform/progman/progman.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

using plattform::TKnopf;
using plattform::TMeldung;
using plattform::TMeldungsart;

// A box's text as terminal lines: its CR LF breaks stay breaks, nothing else can move the
// cursor.
std::string Zeilen(const std::string& text) {
  std::string aus;
  std::size_t anfang = 0;
  while (anfang <= text.size()) {
    std::size_t ende = text.find("\r\n", anfang);
    if (ende == std::string::npos) ende = text.size();
    aus += plattform::Sichtbar(text.substr(anfang, ende - anfang)) + '\n';
    anfang = ende + 2;
  }
  return aus;
}

bool Hat(const TMeldung& m, TKnopf k) {
  for (TKnopf b : m.knoepfe)
    if (b == k) return true;
  return false;
}

// Who cannot be asked keeps what is there and goes on where the run lets him: existing files
// stay ("&Nein"), folders are created ("&OK"), a failed copy is passed over ("&Ignorieren"), an
// empty disk is not listed again ("&Abbruch").
TKnopf Antwort(const TMeldung& m) {
  // The order decides. The button "Alles" marks a question about existing files and is tested
  // first. The error kind is tested before OK, so that an error box with an OK button gets its
  // escape answer and not a blind OK.
  if (Hat(m, TKnopf::Alles)) return TKnopf::Nein;
  if (Hat(m, TKnopf::Ignorieren)) return TKnopf::Ignorieren;
  if (m.art == TMeldungsart::Fehler) return plattform::Escapeknopf(m.knoepfe);
  if (Hat(m, TKnopf::OK)) return TKnopf::OK;
  return m.knoepfe.empty() ? TKnopf::OK : m.knoepfe.front();
}

std::string OhneKuerzel(const std::string& knopf) {
  std::string text;
  for (char c : knopf)
    if (c != '&') text += c;
  return text;
}

class TTerminalMeldungen : public plattform::TMeldungen {
 public:
  TTerminalMeldungen(std::istream& ein, std::ostream& fehler)
      : ein_(ein), fehler_(fehler), vorher_(plattform::MeldungenSetzen(this)) {}
  ~TTerminalMeldungen() override { plattform::MeldungenSetzen(vorher_); }
  TTerminalMeldungen(const TTerminalMeldungen&) = delete;
  TTerminalMeldungen& operator=(const TTerminalMeldungen&) = delete;

  TKnopf Frage(const TMeldung& m) override {
    // The one plain box of the run is the request for the next disk.
    if (m.art == TMeldungsart::Ohne) {
      fehler_ << plattform::Sichtbar(m.text) << " und die Eingabetaste drücken: " << std::flush;
      std::string zeile;
      if (std::getline(ein_, zeile)) return TKnopf::OK;
      fehler_ << '\n';
      return TKnopf::Abbruch;  // no one there to put it in
    }
    const TKnopf antwort = Antwort(m);
    std::string text = Zeilen(m.text);
    if (m.knoepfe.size() > 1) {
      text.pop_back();
      text += " " + OhneKuerzel(plattform::Knopftext(antwort)) + "\n";
    }
    fehler_ << text << std::flush;
    return antwort;
  }

 private:
  std::istream& ein_;
  std::ostream& fehler_;
  plattform::TMeldungen* vorher_;
};

class TTerminalOberflaeche : public TInstallOberflaeche {
 public:
  TTerminalOberflaeche(TInstallerzustand& zustand, std::ostream& aus)
      : zustand_(zustand), optionen_(zustand.Optionen), aus_(aus) {}

  std::optional<std::string> Ziel;
  std::optional<std::string> Daten;
  bool Geschlossen = false;

  std::string Quellfeld() override { return optionen_.Quellordner; }
  std::string Zielfeld() override { return Ziel.value_or(optionen_.Programmordner); }
  std::optional<std::string> Datenfeld() override {
    if (optionen_.Datenordner.empty()) return std::nullopt;  // the field is hidden
    return Daten.value_or(optionen_.Datenordner);
  }
  void Fortschritt(const std::string& text) override {
    if (!text.empty()) aus_ << plattform::Sichtbar(plattform::Cp1252ZuUtf8(text)) << '\n' << std::flush;
  }
  void Schliessen() override { Geschlossen = true; }
  // The menu entries as the window makes them, without its pause and countdown.
  void NachDerLetztenDiskette() override {
    plattform::TDdeClientConv conv;
    Gruppe = ProgrammgruppeAnlegen(zustand_, conv, *this);
  }

  TGruppenergebnis Gruppe;

 private:
  TInstallerzustand& zustand_;
  const TInstallOptionen& optionen_;
  std::ostream& aus_;
};

// A folder of the command line in DOS form.
std::string Ordner(const plattform::TDosDateisystem& dos, const std::string& ordner, const char* option) {
  try {
    return DosOrdner(dos, ordner);
  } catch (const EOrdnerangabe& fehler) {
    throw plattform::EAufruf(std::string(option) + ": " + plattform::Cp1252ZuUtf8(fehler.what()));
  }
}

// Ends a folder of the command line that the run would take otherwise than it was meant:
// relative to whatever folder is current, or cut to the length a folder may have.
void LaengePruefen(const std::string& ordner, const char* option) {
  try {
    OrdnerlaengePruefen(ordner);
  } catch (const EOrdnerangabe& fehler) {
    throw plattform::EAufruf(std::string(option) + ": " + plattform::Cp1252ZuUtf8(fehler.what()));
  }
}

bool MitLaufwerk(std::string_view ordner) {
  return ordner.size() >= 3 && ordner[1] == ':' && (ordner[2] == '\\' || ordner[2] == '/') &&
         ((ordner[0] >= 'A' && ordner[0] <= 'Z') || (ordner[0] >= 'a' && ordner[0] <= 'z'));
}

// --ziel, and --daten where the data folder is one of its own: a drive with its path, or a host
// path (which Ordner has turned into one).
std::string AbsoluterOrdner(const plattform::TDosDateisystem& dos, const std::string& text, const char* option) {
  std::string ordner = Ordner(dos, text, option);
  if (!MitLaufwerk(ordner))
    throw plattform::EAufruf(std::string(option) + ": " + plattform::Cp1252ZuUtf8(text) +
                             " ist kein vollst\xC3\xA4ndiger Pfad; erwartet wird ein Laufwerk mit Pfad (C:\\SALRIX) "
                             "oder ein Pfad des Systems, der mit / beginnt");
  LaengePruefen(ordner, option);
  return ordner;
}

// The run asks whether to install into a drive's root when the program folder has two
// characters or fewer ("C:"); one that climbs back to the root ("C:\\SALRIX\\..") is the root too.
bool Hauptverzeichnis(std::string ordner) {
  if (!ordner.empty() && ordner.back() == '\\') ordner.pop_back();
  if (ordner.size() <= 2) return true;
  const auto pfad = MitLaufwerk(ordner) ? plattform::DosPfadZerlegen(ordner, {}) : std::nullopt;
  return pfad && pfad->Teile.empty();
}

// Where the folders lie on the host, and the program that was installed: the last lines.
void Abschluss(const plattform::TDosDateisystem& dos, const TInstallOptionen& o, bool installiert, std::ostream& aus) {
  for (const std::string* ordner : {&o.Programmordner, &o.Datenordner})
    if (!ordner->empty())
      if (const std::string ort = Hostort(dos, *ordner); !ort.empty()) aus << ort << '\n';
  if (installiert)
    if (const auto programm = dos.HostPfad(o.Programmordner + "\\" + o.ProgrammDatei))
      aus << "Programm " << plattform::Sichtbar(plattform::Cp1252ZuUtf8(o.ProgrammAnzeige))
          << " installiert: " << plattform::Sichtbar(programm->string()) << '\n';
  aus << std::flush;
}

}  // namespace

int UnbeaufsichtigtInstallieren(const TUnbeaufsichtigt& aufruf, plattform::TDosDateisystem& dos,
                                const plattform::TIniDatei& systemIni, const TDeploxOrte& orte, std::istream& ein,
                                std::ostream& aus, std::ostream& fehler) {
  plattform::AnwendungstitelSetzen("Deplox Installer");
  TTerminalMeldungen meldungen(ein, fehler);
  TInstallerzustand zustand;
  zustand.WindowsVersion = WindowsVersionNehmen();
  TTerminalOberflaeche oberflaeche(zustand, aus);
  // The program manager of this desktop, which the commands reach through DDE.
  plattform::TDesktopMenue desktop(orte.Menue, kDeploxMenuenamen);
  const plattform::TProgman progman(desktop, dos);
  TInstallationsaufzeichnung aufzeichnung(dos, desktop, orte);
  zustand.Aufzeichnung = &aufzeichnung;
  try {
    SkriptLesen(zustand, dos, oberflaeche, aufruf.Pfade, systemIni);
  } catch (const EProgrammEnde& ende) {
    return ende.Rueckgabewert;
  }
  if (zustand.StartAbbrechen) return kSkriptfehler;

  const TInstallOptionen& o = zustand.Optionen;
  if (aufruf.Ziel) {
    if (!o.ProgrammordnerWaehlbar)
      throw plattform::EAufruf("--ziel: das Installationsskript legt das Zielverzeichnis fest (" +
                               plattform::Cp1252ZuUtf8(o.Programmordner) + ")");
    oberflaeche.Ziel = AbsoluterOrdner(dos, *aufruf.Ziel, "--ziel");
  }
  if (aufruf.Daten) {
    if (o.Datenordner.empty()) throw plattform::EAufruf("--daten: das Installationsskript hat kein Datenverzeichnis");
    if (!o.DatenordnerWaehlbar)
      throw plattform::EAufruf("--daten: das Installationsskript legt das Datenverzeichnis fest (" +
                               plattform::Cp1252ZuUtf8(o.Datenordner) + ")");
    if (!o.DatenordnerRelativ) {
      oberflaeche.Daten = AbsoluterOrdner(dos, *aufruf.Daten, "--daten");
    } else {
      const std::string& daten = *aufruf.Daten;
      if (daten.find(':') != std::string::npos || daten.starts_with('\\') || daten.starts_with('/'))
        throw plattform::EAufruf("--daten: das Datenverzeichnis liegt nach dem Installationsskript unterhalb des "
                                 "Programmverzeichnisses (Datapathrelativ=yes); erwartet wird ein Ordnername wie "
                                 "DATEN, kein Pfad mit Laufwerk: " +
                                 plattform::Cp1252ZuUtf8(daten));
      oberflaeche.Daten = daten;
    }
  }
  // A data folder below a program folder of the command line, or below the program folder with
  // a data folder of the command line, must fit as a whole.
  if (o.DatenordnerRelativ && !o.Datenordner.empty() && (aufruf.Ziel || aufruf.Daten)) {
    std::string ziel = oberflaeche.Ziel.value_or(o.Programmordner);
    if (!ziel.empty() && ziel.back() == '\\') ziel.pop_back();
    LaengePruefen(ziel + "\\" + oberflaeche.Daten.value_or(o.Datenordner), aufruf.Daten ? "--daten" : "--ziel");
  }
  const std::string ziel = oberflaeche.Ziel.value_or(o.Programmordner);
  if (Hauptverzeichnis(ziel) && !aufruf.Hauptverzeichnis)
    throw plattform::EAufruf(std::string(aufruf.Ziel ? "--ziel: " : "Das Installationsskript installiert in ") +
                             plattform::Cp1252ZuUtf8(ziel.empty() ? "\"\"" : ziel) +
                             (aufruf.Ziel ? " ist" : ", das ist") +
                             " das Hauptverzeichnis eines Laufwerks; dorthin installiert deplox nur mit "
                             "--hauptverzeichnis");
  if (aufruf.Ueberschreiben) zustand.Optionen.ArchivUeberschreiben = true;

  TLaufergebnis ergebnis;
  try {
    ergebnis = BitBtn2Click(zustand, dos, oberflaeche);
  } catch (const plattform::EEAFehler& ausnahme) {
    plattform::AusnahmeZeigen(ausnahme);
    return kNichtInstalliert;
  } catch (const std::exception&) {
    plattform::AusnahmetextZeigen(plattform::AusnahmeText(std::current_exception()));
    return kNichtInstalliert;
  }
  const bool alles = ergebnis.Beendet && !ergebnis.DateiFehler && ergebnis.Archivberichte.empty() &&
                     oberflaeche.Gruppe.Fehlgeschlagen == 0 && oberflaeche.Gruppe.Abgelehnt == 0 &&
                     !oberflaeche.Geschlossen;
  if (ergebnis.Beendet) Abschluss(dos, o, alles, aus);
  return alles ? kInstalliert : kNichtInstalliert;
}

}  // namespace deplox
