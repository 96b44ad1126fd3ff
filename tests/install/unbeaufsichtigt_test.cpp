/*
 * Runs the installer without a window on temporary host folders standing for drives A: and C:,
 * then checks its return value, its two output streams and the files it leaves behind. A test
 * writes a script and disk files into a_, passes the command line's choices in a TUnbeaufsichtigt,
 * and reads the results below c_. Drives and streams belong to the fixture, so a later run in the
 * same test meets what an earlier one installed, and several checks depend on that order. The last
 * test stands apart and settles where the drive mapping comes from.
 */
#include "install/unbeaufsichtigt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "install/laufwerke_einrichten.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/zeichensatz/cp1252.h"
#include "tests/install/arc/kodierer.h"
#include "tests/install/installer_testhilfe.h"
#include "tests/platform/umgebung.h"

namespace deplox::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The [NOCOPY] list keeps INSTALL.INI itself off the target. The text ends inside that section, so
// whatever a test appends has to begin with a section header of its own; a bare key would land in
// the list.
const std::string kSkript =
    "[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\nProgramdir=C:\\APPKIT\r\n"
    "[NOCOPY]\r\nINSTALL.INI\r\n";

class Unbeaufsichtigt : public TInstallerTest {
 protected:
  // Both streams are emptied before the run, so expectations after a call see that call's output
  // alone. eingabe plays standard input; with the default empty text the first read already meets
  // its end. EAufruf passes through to the caller, which tells a refused command line from a run
  // that returns a code.
  int Installieren(const TUnbeaufsichtigt& aufruf, const std::string& eingabe = "",
                   const std::string& systemIni = kSystemIni) {
    std::istringstream ein(eingabe);
    aus_.str("");
    fehler_.str("");
    return UnbeaufsichtigtInstallieren(aufruf, Dos(), plattform::TIniDatei::AusText("SYSTEM.INI", systemIni), Orte(),
                                       ein, aus_, fehler_);
  }
  std::ostringstream aus_;
  std::ostringstream fehler_;
};

// Three runs over one target: the first creates the folder and copies, the second finds the file
// there and keeps it, the third has Ueberschreiben set and replaces it. All three return
// kInstalliert, so keeping a file is no failure.
TEST_F(Unbeaufsichtigt, InstalliertUndBehaeltBeimZweitenMal) {
  Skript(kSkript);
  DateiSchreiben(a_ / "SALRIX.EXE", "programm");
  EXPECT_EQ(Installieren({}), kInstalliert);
  // One line per progress text, then where the folder lies and which program was installed.
  EXPECT_EQ(aus_.str(), "Kopiere Datei SALRIX.EXE nach C:\\APPKIT\nC:\\APPKIT = " + (c_ / "APPKIT").string() +
                            "\nProgramm Gehaltsrechner installiert: " + (c_ / "APPKIT" / "SALRIX.EXE").string() + "\n");
  // Questions go to the error stream together with the answer the run gave itself: OK for making
  // the folder, Nein for overwriting below.
  EXPECT_EQ(fehler_.str(), "Zielverzeichnis existiert nocht nicht! Anlegen? OK\n");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "SALRIX.EXE"), "programm");

  DateiSchreiben(c_ / "APPKIT" / "SALRIX.EXE", "vom Benutzer");
  EXPECT_EQ(Installieren({}), kInstalliert);
  EXPECT_EQ(fehler_.str(), "Datei C:\\APPKIT\\SALRIX.EXE überschreiben? Nein\n");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "SALRIX.EXE"), "vom Benutzer");

  TUnbeaufsichtigt ueberschreiben;
  ueberschreiben.Ueberschreiben = true;
  EXPECT_EQ(Installieren(ueberschreiben), kInstalliert);
  EXPECT_EQ(fehler_.str(), "");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "SALRIX.EXE"), "programm");
}

TEST_F(Unbeaufsichtigt, OrdnerDerBefehlszeileWoDasSkriptSieFreigibt) {
  // SALRIX.EXE stands under [PROGRAMFILES] and goes to the program folder; BEISPIEL.DAT isn't
  // listed there and goes to the data folder.
  Skript(kSkript + "[database]\r\nPath=DATEN\r\n[PROGRAMFILES]\r\nSALRIX.EXE\r\n");
  DateiSchreiben(a_ / "SALRIX.EXE", "p");
  DateiSchreiben(a_ / "BEISPIEL.DAT", "d");
  TUnbeaufsichtigt aufruf;
  // Ziel is handed over in CP1252, so the host path is converted from UTF-8 first.
  aufruf.Ziel = plattform::Utf8ZuCp1252((c_ / "Mein Programm").string(), plattform::TUngueltigesUtf8::Fehler);
  aufruf.Daten = "Beispiele";
  EXPECT_EQ(Installieren(aufruf), kInstalliert) << fehler_.str();
  EXPECT_EQ(DateiInhalt(c_ / "Mein Programm" / "SALRIX.EXE"), "p") << "a host path in its DOS form";
  EXPECT_EQ(DateiInhalt(c_ / "Mein Programm" / "Beispiele" / "BEISPIEL.DAT"), "d");

  // Programpath=fixed takes the choice of folder away from the command line. No Programdir is
  // given here, and the refusal names C:\APPKIT as the folder in force.
  Skript("[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\nProgrampath=fixed\r\n");
  TUnbeaufsichtigt ziel;
  ziel.Ziel = "C:\\ANDERS";
  try {
    Installieren(ziel);
    FAIL() << "a fixed folder was changed";
  } catch (const plattform::EAufruf& f) {
    EXPECT_STREQ(f.what(), "--ziel: das Installationsskript legt das Zielverzeichnis fest (C:\\APPKIT)");
  }
  TUnbeaufsichtigt daten;
  daten.Daten = "X";
  EXPECT_THROW(Installieren(daten), plattform::EAufruf) << "the script has no data folder";
  EXPECT_FALSE(fs::exists(c_ / "ANDERS"));
}

// The menu items of hostile and awkward scripts, each a one-disk set installed to the end: a
// program folder with blanks starts the program from its item; no title adds an item of its
// own; two titles that make one file name keep both items.
TEST_F(Unbeaufsichtigt, MenueeintraegeWieDasSkriptSieMeint) {
  const auto skript = [](const std::string& anzeige, const std::string& liesmich) {
    return "[options]\r\nProgramname=salrix\r\nProgramdisplay=" + anzeige +
           "\r\nProgramdir=C:\\SALRIX\r\nGroupname=SALRIX\r\n"
           "[readme]\r\nreaddisplay=" +
           liesmich + "\r\nreadorder=NOTEPAD.EXE LIESMICH.TXT\r\n[NOCOPY]\r\nINSTALL.INI\r\n";
  };
  // With ziel at nullopt the script's C:\SALRIX applies. In the third case "Lohn/Gehalt" and "Lohn
  // Gehalt" are distinct titles that would share a file name, and both must survive.
  const struct {
    std::string skript;
    std::optional<std::string> ziel;
    std::string ordner;              // where the program lies below C:
    std::vector<std::string> titel;  // the items' names, in the order of their files
  } faelle[] = {
      {skript("Lohnrechner", "Liesmich"),
       "C:\\Lohn Programme\\SALRIX",
       "Lohn Programme/SALRIX",
       {"Liesmich", "Lohnrechner"}},
      {skript("Lohnrechner)][AddItem(Z:\\usr\\bin\\touch Z:\\tmp\\PWNED,Hilfe", "Liesmich"),
       std::nullopt,
       "SALRIX",
       {"Liesmich", "Lohnrechner)][AddItem(Z:\\usr\\bin\\touch Z:\\tmp\\PWNED,Hilfe"}},
      {skript("Lohn/Gehalt", "Lohn Gehalt"), std::nullopt, "SALRIX", {"Lohn Gehalt", "Lohn/Gehalt"}},
      {skript("Lohn, Gehalt", "Liesmich"), std::nullopt, "SALRIX", {"Liesmich", "Lohn, Gehalt"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.skript);
    fs::remove_all(ordner_.Pfad() / "daten");
    fs::remove_all(ordner_.Pfad() / "konfig");
    fs::remove_all(c_);
    fs::create_directories(c_);
    Skript(f.skript);
    DateiSchreiben(a_ / "salrix", "#!/bin/sh\n");
    fs::permissions(a_ / "salrix", fs::perms::owner_all);
    DateiSchreiben(a_ / "LIESMICH.TXT", "Hallo");
    TUnbeaufsichtigt aufruf;
    aufruf.Ziel = f.ziel;
    EXPECT_EQ(Installieren(aufruf), kInstalliert) << fehler_.str();

    std::vector<std::string> titel;
    std::string programmeintrag;
    std::vector<fs::path> dateien;
    for (const auto& e : fs::directory_iterator(menue_.anwendungen)) dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    for (const fs::path& datei : dateien) {
      const std::string inhalt = DateiInhalt(datei);
      // The leading newline ties the match to the start of a line, so a key that merely ends in
      // Name= isn't taken; 6 skips that newline and the five characters of Name=.
      const std::size_t name = inhalt.find("\nName=") + 6;
      titel.push_back(inhalt.substr(name, inhalt.find('\n', name) - name));
      // Beside the script's items DEPLOX's own, which removes the installation.
      if (inhalt.find("xdg-open") == std::string::npos && inhalt.find(" --entfernen ") == std::string::npos)
        programmeintrag = inhalt;
      // The second search starts at exec + 1 because exec itself points at a newline. The check is
      // limited to the Exec line, since the word touch may rightly appear in the title of the
      // second case.
      const std::size_t exec = inhalt.find("\nExec=");
      EXPECT_EQ(inhalt.substr(exec, inhalt.find('\n', exec + 1) - exec).find("touch"), std::string::npos) << inhalt;
    }
    // erwartet isn't sorted, so the titles in the table must already be in ascending byte order: a
    // space (0x20) comes before a slash (0x2F), which puts "Lohn Gehalt" ahead of "Lohn/Gehalt".
    // "SALRIX entfernen" can be appended last because S follows L.
    std::sort(titel.begin(), titel.end());
    std::vector<std::string> erwartet;
    for (const std::string& t : f.titel) erwartet.push_back(plattform::DesktopWert(t));
    erwartet.push_back("SALRIX entfernen");
    EXPECT_EQ(titel, erwartet);
    const fs::path programmordner = c_ / f.ordner;
    EXPECT_NE(programmeintrag.find("\nExec=" + plattform::ExecZeile({(programmordner / "salrix").string()}) + "\n"),
              std::string::npos)
        << programmeintrag;
    EXPECT_NE(programmeintrag.find("\nPath=" + programmordner.string() + "\n"), std::string::npos) << programmeintrag;
  }
}

// The folders of the command line are taken as they were meant or refused before anything is
// done (exit code 2): not relative to whatever folder is current, never cut, never a drive's
// root unless --hauptverzeichnis says so.
TEST_F(Unbeaufsichtigt, OrdnerDerBefehlszeileWerdenGeprueft) {
  const auto skript = [](const std::string& optionen, const std::string& daten) {
    return "[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\n" + optionen +
           "[database]\r\nPath=" + daten + "\r\n[PROGRAMFILES]\r\nSALRIX.EXE\r\n";
  };
  // Two ways to place the data: below the program folder as DATEN, or with Datapathrelativ=no at a
  // full path of its own. This decides what --daten may contain: a folder name for relativ, a full
  // path for eigenes.
  const std::string relativ = skript("Programdir=C:\\APPKIT\r\n", "DATEN");
  const std::string eigenes = skript("Programdir=C:\\APPKIT\r\nDatapathrelativ=no\r\n", "C:\\DATEN");
  const std::string hundert = "C:\\" + std::string(97, 'L');
  const std::string nichtVollstaendig =
      " ist kein vollständiger Pfad; erwartet wird ein Laufwerk mit Pfad (C:\\SALRIX) oder ein Pfad des Systems, der "
      "mit / beginnt";
  const std::string nurMit =
      " das Hauptverzeichnis eines Laufwerks; dorthin installiert deplox nur mit --hauptverzeichnis";
  // clang-format off
  const struct {
    std::string skript;
    // nullopt means the option wasn't given, which differs from an empty text: --ziel with "" is
    // refused.
    std::optional<std::string> ziel, daten;
    bool hauptverzeichnis;
    std::string fehler;  // empty: installed
    fs::path programm, beispiel;  // where the files land, below C:
  } faelle[] = {
      {relativ, "relativ\\X", {}, false, "--ziel: relativ\\X" + nichtVollstaendig, {}, {}},
      {relativ, "\\\\server\\share", {}, false, "--ziel: \\\\server\\share" + nichtVollstaendig, {}, {}},
      {relativ, "C:relativ", {}, false, "--ziel: C:relativ" + nichtVollstaendig, {}, {}},
      {relativ, "\\SALRIX", {}, false, "--ziel: \\SALRIX" + nichtVollstaendig, {}, {}},
      {relativ, "", {}, false, "--ziel: " + nichtVollstaendig, {}, {}},
      {relativ, hundert + "L", {}, false, "--ziel: der Pfad ist 101 Zeichen lang, möglich sind höchstens 100: " + hundert + "L",
       {}, {}},
      {relativ, hundert + "\\", {}, false, "--ziel: der Pfad ist 106 Zeichen lang, möglich sind höchstens 100: " + hundert + "\\DATEN",
       {}, {}},
      {eigenes, hundert + "\\", {}, false, "", fs::path(std::string(97, 'L')), "DATEN"},
      {relativ, "C:\\", {}, false, "--ziel: C:\\ ist" + nurMit, {}, {}},
      {relativ, "C:", {}, false, "--ziel: C:" + nichtVollstaendig, {}, {}},
      {relativ, "C:\\SALRIX\\..", {}, false, "--ziel: C:\\SALRIX\\.. ist" + nurMit, {}, {}},
      {relativ, "C:\\", {}, true, "", "", "DATEN"},
      {skript("Programdir=C:\\\r\n", "DATEN"), {}, {}, false, "Das Installationsskript installiert in C:\\, das ist" + nurMit, {}, {}},
      {relativ, "C:\\APP", "D:\\DATEN", false,
       "--daten: das Datenverzeichnis liegt nach dem Installationsskript unterhalb des Programmverzeichnisses "
       "(Datapathrelativ=yes); erwartet wird ein Ordnername wie DATEN, kein Pfad mit Laufwerk: D:\\DATEN",
       {}, {}},
      {relativ, hundert.substr(0, 95), "DATEN", false,
       "--daten: der Pfad ist 101 Zeichen lang, möglich sind höchstens 100: " + hundert.substr(0, 95) + "\\DATEN", {}, {}},
      {relativ, "C:\\APP", "BEISPIELE", false, "", "APP", "APP/BEISPIELE"},
      {eigenes, {}, "DATEN", false, "--daten: DATEN" + nichtVollstaendig, {}, {}},
      {eigenes, {}, "C:\\EIGENE DATEN", false, "", "APPKIT", "EIGENE DATEN"},
  };
  // clang-format on
  DateiSchreiben(a_ / "SALRIX.EXE", "p");
  DateiSchreiben(a_ / "BEISPIEL.DAT", "d");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ziel.value_or("-") + " " + f.daten.value_or("-"));
    fs::remove_all(c_);
    fs::create_directories(c_);
    dos_.reset();  // each run as a new start, with the current folders of its own
    Skript(f.skript);
    TUnbeaufsichtigt aufruf;
    aufruf.Ziel = f.ziel;
    aufruf.Daten = f.daten;
    aufruf.Hauptverzeichnis = f.hauptverzeichnis;
    if (!f.fehler.empty()) {
      try {
        Installieren(aufruf);
        ADD_FAILURE() << "installed";
      } catch (const plattform::EAufruf& fehler) {
        EXPECT_EQ(fehler.what(), f.fehler);
      }
      EXPECT_TRUE(fs::is_empty(c_)) << "nothing was made";
      continue;
    }
    EXPECT_EQ(Installieren(aufruf), kInstalliert) << fehler_.str();
    EXPECT_EQ(DateiInhalt(c_ / f.programm / "SALRIX.EXE"), "p");
    EXPECT_EQ(DateiInhalt(c_ / f.beispiel / "BEISPIEL.DAT"), "d");
    const std::string ordner = (c_ / f.programm).lexically_normal().string();
    // Joining c_ with an empty path would add a trailing separator that the output doesn't have,
    // hence c_ itself for the root.
    EXPECT_THAT(aus_.str(), HasSubstr(" = " + (f.programm.empty() ? c_.string() : ordner) + "\n"))
        << "where the program folder lies";
    if (f.hauptverzeichnis) {
      EXPECT_THAT(aus_.str(), HasSubstr("\nC:\\ = " + c_.string() + "\n"));
    }
  }
}

TEST_F(Unbeaufsichtigt, ZweiteDisketteAmTerminal) {
  Skript(kSkript + "[Diskno]\r\nDISK2.ID\r\n");
  DateiSchreiben(a_ / "EINS.TXT", "1");
  DateiSchreiben(a_ / "DISK2.ID", "");  // already in: one Enter is enough
  EXPECT_EQ(Installieren({}, "\n"), kInstalliert);
  EXPECT_THAT(fehler_.str(), HasSubstr("Bitte legen Sie Diskette Nr. 2 ein und die Eingabetaste drücken: "));

  fs::remove(a_ / "DISK2.ID");
  // Each Enter leads to a fresh look for DISK2.ID. Two of them give two failed looks, and the
  // third request finds no more input, which ends the run instead of asking forever.
  EXPECT_EQ(Installieren({}, "\n\n"), kNichtInstalliert) << "input ends after two tries";
  const std::string f = fehler_.str();
  EXPECT_THAT(f, HasSubstr("Keine gültige Diskette oder falsches Verzeichnis\n"));
  std::size_t bitten = 0;
  for (std::size_t p = f.find("Bitte legen"); p != std::string::npos; p = f.find("Bitte legen", p + 1)) ++bitten;
  EXPECT_EQ(bitten, 3u) << "the third request meets the end of the input and the run stops";
}

// The steps share one set of drives, so files from an earlier step are still there in a later one;
// the read error below relies on a copy of SALRIX.EXE that is already on C:.
TEST_F(Unbeaufsichtigt, Rueckgabewerte) {
  DateiSchreiben(a_ / "SALRIX.EXE", "p");
  Skript("[options]\r\nProgramname=SALRIX.EXE\r\n");
  EXPECT_EQ(Installieren({}), kSkriptfehler);
  EXPECT_EQ(fehler_.str(), "Datei INSTALL.INI fehlerhaft!\n");

  Skript(kSkript);
  EXPECT_EQ(Installieren({}, "", "[386Enh]\r\n"), kNichtInstalliert) << "SYSTEM.INI without boot: exit code 1";
  EXPECT_EQ(fehler_.str(), "Fehler! Programmanager nicht gefunden!\n");

  TUnbeaufsichtigt falsch;
  falsch.Pfade = {"PATH=A:\\FEHLT"};
  EXPECT_EQ(Installieren(falsch), kSkriptfehler);
  EXPECT_EQ(fehler_.str(), "Kann Verzeichnis A:\\FEHLT nicht finden!\n");

  // An archive that reports: the warning on standard error and exit code 1.
  const TBytes kein = Bytes("kein Archiv");
  DateiSchreiben(a_ / "SETUP.ARC", std::string(kein.begin(), kein.end()));
  Skript(kSkript + "[Archives]\r\nSETUP=PROG\r\n");
  EXPECT_EQ(Installieren({}), kNichtInstalliert);
  EXPECT_THAT(fehler_.str(), HasSubstr("Beim Entpacken der Archive wurden Fehler gemeldet:\n\nSETUP.ARC:\n"));
  EXPECT_THAT(aus_.str(), HasSubstr("Entpacke Archivdatei SETUP.ARC nach: C:\\APPKIT\n"));
  EXPECT_THAT(aus_.str(), HasSubstr("\nC:\\APPKIT = " + (c_ / "APPKIT").string() + "\n"));
  EXPECT_THAT(aus_.str(), Not(HasSubstr("installiert"))) << "no success line after a failure";

  // A file error of the system ends the run in the exception box: a disk that cannot be read,
  fs::remove(a_ / "SETUP.ARC");
  Skript(kSkript);
  // Without overwriting, the copy on C: would be kept and the faulty file never read.
  TUnbeaufsichtigt ueberschreiben;
  ueberschreiben.Ueberschreiben = true;
  TStoerDateisystem stoer(laufwerke_);
  stoer.OrdnerWechseln("A:\\");
  stoer.LesefehlerBei = "SALRIX.EXE";
  {
    // Installieren passes Dos(), so the call is written out here to hand in the faulty file
    // system, along with the emptying of the streams.
    std::istringstream ein;
    aus_.str("");
    fehler_.str("");
    EXPECT_EQ(
        UnbeaufsichtigtInstallieren(ueberschreiben, stoer, plattform::TIniDatei::AusText("SYSTEM.INI", kSystemIni),
                                    Orte(), ein, aus_, fehler_),
        kNichtInstalliert);
  }
  EXPECT_EQ(fehler_.str(), "Datei kann nicht gelesen werden: SALRIX.EXE (Ein-/Ausgabefehler des Datenträgers)\n");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "SALRIX.EXE"), "p") << "the installed file stays as it was";
  // a folder that cannot be made.
  Skript(kSkript);
  fs::remove_all(c_ / "APPKIT");
  // A plain file with the folder's name blocks its creation, whatever rights the user has.
  DateiSchreiben(c_ / "APPKIT", "eine Datei, kein Ordner");
  EXPECT_EQ(Installieren({}), kNichtInstalliert);
  EXPECT_THAT(fehler_.str(), HasSubstr("Verzeichnis kann nicht angelegt werden: C:\\APPKIT ("));
}

// Drive letters are settled one by one: DEPLOX_LAUFWERKE wins over LAUFWERKE.INI, which wins over
// the defaults, C: below XDG_DATA_HOME and Z: at the root of the host.
TEST(DeploxLaufwerke, UmgebungVorLaufwerkeIniVorVorgaben) {
  testhilfe::TTempOrdner ordner;
  const fs::path daten = ordner.Pfad() / "daten";
  const fs::path konfig = ordner.Pfad() / "konfig";
  const testhilfe::TUmgebung xdgDaten("XDG_DATA_HOME", daten.string());
  const testhilfe::TUmgebung xdgKonfig("XDG_CONFIG_HOME", konfig.string());
  {
    const testhilfe::TUmgebung ohne("DEPLOX_LAUFWERKE", std::nullopt);
    const plattform::TLaufwerke l = DeploxLaufwerke();
    // Has to stand before the first Ordner('C'), because that call creates the folder.
    EXPECT_FALSE(fs::exists(daten)) << "C: is made when first used";
    EXPECT_EQ(l.Ordner('C'), daten / "deplox" / "c");
    EXPECT_TRUE(fs::is_directory(daten / "deplox" / "c"));
    EXPECT_EQ(l.Ordner('Z'), fs::path("/"));
    EXPECT_FALSE(l.Belegt('D'));
  }
  DateiSchreiben(konfig / "deplox" / "LAUFWERKE.INI", "[Laufwerke]\nC=/ini/c\nD=/ini/d\nE=/ini/e\n");
  // C is set in both places and takes the variable's value; D appears in the file alone and is
  // kept; E= with nothing after it removes the drive the file had assigned.
  const testhilfe::TUmgebung umgebung("DEPLOX_LAUFWERKE", "C=/umgebung/c;E=");
  const plattform::TLaufwerke l = DeploxLaufwerke();
  EXPECT_EQ(l.Ordner('C'), fs::path("/umgebung/c"));
  EXPECT_EQ(l.Ordner('D'), fs::path("/ini/d"));
  EXPECT_FALSE(l.Belegt('E'));
  EXPECT_EQ(l.Ordner('Z'), fs::path("/"));
}

}  // namespace
}  // namespace deplox::test
