/*
 * Checks the installation record as text and as data: written out and parsed back, refused when
 * damaged, merged with an older record, and given a file name. The tests build their records in
 * memory and touch no disk, so the paths in them need not exist. The round trip and the merge both
 * start from the same sample record, so a change to the sample shifts the texts, indexes and
 * counts they expect.
 */
#include "install/installationsprotokoll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace deplox::test {
namespace {

using ::testing::HasSubstr;

// Size and hash come from the same text, so an expectation can be stated by content: "programm"
// gives size 8 and its SHA-256.
plattform::TPruefsumme Summe(const std::string& inhalt) { return {inhalt.size(), plattform::Sha256(inhalt)}; }

// The order of the entries matters: other tests reach the program file as Dateien[0] and the INI
// file as Dateien[1].
TInstallationsprotokoll Beispiel() {
  TInstallationsprotokoll p;
  p.Gruppe = "SALRIX";
  p.Installationen.push_back({"salrix",
                              "SALRIX Nettolohnrechner",
                              "2026-12-20 14:03:22",
                              {"A:\\", "/media/a"},
                              {"C:\\SALRIX", "/h/c/SALRIX"},
                              {"C:\\SALRIX\\DATEN", "/h/c/SALRIX/DATEN"}});
  p.Ordner = {{"C:\\SALRIX", "/h/c/SALRIX"}, {"C:\\SALRIX\\DATEN", "/h/c/SALRIX/DATEN"}};
  p.Dateien = {{{"C:\\SALRIX\\salrix", "/h/c/SALRIX/salrix"}, Summe("programm")},
               {{"C:\\SALRIX\\DATEN\\SALRIX.INI", "/h/c/SALRIX/DATEN/SALRIX.INI"}, Summe("ini")}};
  p.Behalten = {{"C:\\SALRIX\\LIESMICH.TXT", "/h/c/SALRIX/LIESMICH.TXT"}};
  p.Menuedateien = {"/h/a/deplox-SALRIX-SALRIX_Nettolohnrechner.desktop", "/h/m/deplox-SALRIX.menu"};
  return p;
}

TEST(Installationsprotokoll, ZurueckGelesenWieGeschrieben) {
  const TInstallationsprotokoll p = Beispiel();
  const std::string text = ProtokollText(p);
  EXPECT_THAT(text, HasSubstr("\n[Gruppe]\nName=SALRIX\n"));
  // Backslashes are written as they are; only "%" and line breaks are expected as escapes further
  // down.
  EXPECT_THAT(text, HasSubstr("\n[Datei]\nDos=C:\\SALRIX\\salrix\nHost=/h/c/SALRIX/salrix\nGroesse=8\nSHA-256=" +
                              plattform::Sha256Text(plattform::Sha256("programm")) + "\n"));
  EXPECT_EQ(ProtokollLesen(text), p);

  // Umlauts (cp1252 inside, UTF-8 in the file), "%", line breaks and blanks at the ends survive.
  TInstallationsprotokoll besonders = p;
  // A hex escape in a literal takes every hex digit that follows, so a letter from a to f right
  // after \xE4 would need a split literal.
  besonders.Gruppe = "Lohn & Geh\xE4lter";
  besonders.Dateien[0].Pfad = {"C:\\100%\\\xC4RGER.TXT", " /h/zeilen\numbruch%20 "};
  const std::string text2 = ProtokollText(besonders);
  EXPECT_THAT(text2, HasSubstr("Name=Lohn & Gehälter\n"));
  // The "%" is itself escaped, so "%20" becomes "%2520" and comes back as "%20", not as a blank.
  // The line break becomes %0A, since a raw one would end the value.
  EXPECT_THAT(text2, HasSubstr("Dos=C:\\100%25\\ÄRGER.TXT\nHost= /h/zeilen%0Aumbruch%2520 \n"));
  EXPECT_EQ(ProtokollLesen(text2), besonders);
  EXPECT_EQ(ProtokollLesen("\r\n[Gruppe]\r\nName=X\r\n; Kommentar\r\n").Gruppe, "X") << "CR LF and comments";
}

// A damaged record is refused whole, with the line that is wrong.
TEST(Installationsprotokoll, BeschaedigtWirdAbgelehnt) {
  const std::string gut = "[Gruppe]\nName=G\n";
  const std::string summe = plattform::Sha256Text(plattform::Sha256(""));
  struct TFall {
    std::string text;
    const char* meldung;
  };
  const TFall faelle[] = {
      {"", "kein Abschnitt [Gruppe]"},
      {"Name=G\n", "Zeile 1: Wert vor dem ersten Abschnitt"},
      {gut + "[Gruppe]\nName=H\n", "Zeile 3: [Gruppe] doppelt"},
      {gut + "[Dateien]\n", "Zeile 3: unbekannter Abschnitt [Dateien]"},
      {gut + "[Datei\n", "Zeile 3: Abschnitt ohne \"]\": [Datei"},
      {gut + "[Datei]\nHost=/x\nGroesse=1\nSHA-256=" + summe + "\nHost=/y\n", "Zeile 7: Schlüssel Host doppelt"},
      {gut + "[Datei]\nHost=/x\nSHA-256=" + summe + "\n", "Zeile 3: [Datei] ohne Groesse"},
      {gut + "[Datei]\nHost=/x\nGroesse=-1\nSHA-256=" + summe + "\n", "Zeile 3: Groesse ist keine Zahl: -1"},
      {gut + "[Datei]\nHost=/x\nGroesse=1\nSHA-256=abc\n", "Zeile 3: SHA-256 ist keine SHA-256-Prüfsumme: abc"},
      {gut + "[Ordner]\nHost = /x\n", "Zeile 4: unbekannter Schlüssel Host  in [Ordner]"},
      {gut + "[Ordner]\nHost\n", "Zeile 4: Zeile ohne \"=\": Host"},
      {gut + "[Ordner]\nHost=/x%2\n", "Zeile 4: \"%\" ohne zwei hexadezimale Ziffern"},
      {gut + "[Ordner]\nHost=/x%zz\n", "Zeile 4: \"%\" ohne zwei hexadezimale Ziffern"},
      {gut + "[Ordner]\nDos=C:\\\xFF\nHost=/x\n", "Zeile 3: Dos ist kein gültiges UTF-8 (Byte 4)"},
  };
  for (const TFall& f : faelle) {
    try {
      ProtokollLesen(f.text);
      // Without this, a damaged text that is accepted would pass unnoticed. The failure is not
      // fatal, so the remaining cases still run.
      ADD_FAILURE() << "read: " << f.text;
    } catch (const EProtokollFehler& fehler) {
      EXPECT_STREQ(fehler.what(), f.meldung) << f.text;
    }
  }
}

TEST(Installationsprotokoll, ZweiteInstallationWirdZusammengefuehrt) {
  const TInstallationsprotokoll alt = Beispiel();
  TInstallationsprotokoll neu;
  neu.Gruppe = "SALRIX";
  // The same program again, and a second one into the same group.
  neu.Installationen = {alt.Installationen[0],
                        {"tabelle", "Tabelle", "2026-12-21 08:00:00", {}, {"C:\\TAB", "/h/c/TAB"}, {}}};
  // Only the date differs from the old entry, which shows that the later run replaces it instead
  // of adding a third.
  neu.Installationen[0].Datum = "2026-12-21 08:00:00";
  neu.Ordner = {{"C:\\TAB", "/h/c/TAB"}};
  neu.Dateien = {{{"C:\\SALRIX\\DATEN\\SALRIX.INI", "/h/c/SALRIX/DATEN/SALRIX.INI"}, Summe("neu")},
                 {{"C:\\SALRIX\\LIESMICH.TXT", "/h/c/SALRIX/LIESMICH.TXT"}, Summe("liesmich")},
                 {{"C:\\TAB\\tabelle", "/h/c/TAB/tabelle"}, Summe("t")}};
  // The first path is one the older record lists as written, the second is known to neither list.
  neu.Behalten = {{"C:\\SALRIX\\salrix", "/h/c/SALRIX/salrix"}, {"C:\\TAB\\ALT.TXT", "/h/c/TAB/ALT.TXT"}};
  neu.Menuedateien = {"/h/m/deplox-SALRIX.menu", "/h/a/deplox-SALRIX-Tabelle.desktop"};

  const TInstallationsprotokoll p = Zusammenfuehren(alt, neu);
  ASSERT_EQ(p.Installationen.size(), 2u);
  EXPECT_EQ(p.Installationen[0].Datum, "2026-12-21 08:00:00");
  EXPECT_EQ(p.Installationen[1].Programm, "tabelle");
  EXPECT_EQ(p.Ordner.size(), 3u);
  // Two old files, plus LIESMICH.TXT and tabelle; the INI file is in both records and counts once.
  ASSERT_EQ(p.Dateien.size(), 4u);
  EXPECT_EQ(p.Dateien[0].Summe, Summe("programm")) << "kept the second time: still the first one's file";
  EXPECT_EQ(p.Dateien[1].Summe, Summe("neu")) << "written again: the new checksum";
  EXPECT_EQ(p.Dateien[2].Pfad.Dos, "C:\\SALRIX\\LIESMICH.TXT") << "kept the first time, written the second";
  // A path listed under Dateien drops out of Behalten, which removes both SALRIX paths.
  EXPECT_EQ(p.Behalten, (std::vector<TDosHostPfad>{{"C:\\TAB\\ALT.TXT", "/h/c/TAB/ALT.TXT"}}));
  // Two and two, with the .menu file shared.
  EXPECT_EQ(p.Menuedateien.size(), 3u);
}

TEST(Installationsprotokoll, DateinameDerGruppe) {
  EXPECT_EQ(ProtokollDatei("/p", "SALRIX"), "/p/SALRIX.ini");
  // The leading dot, the slash and the blank each become "_", while the second dot stays, so the
  // name remains a single file directly in the folder.
  EXPECT_EQ(ProtokollDatei("/p", "../Lohn B\xFCro"), "/p/_._Lohn_Büro.ini");
}

}  // namespace
}  // namespace deplox::test
