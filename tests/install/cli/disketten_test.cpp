// The disk set that the build makes installs SALRIX without a window: the program, its readme
// and the samples land where the script says, the desktop menu gets the group with both items,
// and the installed salrix computes a pay slip from its new folder and writes both printouts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Lesen(const fs::path& p) { return testhilfe::DateiLesen(p.string()); }

// desktop-file-validate's verdict: its output, empty when the file is clean.
std::string Pruefbericht(const fs::path& datei) {
  const testhilfe::TLauf lauf = testhilfe::Ausfuehren("/usr/bin/desktop-file-validate", {datei.string()});
  return lauf.Ausgabe + lauf.Fehler + (lauf.Rueckgabe == 0 ? "" : "exit " + std::to_string(lauf.Rueckgabe));
}

class Disketten : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path t = ordner_.Pfad();
    // The disks as the build made them; the drive is a link that is turned to the next disk.
    fs::copy(DISKETTEN_ORDNER "/DISK1", t / "DISK1", fs::copy_options::recursive);
    fs::copy(DISKETTEN_ORDNER "/DISK2", t / "DISK2", fs::copy_options::recursive);
    fs::create_directory_symlink("DISK1", t / "LAUFWERK");
    fs::create_directories(t / "c");
  }

  testhilfe::TLauf Installieren() {
    const fs::path t = ordner_.Pfad();
    testhilfe::TLaufArt art;
    art.Umgebung = {"DEPLOX_LAUFWERKE=A=" + (t / "LAUFWERK").string() + ";C=" + (t / "c").string(),
                    "XDG_DATA_HOME=" + (t / "daten").string(), "XDG_CONFIG_HOME=" + (t / "konfig").string(),
                    "HOME=" + t.string(), "DEPLOX_WINDOWS_VERSION"};
    std::size_t gesehen = 0;
    art.Antworten = [&, t](const std::string& fehler) {
      static const std::string kBitte = "Bitte legen Sie Diskette Nr. 2 ein und die Eingabetaste drücken: ";
      const std::size_t p = fehler.find(kBitte, gesehen);
      if (p == std::string::npos) return std::string();
      gesehen = p + kBitte.size();
      fs::remove(t / "LAUFWERK");
      fs::create_directory_symlink("DISK2", t / "LAUFWERK");
      return std::string("\n");
    };
    return testhilfe::Ausfuehren(DEPLOX_PROGRAMM, {"--unbeaufsichtigt", "PATH=A:\\"}, "", art);
  }

  // deplox with the same folders, for the list and the removal.
  testhilfe::TLauf Deplox(const std::vector<std::string>& argumente) {
    const fs::path t = ordner_.Pfad();
    testhilfe::TLaufArt art;
    art.Umgebung = {"XDG_DATA_HOME=" + (t / "daten").string(), "XDG_CONFIG_HOME=" + (t / "konfig").string(),
                    "HOME=" + t.string(), "DISPLAY", "WAYLAND_DISPLAY"};
    return testhilfe::Ausfuehren(DEPLOX_PROGRAMM, argumente, "", art);
  }

  testhilfe::TTempOrdner ordner_;
};

TEST_F(Disketten, InstallierenMenueUndDasInstallierteSalrix) {
  const testhilfe::TLauf lauf = Installieren();
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  EXPECT_THAT(lauf.Ausgabe, HasSubstr("Kopiere Datei salrix nach C:\\SALRIX\n"));
  EXPECT_THAT(lauf.Ausgabe, HasSubstr("Entpacke Archivdatei BEISPIEL.ARC nach: C:\\SALRIX\\DATEN\n"));

  const fs::path programm = ordner_.Pfad() / "c" / "SALRIX";
  for (const char* datei : {"salrix", "salrix-fenster.so", "salrix-kurve.so", "qt-drucker.so", "salrix.svg",
                            "LIESMICH.TXT", "DATEN/SALRIX.INI", "DATEN/BEISPIEL.CSV"})
    EXPECT_TRUE(fs::is_regular_file(programm / datei)) << datei;
  for (const char* fremd : {"INSTALL.INI", "WILLKOMM.TXT", "DISKETTE.2", "BEISPIEL.ARC", "DATEN/DISKETTE.2"})
    EXPECT_FALSE(fs::exists(programm / fremd)) << fremd;
  EXPECT_EQ(Lesen(programm / "LIESMICH.TXT"), Lesen(ordner_.Pfad() / "DISK1" / "LIESMICH.TXT"));

  // The group with both items, each file clean by the desktop's own checker.
  const fs::path daten = ordner_.Pfad() / "daten";
  const fs::path eintrag = daten / "applications" / "deplox-SALRIX-SALRIX_Nettolohnrechner.desktop";
  const fs::path liesmich = daten / "applications" / "deplox-SALRIX-Liesmich.desktop";
  const fs::path gruppe = daten / "desktop-directories" / "deplox-SALRIX.directory";
  for (const fs::path& datei : {eintrag, liesmich, gruppe}) EXPECT_EQ(Pruefbericht(datei), "") << datei;
  EXPECT_THAT(Lesen(eintrag), HasSubstr("\nName=SALRIX Nettolohnrechner\nExec=" + (programm / "salrix").string() +
                                        "\nPath=" + programm.string() + "\n"));
  EXPECT_THAT(Lesen(liesmich), HasSubstr("\nExec=xdg-open " + (programm / "LIESMICH.TXT").string() + "\n"));
  // The program's item shows the icon the disk set ships, the readme's the generic one of a document.
  EXPECT_THAT(Lesen(eintrag), HasSubstr("\nIcon=" + (programm / "salrix.svg").string() + "\n"));
  EXPECT_THAT(Lesen(liesmich), HasSubstr("\nIcon=text-x-generic\n"));
  const std::string menue = Lesen(ordner_.Pfad() / "konfig" / "menus" / "applications-merged" / "deplox-SALRIX.menu");
  EXPECT_THAT(menue, HasSubstr("<Filename>deplox-SALRIX-SALRIX_Nettolohnrechner.desktop</Filename>"));
  EXPECT_THAT(menue, HasSubstr("<Filename>deplox-SALRIX-Liesmich.desktop</Filename>"));

  // The installed program runs from its folder, as the menu item starts it, and so does the
  // sample batch in the data folder.
  testhilfe::TLaufArt imOrdner;
  const testhilfe::TLauf abrechnung = testhilfe::Ausfuehren(
      "/bin/sh", {"-c", "cd '" + programm.string() + "' && ./salrix abrechnung --steuerklasse 3 --brutto 5200"}, "",
      imOrdner);
  EXPECT_EQ(abrechnung.Rueckgabe, 0) << abrechnung.Fehler;
  EXPECT_THAT(abrechnung.Ausgabe, HasSubstr("Lohnsteuer"));
  EXPECT_THAT(abrechnung.Ausgabe, HasSubstr("5200.00"));
  const testhilfe::TLauf stapel = testhilfe::Ausfuehren(
      "/bin/sh", {"-c", "cd '" + (programm / "DATEN").string() + "' && ../salrix stapel BEISPIEL.CSV"}, "", imOrdner);
  EXPECT_EQ(stapel.Rueckgabe, 0) << stapel.Fehler;
  EXPECT_THAT(stapel.Ausgabe, HasSubstr("Erika Mustermann,3,2,5200,9,1997,Januar,"));

  // Both printouts as PDF files, through the window module that was installed beside it, and the
  // chart through its own.
  for (const char* befehl : {"abrechnung --brutto 5200", "tabelle --seiten 1", "kurve --bis 9000"}) {
    const fs::path pdf = ordner_.Pfad() / "ausdruck.pdf";
    const testhilfe::TLauf druck = testhilfe::Ausfuehren(
        "/bin/sh", {"-c", "cd '" + programm.string() + "' && ./salrix " + befehl + " --pdf '" + pdf.string() + "'"}, "",
        imOrdner);
    EXPECT_EQ(druck.Rueckgabe, 0) << befehl << ": " << druck.Fehler;
    EXPECT_EQ(Lesen(pdf).substr(0, 5), "%PDF-") << befehl;
    fs::remove(pdf);
  }
}

// Both disks' folders on one drive: the set installs without a question for the second disk.
TEST_F(Disketten, AusOrdnernOhneWechsel) {
  const fs::path t = ordner_.Pfad();
  testhilfe::TLaufArt art;
  art.Umgebung = {
      "DEPLOX_LAUFWERKE=A=" + (t / "DISK1").string() + "|" + (t / "DISK2").string() + ";C=" + (t / "c").string(),
      "XDG_DATA_HOME=" + (t / "daten").string(), "XDG_CONFIG_HOME=" + (t / "konfig").string(), "HOME=" + t.string(),
      "DEPLOX_WINDOWS_VERSION"};
  const testhilfe::TLauf lauf = testhilfe::Ausfuehren(DEPLOX_PROGRAMM, {"--unbeaufsichtigt", "PATH=A:\\"}, "", art);
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  EXPECT_THAT(lauf.Fehler, Not(HasSubstr("Diskette"))) << "no disk asked for, though no input would answer";
  EXPECT_TRUE(fs::is_regular_file(t / "c" / "SALRIX" / "DATEN" / "BEISPIEL.CSV")) << "the archive of disk 2";
  EXPECT_THAT(
      lauf.Ausgabe,
      HasSubstr("\nProgramm SALRIX Nettolohnrechner installiert: " + (t / "c" / "SALRIX" / "salrix").string() + "\n"));
}

// The set installed, listed, one installed file changed, and removed again: the changed file
// stays and is named, so do the folders that hold it; the rest, the menu and the record go.
TEST_F(Disketten, ListeUndEntfernen) {
  ASSERT_EQ(Installieren().Rueckgabe, 0);
  const fs::path programm = ordner_.Pfad() / "c" / "SALRIX";
  const testhilfe::TLauf liste = Deplox({"--liste"});
  EXPECT_EQ(liste.Rueckgabe, 0);
  EXPECT_THAT(liste.Ausgabe,
              ::testing::MatchesRegex("SALRIX\tSALRIX Nettolohnrechner\t[-0-9]+ [:0-9]+\t" + programm.string() + "\n"));

  // Every file and menu file the record names goes but the changed one.
  const std::string protokoll = Lesen(ordner_.Pfad() / "daten" / "deplox" / "installationen" / "SALRIX.ini");
  const auto anzahl = [&](const std::string& abschnitt) {
    std::size_t n = 0;
    for (std::size_t p = protokoll.find(abschnitt); p != std::string::npos; p = protokoll.find(abschnitt, p + 1)) ++n;
    return n;
  };
  const std::size_t entfernt = anzahl("\n[Datei]\n") + anzahl("\n[Menue]\n") - 1;
  EXPECT_GE(entfernt, 11u) << protokoll;

  std::ofstream(programm / "DATEN" / "SALRIX.INI", std::ios::app) << "[Eigenes]\r\nA=1\r\n";
  const testhilfe::TLauf lauf = Deplox({"--entfernen", "SALRIX", "--ja"});
  EXPECT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  EXPECT_EQ(lauf.Ausgabe, "Geändert, bleibt: C:\\SALRIX\\DATEN\\SALRIX.INI\n"
                          "Nicht leer, bleibt: C:\\SALRIX\\DATEN\n"
                          "Nicht leer, bleibt: C:\\SALRIX\n" +
                              std::to_string(entfernt) +
                              " Dateien entfernt, 1 geändert und behalten, 0 Ordner entfernt\n");
  EXPECT_EQ(lauf.Fehler, "");
  std::vector<std::string> uebrig;
  for (const auto& e : fs::recursive_directory_iterator(ordner_.Pfad() / "c")) uebrig.push_back(e.path().string());
  std::sort(uebrig.begin(), uebrig.end());
  EXPECT_EQ(uebrig, (std::vector<std::string>{programm.string(), (programm / "DATEN").string(),
                                              (programm / "DATEN" / "SALRIX.INI").string()}));
  for (const char* ordner : {"daten/applications", "daten/desktop-directories", "konfig/menus/applications-merged"})
    EXPECT_TRUE(fs::is_empty(ordner_.Pfad() / ordner)) << ordner;
  EXPECT_TRUE(fs::is_empty(ordner_.Pfad() / "daten" / "deplox" / "installationen"));
  EXPECT_EQ(Deplox({"--liste"}).Ausgabe, "");
}

}  // namespace
}  // namespace deplox::test
