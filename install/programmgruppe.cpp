#include "install/programmgruppe.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "install/aufzeichnung.h"
#include "platform/meldung/meldung.h"
#include "platform/windows/nachrichten.h"
#include "platform/windows/windows_aufrufe.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

const char* const kGruppeFehlt = "Fehler! Programmgruppe kann nicht angelegt werden!";
// Passes of the message queue given to the last confirmations; a server of this program
// answers within one or two.
constexpr int kLetzteBestaetigungen = 20;

// One parameter as the program manager reads it back whole, so that no title or folder can end
// its command or add one: in double quotes where it holds what would end or split it (a comma,
// a parenthesis, a bracket) or a blank at an end, which would be dropped. Inside quotes a quote
// cannot stand; it becomes an apostrophe.
std::string Parameter(std::string_view wert) {
  std::string text(wert);
  std::replace(text.begin(), text.end(), '"', '\'');
  const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const bool anfuehren =
      text.find_first_of(",()[]") != std::string::npos || (!text.empty() && (leer(text.front()) || leer(text.back())));
  return anfuehren ? "\"" + text + "\"" : text;
}

}  // namespace

TWindowsVersion WindowsVersionNehmen() {
  const char* vorgabe = std::getenv(kWindowsVersionVariable);
  const std::optional<std::uint32_t> gewaehlt = vorgabe == nullptr ? std::nullopt : plattform::VersionAusText(vorgabe);
  const std::uint32_t version = gewaehlt ? *gewaehlt : plattform::Windows().GetVersion();
  return TWindowsVersion{version & 0xFFu, (version >> 8) & 0xFFu};
}

bool VorWindows95(const TWindowsVersion& version) {
  return version.Haupt < 3 || (version.Haupt == 3 && version.Neben < 95);
}

std::vector<std::string> ProgrammanagerBefehle(TInstallOptionen& o, bool vorWindows95) {
  std::vector<std::string> befehle;
  const auto dazu = [&](const std::string& befehl) { befehle.push_back(Kurz(befehl, kTextlaenge)); };
  const std::string g = Parameter(o.Gruppenname);
  const std::string a = Parameter(o.ProgrammAnzeige);
  if (vorWindows95) {
    dazu("[CreateGroup(" + g + ")]");
    dazu("[ShowGroup(" + g + ",1)]");
    if (o.AlteSymboleLoeschen) dazu("[DeleteItem(" + a + ")]");
  } else {
    std::string gruppe = o.Gruppenname;
    std::replace(gruppe.begin(), gruppe.end(), '"', '\'');
    dazu("[CreateGroup(\"" + gruppe + "\")]");
  }
  dazu("[AddItem(" + Parameter(o.Programmordner + "\\" + o.ProgrammDatei) + "," + a + ")]");
  if (o.LiesmichAnlegen) {
    const std::string titel = Parameter(o.LiesmichTitel);
    if (vorWindows95 && o.AlteSymboleLoeschen) dazu("[DeleteItem(" + titel + ")]");
    const bool imProgrammordner = o.LiesmichOrt.rfind("PR", 0) == 0 || o.Datenordner.empty();
    o.LiesmichBefehl = Kurz(o.LiesmichBefehl + (imProgrammordner ? o.Programmordner : o.Datenordner), kLiesmichlaenge);
    dazu("[AddItem(" + Parameter(o.LiesmichBefehl + "\\" + o.LiesmichDatei) + "," + titel + ")]");
  }
  return befehle;
}

namespace {

// The item "GRUPPE entfernen" prepared before the commands, finished after them; false when it
// cannot be written (the error box says why).
bool EntfernenEintrag(TInstallerzustand& zustand, bool vorher) {
  if (!zustand.Aufzeichnung) return true;
  try {
    if (vorher)
      zustand.Aufzeichnung->EntfernenEintragVormerken(zustand.Optionen);
    else
      zustand.Aufzeichnung->EntfernenEintragAbschliessen(zustand.Optionen);
    return true;
  } catch (const plattform::EMenueFehler& f) {
    plattform::Meldung(plattform::Utf8ZuCp1252(f.what(), plattform::TUngueltigesUtf8::Fragezeichen),
                       plattform::TMeldungsart::Fehler, {plattform::TKnopf::Abbruch});
    return false;
  }
}

}  // namespace

TGruppenergebnis ProgrammgruppeAnlegen(TInstallerzustand& zustand, plattform::TDdeClientConv& conv,
                                       TInstallOberflaeche& oberflaeche) {
  const bool vor95 = VorWindows95(zustand.WindowsVersion);
  zustand.Dateiliste = ProgrammanagerBefehle(zustand.Optionen, vor95);

  TGruppenergebnis ergebnis;
  if (!EntfernenEintrag(zustand, true)) ++ergebnis.Fehlgeschlagen;
  conv.SetLink(vor95 ? zustand.Optionen.ShellName : "ProgMan", "");
  conv.OpenLink();  // a failure shows as failing commands

  const auto fehlerbox = [&] {
    oberflaeche.NachVorne();
    plattform::Meldung(kGruppeFehlt, plattform::TMeldungsart::Fehler, {plattform::TKnopf::Abbruch});
  };
  // A command that the program manager refused makes no item either: the same box, once for
  // each, as soon as its confirmation has come.
  std::size_t gesendet = 0;
  const auto ablehnungenMelden = [&] {
    while (ergebnis.Abgelehnt < conv.Abgelehnt()) {
      ++ergebnis.Abgelehnt;
      fehlerbox();
    }
  };
  for (const std::string& eintrag : zustand.Dateiliste) {
    std::string befehl = Kurz(eintrag, kTextlaenge);
    if (!vor95) befehl += "\r\n";
    plattform::NachrichtenVerarbeiten();
    ablehnungenMelden();
    bool angenommen = conv.ExecuteMacro(befehl, vor95);
    if (!angenommen) {
      plattform::NachrichtenVerarbeiten();
      ablehnungenMelden();
      angenommen = conv.ExecuteMacro(befehl, true);
    }
    if (angenommen) {
      ++gesendet;
    } else {
      ++ergebnis.Fehlgeschlagen;
      fehlerbox();
    }
    // The newer shell takes its time: four passes more.
    for (int durchgang = vor95 ? 1 : 5; durchgang > 0; --durchgang) plattform::NachrichtenVerarbeiten();
    ablehnungenMelden();
  }
  // The confirmations still under way, before the link drops them.
  for (int durchgang = 0;
       durchgang < kLetzteBestaetigungen && conv.Offen() && conv.Ausgefuehrt() + conv.Abgelehnt() < gesendet;
       ++durchgang)
    plattform::NachrichtenVerarbeiten();
  ablehnungenMelden();
  conv.CloseLink();
  zustand.Dateiliste.clear();
  // The item that takes the installation away again, not the script's but DEPLOX's own.
  if (!EntfernenEintrag(zustand, false)) ++ergebnis.Fehlgeschlagen;
  return ergebnis;
}

}  // namespace deplox
