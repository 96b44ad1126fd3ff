#include "install/programmgruppe.h"

#include "install/aufzeichnung.h"
#include "platform/meldung/meldung.h"
#include "platform/windows/nachrichten.h"
#include "platform/windows/windows_aufrufe.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

const char* const kGruppeFehlt = "Fehler! Programmgruppe kann nicht angelegt werden!";

}  // namespace

TWindowsVersion WindowsVersionNehmen() {
  const std::uint32_t version = plattform::Windows().GetVersion();
  return TWindowsVersion{version & 0xFFu, (version >> 8) & 0xFFu};
}

bool VorWindows95(const TWindowsVersion& version) {
  return version.Haupt < 3 || (version.Haupt == 3 && version.Neben < 95);
}

std::vector<std::string> ProgrammanagerBefehle(TInstallOptionen& o, bool vorWindows95) {
  std::vector<std::string> befehle;
  const auto dazu = [&](const std::string& befehl) { befehle.push_back(Kurz(befehl, kTextlaenge)); };
  const std::string& g = o.Gruppenname;
  const std::string& a = o.ProgrammAnzeige;
  if (vorWindows95) {
    dazu("[CreateGroup(" + g + ")]");
    dazu("[ShowGroup(" + g + ",1)]");
    if (o.AlteSymboleLoeschen) dazu("[DeleteItem(" + a + ")]");
  } else {
    dazu("[CreateGroup(\"" + g + "\")]");
  }
  dazu("[AddItem(" + o.Programmordner + "\\" + o.ProgrammDatei + "," + a + ")]");
  if (o.LiesmichAnlegen) {
    if (vorWindows95 && o.AlteSymboleLoeschen) dazu("[DeleteItem(" + o.LiesmichTitel + ")]");
    const bool imProgrammordner = o.LiesmichOrt.rfind("PR", 0) == 0 || o.Datenordner.empty();
    o.LiesmichBefehl = Kurz(o.LiesmichBefehl + (imProgrammordner ? o.Programmordner : o.Datenordner), kLiesmichlaenge);
    dazu("[AddItem(" + o.LiesmichBefehl + "\\" + o.LiesmichDatei + "," + o.LiesmichTitel + ")]");
  }
  return befehle;
}

TGruppenergebnis ProgrammgruppeAnlegen(TInstallerzustand& zustand, plattform::TDdeClientConv& conv,
                                       TInstallOberflaeche& oberflaeche) {
  const bool vor95 = VorWindows95(zustand.WindowsVersion);
  zustand.Dateiliste = ProgrammanagerBefehle(zustand.Optionen, vor95);

  conv.SetLink(vor95 ? zustand.Optionen.ShellName : "ProgMan", "");
  conv.OpenLink();  // a failure shows as failing commands

  TGruppenergebnis ergebnis;
  for (const std::string& eintrag : zustand.Dateiliste) {
    std::string befehl = Kurz(eintrag, kTextlaenge);
    if (!vor95) befehl += "\r\n";
    plattform::NachrichtenVerarbeiten();
    bool gesendet = conv.ExecuteMacro(befehl, vor95);
    if (!gesendet) {
      plattform::NachrichtenVerarbeiten();
      gesendet = conv.ExecuteMacro(befehl, true);
    }
    if (!gesendet) {
      ++ergebnis.Fehlgeschlagen;
      oberflaeche.NachVorne();
      plattform::Meldung(kGruppeFehlt, plattform::TMeldungsart::Fehler, {plattform::TKnopf::Abbruch});
    }
    // The newer shell takes its time: four passes more.
    for (int durchgang = vor95 ? 1 : 5; durchgang > 0; --durchgang) plattform::NachrichtenVerarbeiten();
  }
  ergebnis.Abgelehnt = conv.Abgelehnt();
  conv.CloseLink();
  zustand.Dateiliste.clear();
  // The item that takes the installation away again, not the script's but DEPLOX's own.
  if (zustand.Aufzeichnung) try {
      zustand.Aufzeichnung->EntfernenEintragAnlegen(zustand.Optionen);
    } catch (const plattform::EMenueFehler& f) {
      ++ergebnis.Fehlgeschlagen;
      plattform::Meldung(plattform::Utf8ZuCp1252(f.what(), plattform::TUngueltigesUtf8::Fragezeichen),
                         plattform::TMeldungsart::Fehler, {plattform::TKnopf::Abbruch});
    }
  return ergebnis;
}

}  // namespace deplox
