/*
 * Checks how INSTALL.INI, the command line and SYSTEM.INI fill the options and the fields of the
 * window. A test writes a script with Skript, runs Lesen and then looks at O(), the window and the
 * recorded boxes. Tests with several cases clear zustand_ before each run, because the options
 * would otherwise carry over. Errors take two ways: a bad script or folder sets StartAbbrechen and
 * shows one box, while a SYSTEM.INI without a usable [boot] section ends the program through an
 * exception.
 */
#include "install/skript_lesen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "install/programm_ende.h"
#include "install/system_ini.h"
#include "platform/zeichensatz/cp1252.h"
#include "tests/install/installer_testhilfe.h"
#include "tests/platform/attrappen/meldungs_skript.h"
#include "tests/platform/umgebung.h"

namespace deplox::test {
namespace {

using plattform::TKnopf;
using plattform::TMeldungsart;
using L = std::vector<std::string>;

// boxen_ records the boxes of the whole test. Where each case must show exactly one box, the test
// sets up a recorder of its own inside the loop, so that its count begins at zero.
class SkriptLesenTest : public TInstallerTest {
 protected:
  testhilfe::TMeldungsSkript boxen_;
};

// The smallest script that is accepted. It ends inside [options] with a line end, so lines
// appended to it still belong to that section until they open another.
const char* const kMindestens = "[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\n";

TEST_F(SkriptLesenTest, NurProgrammUndTitelGibtDieVorgaben) {
  Skript(kMindestens);
  Lesen();
  EXPECT_FALSE(zustand_.StartAbbrechen);
  EXPECT_TRUE(boxen_.Meldungen().empty());
  const TInstallOptionen& o = O();
  EXPECT_EQ(o.ProgrammDatei, "SALRIX.EXE");
  EXPECT_EQ(o.ProgrammAnzeige, "Gehaltsrechner");
  EXPECT_EQ(o.Programmordner, "C:\\APPKIT");
  EXPECT_EQ(o.Gruppenname, "APPKIT");
  EXPECT_TRUE(o.ProgrammordnerWaehlbar);
  EXPECT_TRUE(o.DatenordnerWaehlbar);
  EXPECT_TRUE(o.DatenordnerRelativ);
  EXPECT_EQ(o.Datenordner, "");
  EXPECT_FALSE(o.LiesmichAnlegen);
  EXPECT_EQ(o.LiesmichTitel, "");
  EXPECT_TRUE(o.Diskettenkennungen.empty());
  EXPECT_TRUE(o.Archive.empty());
  EXPECT_TRUE(o.NichtKopieren.empty());
  EXPECT_FALSE(o.WindowsBeenden);
  EXPECT_FALSE(o.ArchivUeberschreiben);
  EXPECT_FALSE(o.AlteSymboleLoeschen);
  EXPECT_EQ(o.Arbeitsordner, "A:\\");
  EXPECT_EQ(o.Quellordner, "A:\\");
  // No PATH parameter was given, so no earlier folder had to be saved.
  EXPECT_EQ(o.StartOrdner, "");
  EXPECT_EQ(o.ShellName, "progman");
  EXPECT_EQ(fenster_.Edit1, "A:\\");
  EXPECT_EQ(fenster_.Edit2, "C:\\APPKIT");
  EXPECT_EQ(fenster_.OptionenGezeigt, 1);
  EXPECT_FALSE(fenster_.Edit3.has_value()) << "no data folder: the field stays hidden";
  EXPECT_TRUE(fenster_.Textdateien.empty());
}

// A switch is on only if the whole word matches, in any case: Select or Yes. So 'selected', 'y'
// and 'ja' count as off. A missing key and an empty one differ: without Datapathrelativ the value
// is true, but with nothing after the equals sign it is false.
TEST_F(SkriptLesenTest, JaNeinUndSelectWieGeschrieben) {
  struct Fall {
    const char* zeilen;
    bool programmWaehlbar, datenWaehlbar, relativ, ueberschreiben, beenden, loeschen;
  } const faelle[] = {
      {"Programpath=Select\r\nDatapath=SELECT\r\n", true, true, true, false, false, false},
      {"Programpath= fixed\r\nDatapath=no\r\n", false, false, true, false, false, false},
      {"Programpath=\r\nDatapath=selected\r\n", false, false, true, false, false, false},
      {"ArchiveOverwrite=Yes\r\nWindows beenden=YES\r\nDelete Old Icons=yes\r\n", true, true, true, true, true, true},
      {"ArchiveOverwrite=y\r\nDatapathrelativ=no\r\nWINDOWS BEENDEN=ja\r\n", true, true, false, false, false, false},
      {"datapathrelativ=\r\n", true, true, false, false, false, false},
  };
  for (const Fall& f : faelle) {
    Skript(std::string(kMindestens) + f.zeilen);
    // Starts from fresh options, so a key that this row leaves out shows its default and not the
    // value of the row before.
    zustand_ = {};
    Lesen();
    const TInstallOptionen& o = O();
    EXPECT_EQ(o.ProgrammordnerWaehlbar, f.programmWaehlbar) << f.zeilen;
    EXPECT_EQ(o.DatenordnerWaehlbar, f.datenWaehlbar) << f.zeilen;
    EXPECT_EQ(o.DatenordnerRelativ, f.relativ) << f.zeilen;
    EXPECT_EQ(o.ArchivUeberschreiben, f.ueberschreiben) << f.zeilen;
    EXPECT_EQ(o.WindowsBeenden, f.beenden) << f.zeilen;
    EXPECT_EQ(o.AlteSymboleLoeschen, f.loeschen) << f.zeilen;
  }
}

TEST_F(SkriptLesenTest, ArchivzeilenMitNamenUndZielwort) {
  Skript(std::string(kMindestens) + "[Archives]\r\n"
                                    "daten=prog\r\n"
                                    "HELP.PAK=DATA\r\n"
                                    "SETUP.ARC=\r\n"
                                    "DATEN.ARC = PROG\r\n"
                                    "a=b=c\r\n"
                                    "[NOCOPY]\r\n"
                                    "install.exe\r\n");
  Lesen();
  // Names are put in capitals and get .ARC if they have no extension, so 'daten' becomes DATEN.ARC
  // while HELP.PAK stays. Blanks before the equals sign remain part of the name, which makes the
  // fourth entry a different one from the first.
  EXPECT_EQ(O().Archive, (L{"DATEN.ARC", "HELP.PAK", "SETUP.ARC", "DATEN.ARC ", "A.ARC"}));
  // Runs parallel to Archive, one target for each archive, with an empty text where none is given.
  // The line is split at its first equals sign, so 'a=b=c' leaves B=C as the target.
  EXPECT_EQ(O().ArchivZiele, (L{"PROG", "DATA", "", " PROG", "B=C"}));
  // The archives are added to this list as well, after the entries of [NOCOPY], although that
  // section comes last in the script. This keeps an archive from being copied as an ordinary file.
  EXPECT_EQ(O().NichtKopieren, (L{"INSTALL.EXE", "DATEN.ARC", "HELP.PAK", "SETUP.ARC", "DATEN.ARC ", "A.ARC"}));
}

TEST_F(SkriptLesenTest, ListenabschnitteDesZeilenlesers) {
  // The text mixes CR LF, a lone LF and a lone CR, and its last line has no end at all; each of
  // these must still give a line of its own. [diskno] in small letters also checks that headers
  // are found in any case.
  const L zeilen = Zeilen("[options]\r\nx=1\r\n"
                          "[Diskno]\r\ndisk2.id\r\n\r\n  \r\nDISK3.ID\r\n"
                          "; kein Kommentar [\r\nverloren.txt\r\n"
                          "[PROGRAMFILES]\nsalrix.exe\rsalrix.hlp\n"
                          "[diskno]\r\ndisk4.id");
  struct Fall {
    const char* kopf;
    L eintraege;
  } const faelle[] = {
      // a line with "[" ends the section; blanks are an entry, empty lines are not; both headers count
      {"[Diskno]", {"DISK2.ID", "  ", "DISK3.ID", "DISK4.ID"}},
      {"[PROGRAMFILES]", {"SALRIX.EXE", "SALRIX.HLP"}},
      {"[NOCOPY]", {}},
      {"DISKNO", {"DISK2.ID", "  ", "DISK3.ID", "DISK4.ID"}},  // the header anywhere in the line
  };
  for (const Fall& f : faelle) {
    // The list starts with an entry to show that AbschnittLesen appends and does not clear what
    // the caller already has.
    L liste{"SCHON DA"};
    AbschnittLesen(zeilen, f.kopf, liste);
    L erwartet{"SCHON DA"};
    erwartet.insert(erwartet.end(), f.eintraege.begin(), f.eintraege.end());
    EXPECT_EQ(liste, erwartet) << f.kopf;
  }
  L leer;
  AbschnittLesen({}, "[Diskno]", leer);
  EXPECT_TRUE(leer.empty());
}

// The order is split at its blank, and the blank stays with the command. Without one the whole
// value is the command and the file stays empty, which still makes an item. An item needs both a
// title and a command, so rows three and four have none. The place is PRO if its key is missing,
// but stays empty when the section has no lines at all.
TEST_F(SkriptLesenTest, LiesmichMitUndOhneBlank) {
  struct Fall {
    const char* abschnitt;
    bool anlegen;
    const char *titel, *befehl, *datei, *ort;
  } const faelle[] = {
      {"[readme]\r\nreaddisplay=Liesmich\r\nreadorder=NOTEPAD.EXE LIESMICH.TXT\r\n", true, "Liesmich", "NOTEPAD.EXE ",
       "LIESMICH.TXT", "PRO"},
      {"[readme]\r\nreaddisplay=Liesmich\r\nreadorder=LIESMICH.TXT\r\nprogradirectory=Daten\r\n", true, "Liesmich",
       "LIESMICH.TXT", "", "DATEN"},
      {"[readme]\r\nreaddisplay=\r\nreadorder=NOTEPAD.EXE A.TXT\r\n", false, "", "NOTEPAD.EXE ", "A.TXT", "PRO"},
      {"[readme]\r\nreaddisplay=Liesmich\r\n", false, "Liesmich", "", "", "PRO"},
      {"[readme]\r\n", false, "", "", "", ""},
  };
  for (const Fall& f : faelle) {
    Skript(std::string(kMindestens) + f.abschnitt);
    zustand_ = {};
    Lesen();
    EXPECT_EQ(O().LiesmichAnlegen, f.anlegen) << f.abschnitt;
    EXPECT_EQ(O().LiesmichTitel, f.titel) << f.abschnitt;
    EXPECT_EQ(O().LiesmichBefehl, f.befehl) << f.abschnitt;
    EXPECT_EQ(O().LiesmichDatei, f.datei) << f.abschnitt;
    EXPECT_EQ(O().LiesmichOrt, f.ort) << f.abschnitt;
  }
}

TEST_F(SkriptLesenTest, LangeWerteWerdenGekuerzt) {
  // 3 + 117 gives 120 characters, 20 more than the folder may have.
  const std::string ordner = "C:\\" + std::string(117, 'O');
  Skript(std::string(kMindestens) + "Programdir=" + ordner + "\r\nGroupname=" + std::string(300, 'G') +
         "\r\n[database]\r\nPath=" + std::string(130, 'D') + "\r\n[readme]\r\nreaddisplay=" + std::string(90, 'T') +
         "\r\nreadorder=" + std::string(90, 'V') + " " + std::string(85, 'L') + "\r\n");
  Lesen();
  EXPECT_EQ(O().Programmordner, ordner.substr(0, 100));
  EXPECT_EQ(O().Gruppenname, std::string(255, 'G'));
  EXPECT_EQ(O().Datenordner, std::string(100, 'D'));
  EXPECT_EQ(O().LiesmichTitel, std::string(80, 'T'));
  // The order is split first and each part is cut to 80 afterwards. Cutting the whole value first
  // would leave 80 V and no file name. The blank stood at place 91 and is lost with the rest of
  // the command.
  EXPECT_EQ(O().LiesmichBefehl, std::string(80, 'V'));
  EXPECT_EQ(O().LiesmichDatei, std::string(80, 'L'));
  EXPECT_EQ(fenster_.Edit3, std::string(100, 'D')) << "the data field shows the folder and becomes visible";
}

TEST_F(SkriptLesenTest, TextdateiNebenDemSkript) {
  Skript(std::string(kMindestens) + "Textdatei=willkommen.txt\r\n");
  Lesen();
  // A bare file name is looked for in the folder of the script, and its spelling is kept, unlike
  // the names of the archives.
  EXPECT_EQ(fenster_.Textdateien, L{"A:\\willkommen.txt"});
}

TEST_F(SkriptLesenTest, JederSkriptfehlerInSeinerBox) {
  struct Fall {
    const char* skript;  // nullptr: no INSTALL.INI
    std::vector<std::string> argumente;
    std::string text;
    TKnopf knopf;
  } const faelle[] = {
      {kMindestens, {"PATH=C:\\FEHLT"}, "Kann Verzeichnis C:\\FEHLT nicht finden!", TKnopf::Abbrechen},
      {kMindestens, {"/path=Q:\\"}, "Kann Verzeichnis Q:\\ nicht finden!", TKnopf::Abbrechen},
      {nullptr, {}, "Fehler! Datei INSTALL.INI nicht gefunden!", TKnopf::Abbruch},
      {"", {}, "Fehler! Datei INSTALL.INI leer, oder [OPTIONS] nicht vorhanden!", TKnopf::Abbruch},
      {"[database]\r\nPath=D\r\n[options]\r\n",
       {},
       "Fehler! Datei INSTALL.INI leer, oder [OPTIONS] nicht vorhanden!",
       TKnopf::Abbruch},
      {"[options]\r\nProgramname=A\r\nProgramdisplay=B\r\n[Archives]\r\nSETUP.ARC\r\n",
       {},
       "Fehlerhafte Archiveoption in INSTALL.INI",
       TKnopf::Abbruch},
      {"[options]\r\nProgramname=A.EXE\r\n", {}, "Datei INSTALL.INI fehlerhaft!", TKnopf::Abbruch},
      {"[options]\r\nProgramdisplay=A\r\nProgramname=\r\n", {}, "Datei INSTALL.INI fehlerhaft!", TKnopf::Abbruch},
  };
  // The rows follow the order of the checks: folder, file, section, archive lines, required keys.
  // An [options] header with nothing below it is treated like a missing one, an archive line needs
  // an equals sign, and a program name that is present but empty is as bad as no title.
  for (const Fall& f : faelle) {
    // Removes the script of the row before; otherwise the case without INSTALL.INI would find that
    // one and read it.
    fs::remove(a_ / "INSTALL.INI");
    if (f.skript) Skript(f.skript);
    zustand_ = {};
    dos_.reset();
    testhilfe::TMeldungsSkript boxen;
    Lesen(f.argumente);
    EXPECT_TRUE(zustand_.StartAbbrechen) << f.text;
    // Exactly one box: reading stops at the first error and does not report what would follow from
    // it. The assertion also guards the access to entry 0 below.
    ASSERT_EQ(boxen.Meldungen().size(), 1u) << f.text;
    EXPECT_EQ(boxen.Meldungen()[0].text, f.text);
    EXPECT_EQ(boxen.Meldungen()[0].art, TMeldungsart::Fehler);
    EXPECT_EQ(boxen.Meldungen()[0].knoepfe, std::vector<TKnopf>{f.knopf}) << f.text;
    EXPECT_EQ(O().ShellName, "") << "nothing after the error is read";
  }
}

// The fields read before the error keep their values.
TEST_F(SkriptLesenTest, FelderVorDemFehlerBleiben) {
  // The error is the missing Programdisplay. It is noticed only after the list sections have been
  // read, so DISK2 is already in the options.
  Skript("[options]\r\nProgramdir=D:\\PROG\r\nProgramname=X.EXE\r\n[Diskno]\r\nDISK2\r\n");
  Lesen();
  EXPECT_TRUE(zustand_.StartAbbrechen);
  EXPECT_EQ(O().Programmordner, "D:\\PROG");
  EXPECT_EQ(O().Diskettenkennungen, L{"DISK2"});
  EXPECT_EQ(O().Quellordner, "") << "set only after the check";
}

TEST_F(SkriptLesenTest, PfadparameterWechselnDenOrdner) {
  DateiSchreiben(c_ / "Disk1" / "install.ini", kMindestens);
  fs::create_directories(c_ / "Anderer");
  // The parameters are worked through from left to right, and '--nix' is passed over. The first
  // changes to C:\Anderer, the second saves that folder and changes to C:\Disk1, so the last one
  // decides where the script is read. The results show the names as they are spelled on the disk,
  // not as they were typed.
  Lesen({"--nix", "PATH=C:\\ANDERER", "Path=c:\\disk1"});
  EXPECT_FALSE(zustand_.StartAbbrechen) << (boxen_.Meldungen().empty() ? "" : boxen_.Meldungen()[0].text);
  EXPECT_EQ(O().StartOrdner, "C:\\Anderer") << "each such parameter saves the folder before it";
  EXPECT_EQ(O().Arbeitsordner, "C:\\Disk1\\");
  EXPECT_EQ(O().Quellordner, "C:\\Disk1");

  // A host path in its DOS form.
  zustand_ = {};
  Lesen({"PATH=" + plattform::Utf8ZuCp1252((c_ / "Disk1").string(), plattform::TUngueltigesUtf8::Fehler)});
  EXPECT_FALSE(zustand_.StartAbbrechen);
  EXPECT_EQ(O().Quellordner, "C:\\Disk1");
  // Clearing zustand_ does not change the current folder. It is still C:\Disk1 from the run
  // before, so this is what the parameter saves.
  EXPECT_EQ(O().StartOrdner, "C:\\Disk1");

  // A host path that no drive reaches.
  zustand_ = {};
  Lesen({"PATH=/"});
  EXPECT_TRUE(zustand_.StartAbbrechen);
  EXPECT_EQ(boxen_.Meldungen().back().text, "Kann Verzeichnis / nicht finden!");
}

// The value is cut to 12 characters and the name is what stands before the point, with its case
// kept. 'progman.exe' has 11 and fits; the full path is cut to 'C:\WINDOWS\P'. Without a point the
// name is empty, as it is without the key, and neither case shows a box while reading.
TEST_F(SkriptLesenTest, ShellNameAusSystemIni) {
  Skript(kMindestens);
  struct Fall {
    const char* system;
    const char* shell;
  } const faelle[] = {
      {"[boot]\r\nshell=progman.exe\r\n", "progman"},       {"[Boot]\r\nSHELL=ProgMan.Exe\r\n", "ProgMan"},
      {"[boot]\r\nshell=C:\\WINDOWS\\PROGMAN.EXE\r\n", ""},  // cut to 12 characters: no point left
      {"[boot]\r\nsystem.drv=system.drv\r\n", ""},          {"[boot]\r\nshell=\r\n", ""},
  };
  for (const Fall& f : faelle) {
    zustand_ = {};
    Lesen({}, f.system);
    EXPECT_EQ(O().ShellName, f.shell) << f.system;
  }
  EXPECT_TRUE(boxen_.Meldungen().empty());
}

TEST_F(SkriptLesenTest, OhneBootEndetDasProgramm) {
  Skript(kMindestens);
  // The second text has a [boot] header but no line under it, and that counts as no section. The
  // shell line under [386Enh] must not be taken instead.
  for (const char* system : {"", "[boot]\r\n[386Enh]\r\nshell=progman.exe\r\n"}) {
    // Stands outside the try block, so the recorder survives the exception and the box can still
    // be checked after it.
    testhilfe::TMeldungsSkript boxen;
    try {
      Lesen({}, system);
      FAIL() << "the program goes on";
    } catch (const EProgrammEnde& ende) {
      EXPECT_EQ(ende.Rueckgabewert, 1);
    }
    ASSERT_EQ(boxen.Meldungen().size(), 1u);
    EXPECT_EQ(boxen.Meldungen()[0].text, "Fehler! Programmanager nicht gefunden!");
    EXPECT_EQ(boxen.Meldungen()[0].art, TMeldungsart::Fehler);
    EXPECT_EQ(boxen.Meldungen()[0].knoepfe, std::vector<TKnopf>{TKnopf::Abbruch});
  }
}

TEST_F(SkriptLesenTest, SystemIniEigeneVorInstallierterVorEingebauter) {
  // Points the user's configuration to a folder of the test, so that a SYSTEM.INI on the machine
  // cannot change the result.
  const testhilfe::TUmgebung xdg("XDG_CONFIG_HOME", (ordner_.Pfad() / "konfig").string());
  const fs::path programm = ordner_.Pfad() / "prefix" / "bin" / "deplox";
  // The files are written from the weakest place to the strongest, with a check after each, so
  // every step shows that the new one wins over those before it. At this point neither exists. The
  // default is empty, so the name must come from the built-in text.
  EXPECT_EQ(SystemIniOeffnen(programm).TextLesen("boot", "shell", ""), "progman.exe") << "built in";
  EXPECT_EQ(std::string(kSystemIniText), DateiInhalt(fs::path(QUELLORDNER) / "install" / "SYSTEM.INI"))
      << "the same text as the installed file";

  // The installed file is found from the path of the program: from prefix/bin/deplox to
  // prefix/share/deplox. The program itself is not created here, so the path alone is enough.
  DateiSchreiben(ordner_.Pfad() / "prefix" / "share" / "deplox" / "SYSTEM.INI", "[boot]\nshell=installiert.exe\n");
  EXPECT_EQ(SystemIniOeffnen(programm).TextLesen("boot", "shell", ""), "installiert.exe");

  DateiSchreiben(ordner_.Pfad() / "konfig" / "deplox" / "SYSTEM.INI", "[boot]\nshell=eigene.exe\n");
  EXPECT_EQ(SystemIniOeffnen(programm).TextLesen("boot", "shell", ""), "eigene.exe");
}

}  // namespace
}  // namespace deplox::test
