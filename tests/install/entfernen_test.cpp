#include "install/entfernen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/install/installer_testhilfe.h"

namespace deplox::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An installation as a record names it: C:\PROG with DATEN below it, both created, two files in
// each, the group's submenu with one item, on a drive of the test's own.
class Entfernen : public TInstallerTest {
 protected:
  void SetUp() override {
    prog_ = c_ / "PROG";
    p_.Gruppe = "Lohn";
    p_.Installationen.push_back({"prog",
                                 "Lohnprogramm",
                                 "2026-12-20 14:03:22",
                                 {"A:\\", a_},
                                 {"C:\\PROG", prog_},
                                 {"C:\\PROG\\DATEN", prog_ / "DATEN"}});
    p_.Ordner = {{"C:\\PROG", prog_}, {"C:\\PROG\\DATEN", prog_ / "DATEN"}};
    for (const char* name : {"prog", "LIESMICH.TXT", "DATEN/A.DAT", "DATEN/B.DAT"}) Installiert(name, name);

    desktop_.emplace(menue_, kDeploxMenuenamen);
    desktop_->GruppeAnlegen("Lohn");
    desktop_->EintragAnlegen("Lohn", "Lohnprogramm", {{"/bin/true"}, {}, {}});
    p_.Menuedateien = {*desktop_->Eintragsdatei("Lohn", "Lohnprogramm"), desktop_->Menuedatei("Lohn"),
                       desktop_->Verzeichnisdatei("Lohn")};
  }

  // A file as the installation wrote it, with its checksum in the record.
  void Installiert(const std::string& name, const std::string& inhalt) {
    DateiSchreiben(prog_ / name, inhalt);
    std::string dos = "C:\\PROG\\" + name;
    std::replace(dos.begin(), dos.end(), '/', '\\');
    p_.Dateien.push_back({{dos, prog_ / name}, {inhalt.size(), plattform::Sha256(inhalt)}});
  }

  std::vector<std::string> Zeilen(const TEntfernbericht& b) const {
    std::vector<std::string> z;
    for (const auto& zeile : b.Zeilen) z.push_back((zeile.Fehler ? "! " : "") + zeile.Text);
    return z;
  }

  fs::path prog_;
  TInstallationsprotokoll p_;
  std::optional<plattform::TDesktopMenue> desktop_;
};

TEST_F(Entfernen, AllesUndDasGeaenderteBleibt) {
  DateiSchreiben(prog_ / "DATEN" / "B.DAT", "vom Benutzer ge\xC3\xA4ndert");
  const TEntfernbericht b = InstallationEntfernen(p_, menue_);
  EXPECT_THAT(Zeilen(b), ElementsAre("Geändert, bleibt: C:\\PROG\\DATEN\\B.DAT", "Nicht leer, bleibt: C:\\PROG\\DATEN",
                                     "Nicht leer, bleibt: C:\\PROG"));
  EXPECT_FALSE(b.Fehlgeschlagen);
  EXPECT_EQ(b.Zusammenfassung(), "6 Dateien entfernt, 1 geändert und behalten, 0 Ordner entfernt");
  EXPECT_EQ(DateiInhalt(prog_ / "DATEN" / "B.DAT"), "vom Benutzer ge\xC3\xA4ndert");
  EXPECT_FALSE(fs::exists(prog_ / "prog"));
  EXPECT_FALSE(fs::exists(prog_ / "DATEN" / "A.DAT"));
  for (const fs::path& m : p_.Menuedateien) EXPECT_FALSE(fs::exists(m)) << m;

  // The changed file moved away, the folders go bottom up.
  fs::remove(prog_ / "DATEN" / "B.DAT");
  const TEntfernbericht zweimal = InstallationEntfernen(p_, menue_);
  EXPECT_THAT(Zeilen(zweimal), ElementsAre());
  EXPECT_EQ(zweimal.Zusammenfassung(), "0 Dateien entfernt, 0 geändert und behalten, 2 Ordner entfernt");
  EXPECT_FALSE(fs::exists(prog_));
  EXPECT_TRUE(fs::exists(c_));
}

// The program folder was there before: it stays, and only what the installation wrote goes.
TEST_F(Entfernen, OrdnerDerSchonDaWarBleibt) {
  p_.Ordner.erase(p_.Ordner.begin());
  p_.Dateien.erase(p_.Dateien.begin() + 1);
  const TEntfernbericht b = InstallationEntfernen(p_, menue_);
  EXPECT_THAT(Zeilen(b), ElementsAre());
  EXPECT_EQ(b.Zusammenfassung(), "6 Dateien entfernt, 0 geändert und behalten, 1 Ordner entfernt");
  EXPECT_EQ(DateiInhalt(prog_ / "LIESMICH.TXT"), "LIESMICH.TXT");
  EXPECT_FALSE(fs::exists(prog_ / "DATEN"));
}

// A record edited by hand or files changed behind the installer's back: nothing outside the
// installation's folders is touched, no link is followed, no folder with a user's file goes.
TEST_F(Entfernen, FeindlicheProtokolle) {
  const fs::path fremd = ordner_.Pfad() / "fremd.txt";
  DateiSchreiben(fremd, "nicht von DEPLOX");
  const plattform::TPruefsumme echt{16, plattform::Sha256("nicht von DEPLOX")};
  // A file outside with its true checksum, the same through "..", and a folder outside.
  p_.Dateien.push_back({{"C:\\PROG\\PASSWD", fremd}, echt});
  p_.Dateien.push_back({{"", prog_ / ".." / ".." / "fremd.txt"}, echt});
  p_.Ordner.push_back({"", ordner_.Pfad() / "ziel"});
  // The drive's folder, on the way to the program folder but holding more: it stays.
  p_.Ordner.insert(p_.Ordner.begin(), {"C:\\", c_});
  p_.Menuedateien.push_back(fremd);
  // An installed file replaced by a link to a file of the same content.
  fs::remove(prog_ / "prog");
  DateiSchreiben(ordner_.Pfad() / "ziel" / "prog", "prog");
  fs::create_symlink(ordner_.Pfad() / "ziel" / "prog", prog_ / "prog");
  // The data folder replaced by a link to a folder of the same files.
  fs::rename(prog_ / "DATEN", ordner_.Pfad() / "ziel" / "DATEN");
  fs::create_directory_symlink(ordner_.Pfad() / "ziel" / "DATEN", prog_ / "DATEN");
  // A file of the user's in the program folder.
  DateiSchreiben(prog_ / "MEINS.TXT", "meins");

  const TEntfernbericht b = InstallationEntfernen(p_, menue_);
  const std::string t = ordner_.Pfad().string();
  EXPECT_THAT(
      Zeilen(b),
      ElementsAre("! Liegt außerhalb der Ordner der Installation, bleibt unberührt: " + t + "/ziel",
                  "Verknüpfung entfernt, ihr Ziel bleibt: C:\\PROG\\prog",
                  "! Hinter einer Verknüpfung, bleibt unberührt: C:\\PROG\\DATEN\\A.DAT",
                  "! Hinter einer Verknüpfung, bleibt unberührt: C:\\PROG\\DATEN\\B.DAT",
                  "! Liegt außerhalb der Ordner der Installation, bleibt unberührt: " + fremd.string(),
                  "! Liegt außerhalb der Ordner der Installation, bleibt unberührt: " + t + "/c/PROG/../../fremd.txt",
                  "! Liegt außerhalb der Ordner der Installation, bleibt unberührt: " + fremd.string(),
                  "Verknüpfung entfernt, ihr Ziel bleibt: C:\\PROG\\DATEN", "Nicht leer, bleibt: C:\\PROG",
                  "Nicht leer, bleibt: C:\\"));
  EXPECT_TRUE(b.Fehlgeschlagen);
  EXPECT_EQ(DateiInhalt(fremd), "nicht von DEPLOX");
  EXPECT_EQ(DateiInhalt(ordner_.Pfad() / "ziel" / "prog"), "prog");
  EXPECT_EQ(DateiInhalt(ordner_.Pfad() / "ziel" / "DATEN" / "A.DAT"), "DATEN/A.DAT");
  EXPECT_EQ(DateiInhalt(prog_ / "MEINS.TXT"), "meins");
  EXPECT_FALSE(fs::exists(prog_ / "LIESMICH.TXT"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(prog_ / "DATEN")));
}

// Another installation's item in the group: the submenu stays and lists it.
TEST_F(Entfernen, UntermenueMitEintraegenAndererBleibt) {
  plattform::TDesktopMenue(menue_, kDeploxMenuenamen).EintragAnlegen("Lohn", "Anderes", {{"/bin/true"}, {}, {}});
  const TEntfernbericht b = InstallationEntfernen(p_, menue_);
  EXPECT_EQ(b.Zusammenfassung(), "5 Dateien entfernt, 0 geändert und behalten, 2 Ordner entfernt");
  EXPECT_FALSE(desktop_->Eintragsdatei("Lohn", "Lohnprogramm"));
  EXPECT_TRUE(fs::exists(desktop_->Verzeichnisdatei("Lohn")));
  const std::string menue = DateiInhalt(desktop_->Menuedatei("Lohn"));
  EXPECT_THAT(menue, HasSubstr("<Filename>deplox-Lohn-Anderes.desktop</Filename>"));
  EXPECT_THAT(menue, ::testing::Not(HasSubstr("Lohnprogramm")));
}

TEST_F(Entfernen, Frage) {
  EXPECT_EQ(EntfernenFrage(p_), "Lohnprogramm und seine Dateien entfernen?\r\n\r\n" + prog_.string());
  p_.Installationen.push_back({"t", "Tabelle", "", {}, {"C:\\TAB", c_ / "TAB"}, {}});
  EXPECT_EQ(EntfernenFrage(p_), "Lohnprogramm und Tabelle und ihre Dateien entfernen?\r\n\r\n" + prog_.string() +
                                    "\r\n" + (c_ / "TAB").string());
}

}  // namespace
}  // namespace deplox::test
