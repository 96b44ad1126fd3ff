// The record an installation leaves: what the run created and wrote with its checksums, what the
// user kept, the menu files and the item that removes it; merged by a second installation.
#include "install/aufzeichnung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "install/unbeaufsichtigt.h"
#include "tests/install/arc/kodierer.h"
#include "tests/install/installer_testhilfe.h"

namespace deplox::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A program and a readme for the program folder, a sample for the data folder and an archive
// that brings a second one there.
const std::string kSkript =
    "[options]\r\nProgramname=LOHN.EXE\r\nProgramdisplay=Lohnprogramm\r\nProgramdir=C:\\LOHN\r\nGroupname=Lohn\r\n"
    "[database]\r\nPath=DATEN\r\n[PROGRAMFILES]\r\nLOHN.EXE\r\nLIESMICH.TXT\r\n[Archives]\r\nDATEN.ARC=DATA\r\n"
    "[NOCOPY]\r\nINSTALL.INI\r\n";

class Aufzeichnung : public TInstallerTest {
 protected:
  void SetUp() override {
    Skript(kSkript);
    DateiSchreiben(a_ / "LOHN.EXE", "programm");
    DateiSchreiben(a_ / "LIESMICH.TXT", "lies mich");
    DateiSchreiben(a_ / "BEISPIEL.DAT", "beispiel");
    const TBytes arc = Archiv({Kodiert(2, "TABELLE.DAT", Bytes("tabelle"))});
    DateiSchreiben(a_ / "DATEN.ARC", std::string(arc.begin(), arc.end()));
  }

  int Installieren(const TUnbeaufsichtigt& aufruf = {}) {
    std::istringstream ein;
    aus_.str("");
    fehler_.str("");
    return UnbeaufsichtigtInstallieren(aufruf, Dos(), plattform::TIniDatei::AusText("SYSTEM.INI", kSystemIni), Orte(),
                                       ein, aus_, fehler_);
  }

  TInstallationsprotokoll Protokoll() const {
    const std::optional<TInstallationsprotokoll> p = ProtokollDateiLesen(Orte().Protokolle / "Lohn.ini");
    EXPECT_TRUE(p);
    return p.value_or(TInstallationsprotokoll{});
  }

  static std::vector<std::string> Dos(const std::vector<TDosHostPfad>& pfade) {
    std::vector<std::string> dos;
    for (const TDosHostPfad& p : pfade) dos.push_back(p.Dos);
    return dos;
  }
  using TInstallerTest::Dos;

  std::ostringstream aus_;
  std::ostringstream fehler_;
};

TEST_F(Aufzeichnung, WasDieInstallationAngelegtUndGeschriebenHat) {
  ASSERT_EQ(Installieren(), kInstalliert) << fehler_.str();
  const TInstallationsprotokoll p = Protokoll();
  EXPECT_EQ(p.Gruppe, "Lohn");
  ASSERT_EQ(p.Installationen.size(), 1u);
  const TProtokollInstallation& i = p.Installationen[0];
  EXPECT_EQ(i.Programm, "LOHN.EXE");
  EXPECT_EQ(i.Anzeige, "Lohnprogramm");
  EXPECT_THAT(i.Datum, ::testing::MatchesRegex("20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]"));
  EXPECT_EQ(i.Quelle, (TDosHostPfad{"A:", a_}));
  EXPECT_EQ(i.Programmordner, (TDosHostPfad{"C:\\LOHN", c_ / "LOHN"}));
  EXPECT_EQ(i.Datenordner, (TDosHostPfad{"C:\\LOHN\\DATEN", c_ / "LOHN" / "DATEN"}));
  EXPECT_THAT(Dos(p.Ordner), ElementsAre("C:\\LOHN", "C:\\LOHN\\DATEN"));

  std::vector<std::string> dateien;
  for (const TProtokollDatei& d : p.Dateien) {
    dateien.push_back(d.Pfad.Dos);
    const std::string inhalt = DateiInhalt(d.Pfad.Host);
    EXPECT_EQ(d.Summe, (plattform::TPruefsumme{inhalt.size(), plattform::Sha256(inhalt)})) << d.Pfad.Dos;
  }
  std::sort(dateien.begin(), dateien.end());
  EXPECT_THAT(dateien, ElementsAre("C:\\LOHN\\DATEN\\BEISPIEL.DAT", "C:\\LOHN\\DATEN\\TABELLE.DAT",
                                   "C:\\LOHN\\LIESMICH.TXT", "C:\\LOHN\\LOHN.EXE"));
  EXPECT_TRUE(p.Behalten.empty());

  // The menu files, DEPLOX's own item that removes it among them.
  const plattform::TDesktopMenue desktop(menue_, kDeploxMenuenamen);
  const std::optional<fs::path> entfernen = desktop.Eintragsdatei("Lohn", "Lohn entfernen");
  ASSERT_TRUE(entfernen);
  EXPECT_THAT(DateiInhalt(*entfernen), HasSubstr("\nExec=/opt/deplox/bin/deplox --entfernen Lohn\nIcon=edit-delete\n"));
  for (const fs::path& m : {desktop.Verzeichnisdatei("Lohn"), desktop.Menuedatei("Lohn"), *entfernen,
                            *desktop.Eintragsdatei("Lohn", "Lohnprogramm")})
    EXPECT_NE(std::find(p.Menuedateien.begin(), p.Menuedateien.end(), m), p.Menuedateien.end()) << m;
}

// Installed again over a file the user changed: the answer "Nein" keeps it, and it stays the
// first installation's with its first checksum; files of the user's that were there before and
// kept (a copy's and an archive member's) are recorded as kept.
TEST_F(Aufzeichnung, ZweiteInstallationUndWasDerBenutzerBehielt) {
  DateiSchreiben(c_ / "LOHN" / "LIESMICH.TXT", "schon da");
  DateiSchreiben(c_ / "LOHN" / "DATEN" / "TABELLE.DAT", "eigene Tabelle");
  ASSERT_EQ(Installieren(), kInstalliert) << fehler_.str();
  TInstallationsprotokoll p = Protokoll();
  EXPECT_THAT(Dos(p.Behalten), ElementsAre("C:\\LOHN\\LIESMICH.TXT", "C:\\LOHN\\DATEN\\TABELLE.DAT"));
  EXPECT_THAT(Dos(p.Ordner), ElementsAre()) << "both folders were there";

  DateiSchreiben(c_ / "LOHN" / "LOHN.EXE", "vom Benutzer");
  DateiSchreiben(a_ / "BEISPIEL.DAT", "neues Beispiel");
  ASSERT_EQ(Installieren(), kInstalliert) << fehler_.str();
  EXPECT_THAT(fehler_.str(), HasSubstr("Datei C:\\LOHN\\LOHN.EXE überschreiben? Nein\n"));
  p = Protokoll();
  ASSERT_EQ(p.Installationen.size(), 1u);
  std::map<std::string, plattform::TPruefsumme> summen;
  for (const TProtokollDatei& d : p.Dateien) summen[d.Pfad.Dos] = d.Summe;
  EXPECT_EQ(summen["C:\\LOHN\\LOHN.EXE"], (plattform::TPruefsumme{8, plattform::Sha256("programm")}));
  EXPECT_EQ(summen["C:\\LOHN\\DATEN\\BEISPIEL.DAT"], (plattform::TPruefsumme{8, plattform::Sha256("beispiel")}))
      << "kept too: the sample is the first one's";
  EXPECT_THAT(Dos(p.Behalten), ElementsAre("C:\\LOHN\\LIESMICH.TXT", "C:\\LOHN\\DATEN\\TABELLE.DAT"));

  TUnbeaufsichtigt ueberschreiben;
  ueberschreiben.Ueberschreiben = true;
  ASSERT_EQ(Installieren(ueberschreiben), kInstalliert) << fehler_.str();
  p = Protokoll();
  summen.clear();
  for (const TProtokollDatei& d : p.Dateien) summen[d.Pfad.Dos] = d.Summe;
  EXPECT_EQ(summen["C:\\LOHN\\DATEN\\BEISPIEL.DAT"], (plattform::TPruefsumme{14, plattform::Sha256("neues Beispiel")}));
  EXPECT_EQ(summen["C:\\LOHN\\LIESMICH.TXT"], (plattform::TPruefsumme{9, plattform::Sha256("lies mich")}));
  EXPECT_TRUE(p.Behalten.empty()) << "written now, the readme is the installation's";
}

// A drive of two folders holds the whole set: the record names the disk the installation was
// started from, not the one the drive holds once the second disk was put in.
TEST_F(Aufzeichnung, QuelleIstDieDisketteDesStarts) {
  const fs::path disk1 = ordner_.Pfad() / "satz" / "DISK1";
  const fs::path disk2 = ordner_.Pfad() / "satz" / "DISK2";
  fs::create_directories(disk1);
  for (const char* name : {"LOHN.EXE", "LIESMICH.TXT", "DATEN.ARC"}) fs::rename(a_ / name, disk1 / name);
  DateiSchreiben(disk1 / "INSTALL.INI", kSkript + "[Diskno]\r\nDISK2.MRK\r\n");
  DateiSchreiben(disk2 / "DISK2.MRK", "");
  DateiSchreiben(disk2 / "BEISPIEL.DAT", "beispiel");
  laufwerke_.Setzen('A', {disk1, disk2});
  ASSERT_EQ(Installieren(), kInstalliert) << fehler_.str();
  const TInstallationsprotokoll p = Protokoll();
  ASSERT_EQ(p.Installationen.size(), 1u);
  EXPECT_EQ(p.Installationen[0].Quelle.Dos, "A:");
  EXPECT_EQ(p.Installationen[0].Quelle.Host, disk1);
  EXPECT_TRUE(fs::exists(c_ / "LOHN" / "DATEN" / "BEISPIEL.DAT")) << "disk 2 was installed";
}

// A run that stops half way records what it did; one that does nothing records nothing.
TEST_F(Aufzeichnung, AbgebrochenerLaufUndKeiner) {
  Skript("[options]\r\nProgramname=LOHN.EXE\r\nProgramdisplay=Lohnprogramm\r\nProgramdir=C:\\LOHN\r\n"
         "Groupname=Lohn\r\n[Diskno]\r\nDISK2.MRK\r\n[NOCOPY]\r\nINSTALL.INI\r\n");
  EXPECT_EQ(Installieren(), kNichtInstalliert) << "no one puts in disk 2";
  const TInstallationsprotokoll p = Protokoll();
  EXPECT_THAT(Dos(p.Ordner), ElementsAre("C:\\LOHN"));
  EXPECT_EQ(p.Dateien.size(), 4u);
  EXPECT_TRUE(p.Menuedateien.empty());

  fs::remove_all(Orte().Protokolle);
  Skript("[options]\r\nProgramname=LOHN.EXE\r\nProgramdisplay=Lohnprogramm\r\nProgramdir=C:\\LOHN\r\nGroupname=Lohn\r\n"
         "[database]\r\nPath=D:\\DATEN\r\n");
  EXPECT_EQ(Installieren(), kNichtInstalliert);
  EXPECT_FALSE(fs::exists(Orte().Protokolle / "Lohn.ini"));
}

// The removal item is DEPLOX's own: a script item of its title does not displace it, and without
// a group there is none.
TEST_F(Aufzeichnung, EntfernenEintragGehoertDeplox) {
  Skript(kSkript + "[readme]\r\nreaddisplay=Lohn entfernen\r\nreadorder=NOTEPAD.EXE LIESMICH.TXT\r\n");
  ASSERT_EQ(Installieren(), kInstalliert) << fehler_.str();
  const plattform::TDesktopMenue desktop(menue_, kDeploxMenuenamen);
  const std::optional<fs::path> eintrag = desktop.Eintragsdatei("Lohn", "Lohn entfernen");
  ASSERT_TRUE(eintrag);
  EXPECT_THAT(DateiInhalt(*eintrag), HasSubstr("\nExec=/opt/deplox/bin/deplox --entfernen Lohn\n"));
  EXPECT_THAT(DateiInhalt(desktop.Menuedatei("Lohn")),
              HasSubstr("<Filename>" + eintrag->filename().string() + "</Filename>"));

  fs::remove_all(menue_.anwendungen);
  fs::remove_all(Orte().Protokolle);
  fs::remove_all(c_ / "LOHN");
  Skript(std::string(kSkript).replace(kSkript.find("Groupname=Lohn"), 14, "Groupname="));
  EXPECT_EQ(Installieren(), kNichtInstalliert) << "the program manager refuses a group without a name";
  EXPECT_TRUE(!fs::exists(menue_.anwendungen) || fs::is_empty(menue_.anwendungen));
  const std::optional<TInstallationsprotokoll> p = ProtokollDateiLesen(Orte().Protokolle / "_.ini");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->Menuedateien.empty());
}

}  // namespace
}  // namespace deplox::test
