// SALRIX.INI: what the first start shows, what closing writes, and what reading makes of odd
// values.
#include "calc/window/einstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>

#include "tests/calc/window/fenster_test.h"

namespace salrix::test {
namespace {

// Shares its name with the function salrix::Einstellungen() and hides it inside these tests, so a
// call to that function needs the namespace in front.
class Einstellungen : public TFensterTest {};

// The file that closing a window with the first start's values writes.
const std::string kFrischeDatei = "[Alte Werte]\r\n"
                                  "Steuerklasse=1\r\n"
                                  "Kinder=0\r\n"
                                  "Empf\xE4nger=\r\n"
                                  "Monat=0\r\n"
                                  "Monatsfreibetrag=0\r\n"
                                  "Gehalt=4500\r\n"
                                  "KVbeitrag=13\r\n"
                                  "Pfbeitrag=1\r\n"
                                  "KiSt=0\r\n"
                                  "Jahr=1996\r\n"
                                  "Beruf=0\r\n"
                                  "Neue BuL=0\r\n"
                                  "KvProzent=1\r\n"
                                  "PfProzent=1\r\n"
                                  "KiAuszlg=1\r\n"
                                  "\r\n"
                                  "[Options]\r\n"
                                  "SofHilfe=1\r\n"
                                  "FontName=Courier New\r\n"
                                  "Fontgr\366\337e=6\r\n"
                                  "Tabelle quer drucken=1\r\n"
                                  "Seiten=6\r\n";

// There is no file at this start, so the fields show the defaults. Closing then writes one, and it
// is compared byte for byte: the order of the keys, the line ends and the umlauts count as much as
// the values.
TEST_F(Einstellungen, ErsterStartZeigtDieVorgabenUndSchreibtSieInReihenfolge) {
  TForm1& f = Starten();
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("1"));
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("0"));
  EXPECT_EQ(f.Edit3->text(), QString());
  EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Januar"));
  EXPECT_EQ(f.Edit4->text(), QStringLiteral("0"));
  EXPECT_EQ(f.Edit5->text(), QStringLiteral("4500"));
  EXPECT_EQ(f.Edit6->text(), QStringLiteral("13"));
  EXPECT_TRUE(f.CheckBox1->isChecked());
  // The year went from the design's 1997 to 1996 with January selected and the care box ticked.
  EXPECT_EQ(f.Edit7->text(), QStringLiteral("1"));
  EXPECT_TRUE(f.CheckBox2->isChecked());
  EXPECT_EQ(f.Edit8->text(), QStringLiteral("0"));
  EXPECT_EQ(f.Edit9->text(), QStringLiteral("1996"));
  EXPECT_FALSE(f.CheckBox3->isChecked());
  EXPECT_FALSE(f.CheckBox4->isChecked());
  EXPECT_TRUE(f.CheckBox6->isChecked());
  EXPECT_TRUE(f.CheckBox5->isChecked());
  EXPECT_EQ(f.SpinEdit1->value(), 6);
  EXPECT_TRUE(zustand_.Querformat);
  EXPECT_EQ(zustand_.TabellenSchrift.family(), QStringLiteral("Courier New"));
  EXPECT_EQ(zustand_.TabellenSchrift.pointSize(), 6);
  EXPECT_EQ(zustand_.TabellenStart, "4500");
  EXPECT_TRUE(zustand_.Bereit);
  EXPECT_TRUE(f.Panel2->isVisible());
  // The amount is padded with blanks to ten characters, and the comparison includes them.
  EXPECT_EQ(f.Label26->text(), QStringLiteral("   2673.57"));
  EXPECT_FALSE(std::filesystem::exists(zustand_.Einstellungsdatei)) << "reading creates nothing";

  f.close();
  EXPECT_EQ(Datei(), kFrischeDatei);
}

// Each value set here differs from the one a first start shows. A key that is not written or not
// read back falls to its default in the second window and fails its check.
TEST_F(Einstellungen, JederWertUeberlebtDenNeustart) {
  TForm1& f = Starten();
  // The year comes before Edit7. Changing it while January is selected and the care box is ticked
  // can replace the care contribution, and the later setText then puts the wanted value back.
  f.Edit9->setText(QStringLiteral("1997"));
  // An index of -1 means no month is selected; it is stored as Monat=-1 and must come back as no
  // selection, not as January.
  f.ComboBox1->setCurrentIndex(-1);
  f.Edit1->setText(QStringLiteral("3"));
  f.Edit2->setText(QStringLiteral("1,5"));
  f.Edit3->setText(QStringLiteral("Jürgen Müller"));
  f.Edit4->setText(QStringLiteral("250,50"));
  f.Edit5->setText(QStringLiteral("5123.45"));
  f.Edit6->setText(QStringLiteral("310"));
  f.CheckBox1->setChecked(false);
  f.CheckBox2->setChecked(false);
  f.Edit7->setText(QStringLiteral("45,10"));
  f.Edit8->setText(QStringLiteral("9"));
  f.CheckBox3->setChecked(true);
  f.CheckBox4->setChecked(true);
  f.CheckBox6->setChecked(false);
  f.CheckBox5->setChecked(false);
  f.SpinEdit1->setValue(0);
  zustand_.Querformat = false;
  zustand_.TabellenSchrift = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
  f.close();
  form_.reset();

  // The second window gets a state object of its own that shares only the path with the first, so
  // what it shows can have come from the file alone.
  TProgrammzustand neu;
  neu.Einstellungsdatei = zustand_.Einstellungsdatei;
  TForm1 g(neu);
  g.show();
  EXPECT_EQ(g.Edit9->text(), QStringLiteral("1997"));
  EXPECT_EQ(g.ComboBox1->currentIndex(), -1);
  EXPECT_EQ(g.Edit1->text(), QStringLiteral("3"));
  EXPECT_EQ(g.Edit2->text(), QStringLiteral("1,5"));
  EXPECT_EQ(g.Edit3->text(), QStringLiteral("Jürgen Müller"));
  EXPECT_EQ(g.Edit4->text(), QStringLiteral("250,50"));
  EXPECT_EQ(g.Edit5->text(), QStringLiteral("5123.45"));
  EXPECT_EQ(g.Edit6->text(), QStringLiteral("310"));
  EXPECT_EQ(g.Edit7->text(), QStringLiteral("45,10"));
  EXPECT_EQ(g.Edit8->text(), QStringLiteral("9"));
  EXPECT_FALSE(g.CheckBox1->isChecked());
  EXPECT_FALSE(g.CheckBox2->isChecked());
  EXPECT_TRUE(g.CheckBox3->isChecked());
  EXPECT_TRUE(g.CheckBox4->isChecked());
  EXPECT_FALSE(g.CheckBox6->isChecked());
  EXPECT_FALSE(g.CheckBox5->isChecked());
  EXPECT_TRUE(g.Edit5->toolTip().isEmpty()) << "the hints are off from the start";
  EXPECT_EQ(g.SpinEdit1->value(), 0);
  EXPECT_FALSE(neu.Querformat);
  EXPECT_EQ(neu.TabellenSchrift.family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(neu.TabellenSchrift.pointSize(), 9);
  // With no month selected its place in the heading stays empty, which leaves two blanks before
  // the year.
  EXPECT_EQ(g.Label30->text(), QStringLiteral("Gehaltsabrechnung für Jürgen Müller,  1997"));

  // Read before g closes, because closing writes the file again; these are still the bytes the
  // first window wrote.
  const std::string datei = Datei();
  EXPECT_NE(datei.find("Empf\xE4nger=J\xFCrgen M\xFCller\r\n"), std::string::npos) << "cp1252 bytes";
  EXPECT_NE(datei.find("Monat=-1\r\n"), std::string::npos);
  g.close();
}

// The program's start reads the file once the window is to be mapped, before anything is drawn:
// the window then holds and draws what a plain show() gives, and the file is read once.
TEST_F(Einstellungen, ZeigenGibtDasFensterWieShow) {
  // One file with valid values and one with a tax class that hides the pay slip, so that both
  // states of Panel2 are compared.
  for (const std::string& ini : {std::string("[Alte Werte]\r\nSteuerklasse=3\r\nKinder=2\r\nEmpf\xE4nger=J\xFCrgen\r\n"
                                             "Gehalt=12000\r\nKiSt=9\r\nJahr=1997\r\nKiAuszlg=0\r\n"),
                                 std::string("[Alte Werte]\r\nSteuerklasse=9\r\n")}) {
    TForm1& f = Starten(ini);
    TProgrammzustand zustand;
    zustand.Einstellungsdatei = zustand_.Einstellungsdatei;
    // Opened while f is still open: closing f would rewrite the file, and the two windows would no
    // longer start from the same text.
    TForm1 g(zustand);
    g.Zeigen();
    ASSERT_TRUE(g.isVisible());
    EXPECT_TRUE(zustand.Bereit) << "FormShow ran";
    EXPECT_EQ(g.Edit1->text(), f.Edit1->text());
    EXPECT_EQ(g.Label30->text(), f.Label30->text());
    EXPECT_EQ(g.Label26->text(), f.Label26->text());
    EXPECT_EQ(g.Panel2->isVisible(), f.Panel2->isVisible());
    // Delivers the events still queued, such as layout requests, before the two windows are
    // compared pixel by pixel.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g.grab().toImage(), f.grab().toImage());
    g.show();
    EXPECT_EQ(g.Edit1->text(), f.Edit1->text()) << "a second show reads nothing";
    g.close();
    f.close();
    form_.reset();
  }
}

TEST_F(Einstellungen, SeltsameWerteBeimLesen) {
  struct Fall {
    const char* name;
    const char* abschnitt;
    const char* zeilen;
  };
  const std::string alte = "[Alte Werte]\r\n";
  {
    // 15 pages are limited to 9, 0x0A is read as hexadecimal 10, and a Beruf of 2 ticks the box
    // like a 1. The umlauts are octal escapes because those end after three digits; a hexadecimal
    // escape would take the following e as one more digit.
    TForm1& f = Starten("[Options]\r\nSeiten=15\r\nFontgr\366\337e=0x0A\r\n[Alte Werte]\r\nBeruf=2\r\nMonat=12\r\n");
    EXPECT_EQ(f.SpinEdit1->value(), 9);
    EXPECT_EQ(zustand_.TabellenSchrift.pointSize(), 10);
    EXPECT_TRUE(f.CheckBox3->isChecked());
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1) << "a month outside 0..11 selects none";
    f.close();
    // What is written back is the value in use, not the text found in the file: 9 for 15, and 10
    // for 0x0A.
    EXPECT_NE(Datei().find("Seiten=9\r\n"), std::string::npos);
    EXPECT_NE(Datei().find("Fontgr\366\337e=10\r\n"), std::string::npos);
    form_.reset();
  }
  {
    // Text that is no number gives the default: 6 pages and an unticked box.
    TForm1& f = Starten("[options]\r\nSEITEN=abc\r\n[alte werte]\r\nberuf=abc\r\n");
    EXPECT_EQ(f.SpinEdit1->value(), 6);
    EXPECT_FALSE(f.CheckBox3->isChecked());
    form_.reset();
  }
  // Qt has no font of 0 points or less: such a size is the default of 6, and so is what is kept.
  for (const char* groesse : {"0", "-3"}) {
    TForm1& f = Starten(std::string("[Options]\r\nFontgr\366\337e=") + groesse + "\r\n");
    EXPECT_EQ(zustand_.TabellenSchrift.pointSize(), 6) << groesse;
    f.close();
    EXPECT_NE(Datei().find("Fontgr\366\337e=6\r\n"), std::string::npos) << groesse;
    form_.reset();
  }
}

// The window is designed with the year 1997. Reading the same year leaves the text as it is, so no
// change is signalled, the care rule does not run and the 1,7 from the file stays.
TEST_F(Einstellungen, GleichesJahrFuehrtKeinePflegeregelAus) {
  {
    TForm1& f = Starten("[Alte Werte]\r\nJahr=1997\r\nPfbeitrag=1,7\r\nMonat=0\r\n");
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("1,7"));
    form_.reset();
  }
  // The same file with another year runs the rule with January restored.
  TForm1& f = Starten("[Alte Werte]\r\nJahr=1996\r\nPfbeitrag=1,7\r\nMonat=0\r\nPfProzent=0\r\n");
  // Pfbeitrag is read before Jahr, so the rule started by the new year replaces the 1,7 with 1.
  // PfProzent comes after Jahr and unticks the box too late to prevent that.
  EXPECT_EQ(f.Edit7->text(), QStringLiteral("1")) << "the box is still ticked while the year is read";
  EXPECT_FALSE(f.CheckBox2->isChecked());
}

TEST_F(Einstellungen, UngueltigeSteuerklasseAusDerDateiVerdecktDieAbrechnung) {
  TForm1& f = Starten("[Alte Werte]\r\nSteuerklasse=9\r\n");
  EXPECT_FALSE(f.Panel2->isVisible());
  // The field with the wrong class has the focus, so the user can correct it at once. Typing a
  // valid class brings the pay slip back without a restart.
  EXPECT_EQ(f.focusWidget(), f.Edit1);
  Tippen(f.Edit1, QStringLiteral("2"));
  EXPECT_TRUE(f.Panel2->isVisible());
}

// Writing changes an existing file in place. Comments, unknown sections and unknown keys keep
// their position, and a line such as "Gehalt = 6000" keeps its blanks, although reading ignores
// them.
TEST_F(Einstellungen, FremdeAbschnitteUndKommentareBleiben) {
  const std::string vorher = "; von Hand angelegt\r\n"
                             "[Drucker]\r\n"
                             "Name=Laserjet\r\n"
                             "\r\n"
                             "[Alte Werte]\r\n"
                             "; mein Gehalt\r\n"
                             "Gehalt = 6000\r\n"
                             "Unbekannt=42\r\n"
                             "\r\n"
                             "[Options]\r\n"
                             "Seiten=2\r\n";
  TForm1& f = Starten(vorher);
  EXPECT_EQ(f.Edit5->text(), QStringLiteral("6000"));
  f.close();
  const std::string nachher = Datei();
  // Missing keys go in after the last key of their section, in table order. Steuerklasse is the
  // first one missing from [Alte Werte] and so follows Unbekannt; in [Options], SofHilfe follows
  // Seiten.
  for (const char* bleibt :
       {"; von Hand angelegt\r\n[Drucker]\r\nName=Laserjet\r\n\r\n[Alte Werte]\r\n; mein Gehalt\r\n",
        "Gehalt = 6000\r\nUnbekannt=42\r\nSteuerklasse=1\r\n", "[Options]\r\nSeiten=2\r\nSofHilfe=1\r\n"}) {
    EXPECT_NE(nachher.find(bleibt), std::string::npos) << bleibt << "\n---\n" << nachher;
  }
}

TEST_F(Einstellungen, SchreibfehlerZeigtDieFehlerboxUndDasFensterSchliesst) {
  // The folder does not exist, so reading finds no file and writing must fail. The path has to be
  // set before the window starts.
  zustand_.Einstellungsdatei = ordner_.Pfad() / "gibt es nicht" / "SALRIX.INI";
  TForm1& f = Starten();
  f.close();
  EXPECT_FALSE(f.isVisible());
  // Exactly one box: the missing file is no error at the start, and the failed write is reported
  // once and does not keep the window open.
  ASSERT_EQ(skript_.Meldungen().size(), 1u);
  const auto& m = skript_.Meldungen()[0];
  EXPECT_EQ(m.art, plattform::TMeldungsart::Fehler);
  EXPECT_EQ(m.text, "Kann nicht nach " + zustand_.Einstellungsdatei.string() + " schreiben");
  // A failed write must not create the folder either.
  EXPECT_FALSE(std::filesystem::exists(zustand_.Einstellungsdatei.parent_path()));
}

TEST_F(Einstellungen, TabelleInDerReihenfolgeDerDatei) {
  std::vector<std::string> namen;
  for (const auto& e : salrix::Einstellungen()) namen.push_back(std::string(e.Abschnitt) + "/" + e.Schluessel);
  // 15 entries for [Alte Werte] and 5 for [Options]. Index 14 is therefore the last of the first
  // section, and this order is also that of the keys in a newly written file.
  EXPECT_EQ(namen.size(), 20u);
  EXPECT_EQ(namen.front(), "Alte Werte/Steuerklasse");
  EXPECT_EQ(namen[14], "Alte Werte/KiAuszlg");
  EXPECT_EQ(namen.back(), "Options/Seiten");
}

TEST(Einstellungsdatei, ArbeitsordnerMitTrenner) {
  EXPECT_EQ(EinstellungsdateiBilden("/"), std::filesystem::path("/SALRIX.INI"));
  EXPECT_EQ(EinstellungsdateiBilden("/home/lohn"), std::filesystem::path("/home/lohn/SALRIX.INI"));
  EXPECT_EQ(EinstellungsdateiBilden("/home/lohn/"), std::filesystem::path("/home/lohn/SALRIX.INI"));
  // An empty folder gives the bare file name, a relative path, and not a file in the root folder.
  EXPECT_EQ(EinstellungsdateiBilden(""), std::filesystem::path("SALRIX.INI"));
}

}  // namespace
}  // namespace salrix::test
