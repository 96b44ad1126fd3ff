// The wage tax table in the window, and both printouts from it: the prompt, the view, the tool
// strip, and what reaches the recording printer and SALRIX.INI.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string_view>

#include "calc/reports/lohnsteuertabelle.h"
#include "platform/fenster/qt_drucker.h"
#include "platform/fenster/text.h"
#include "tests/calc/window/fenster_test.h"
#include "tests/platform/attrappen/dialog_skript.h"
#include "tests/platform/programmlauf.h"

namespace salrix::test {
namespace {

using TArt = testhilfe::TDruckaufzeichnung::TArt;

// Opens the table view through its start value prompt and reads the table back from Memo1. Answers
// to prompts and font dialogs are queued in the script before the click that asks for them.
// Printouts end in drucker_, unless a test puts another printer in place with DruckerSetzen and
// restores the former one afterwards.
class Tabellenansicht : public TFensterTest {
 protected:
  // The table from the start text given, as OK in the prompt.
  void Oeffnen(TForm1& f, const QString& start) {
    // The answer has to wait in the script before the click, because the click returns only after
    // the prompt has been answered.
    skript_.Text(start);
    f.BitBtn3->click();
  }

  // Memo1 hands its text out with a bare LF between the lines; the CRLF of the clipboard is
  // checked apart from this.
  QStringList Zeilen(const TForm1& f) const { return f.Memo1->toPlainText().split(QLatin1Char('\n')); }
};

TEST_F(Tabellenansicht, AbbrechenAendertNichts) {
  TForm1& f = Starten();
  // No value stands for Cancel in the prompt.
  skript_.Text(std::nullopt);
  f.BitBtn3->click();
  ASSERT_EQ(skript_.Eingaben().size(), 1u);
  EXPECT_EQ(skript_.Eingaben()[0].titel, QStringLiteral("Lohnsteuertabelle"));
  EXPECT_EQ(skript_.Eingaben()[0].aufforderung, QStringLiteral("Ab monatl. Einkommen:"));
  EXPECT_EQ(skript_.Eingaben()[0].vorgabe, QStringLiteral("4500"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("SALARIX Nettolohnberechnung 1996/1997"));
  EXPECT_EQ(zustand_.TabellenStart, "4500");
  EXPECT_TRUE(f.Panel5->isHidden());

  // Cancel in the open view keeps the table shown.
  Oeffnen(f, QStringLiteral("5000"));
  const QString vorher = f.Memo1->toPlainText();
  skript_.Text(std::nullopt);
  // This button asks for a new start value while the view is open. Cancelling has to keep the
  // table, the view and the 5000 stored by the prompt before.
  f.SpeedButton6->click();
  EXPECT_EQ(f.Memo1->toPlainText(), vorher);
  EXPECT_FALSE(f.Panel5->isHidden());
  EXPECT_EQ(zustand_.TabellenStart, "5000");
}

// A start wage beyond the 80-bit range ends in the exception box; the window is then as before
// the attempt, from the main window as from the open view.
TEST_F(Tabellenansicht, UeberlaufLaesstDasFensterWieVorher) {
  for (const bool ausDerAnsicht : {false, true}) {
    SCOPED_TRACE(ausDerAnsicht ? "SpeedButton6" : "BitBtn3");
    // A script and a window of its own for each round, so that the count of messages starts at
    // zero.
    testhilfe::TDialogSkript skript;
    TForm1 f(zustand_);
    f.show();
    if (ausDerAnsicht) {
      skript.Text(QStringLiteral("4500"));
      f.BitBtn3->click();
    }
    // Title, table text and visibility are noted right before the failing attempt and compared
    // afterwards, which lets the same checks serve both starting points.
    const QString titel = f.windowTitle();
    const QString tabelle = f.Memo1->toPlainText();
    const bool ansicht = f.Panel5->isVisible();
    skript.Text(QStringLiteral("1e4931"));
    (ausDerAnsicht ? static_cast<QAbstractButton*>(f.SpeedButton6) : f.BitBtn3)->click();
    ASSERT_EQ(skript.Meldungen().size(), 1u);
    EXPECT_EQ(skript.Meldungen()[0].art, plattform::TMeldungsart::Fehler);
    EXPECT_EQ(skript.Meldungen()[0].text, "Gleitkommaüberlauf");
    EXPECT_EQ(f.windowTitle(), titel);
    EXPECT_TRUE(f.Panel6->isHidden()) << "no wait notice left standing";
    EXPECT_EQ(f.Panel5->isVisible(), ansicht);
    EXPECT_EQ(f.Memo1->toPlainText(), tabelle);
    EXPECT_EQ(f.Memo1->isVisible(), ansicht);
    // Both buttons have to be usable again after the exception, whichever of them started the
    // attempt.
    EXPECT_TRUE(f.BitBtn3->isEnabled());
    EXPECT_TRUE(f.SpeedButton6->isEnabled());
    // Closed here because the fixture's TearDown knows only the window made by Starten().
    f.close();
  }
}

TEST_F(Tabellenansicht, OKZeigtDieTabelleUeberDemGanzenFenster) {
  TForm1& f = Starten();
  Oeffnen(f, QStringLiteral("4501,99abcdefghijklmn"));
  // "4501,99" has 7 characters, so 8 of the letters remain. The prompt's text is stored as typed,
  // with its comma, unlike the pay field's.
  EXPECT_EQ(zustand_.TabellenStart, "4501,99abcdefgh") << "cut to 15 characters";
  EXPECT_EQ(f.windowTitle(), QStringLiteral("SALARIX Monatliche Lohnsteuertabelle 1996"));
  const QStringList zeilen = Zeilen(f);
  ASSERT_EQ(zeilen.size(), 249);
  // The letters after the number do not spoil the start value: 4501,99 leads to the row of
  // 4500.15, which stands fourth, at index 3.
  EXPECT_TRUE(zeilen[3].startsWith(QStringLiteral(" 4500.15| I   |")));
  EXPECT_TRUE(f.Panel5->isVisible());
  EXPECT_TRUE(f.Panel6->isHidden());
  EXPECT_EQ(f.Panel5->geometry(), f.centralWidget()->rect());
  // QRect::right() is the last column inside the rectangle, so in a panel 800 wide the strip ends
  // at 799.
  EXPECT_EQ(f.Panel7->geometry().right(), f.Panel5->width() - 1) << "the tool strip at the right edge";
  EXPECT_EQ(f.Panel7->height(), f.Panel5->height());
  EXPECT_TRUE(f.Memo1->isReadOnly());
  EXPECT_EQ(f.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
  // Filling the text must not leave the cursor at its end, or the view would open on the last
  // rows.
  EXPECT_EQ(f.Memo1->textCursor().position(), 0);
  EXPECT_FALSE(f.Memo1->textCursor().hasSelection());
  EXPECT_EQ(f.focusWidget(), f.Memo1);
  EXPECT_EQ(f.Memo1->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(f.Memo1->font().pointSize(), 8);
  EXPECT_EQ(f.SpeedButton8->isChecked(), zustand_.Querformat);
  // The view grows with the window.
  f.resize(f.width() + 100, f.height() + 50);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.Panel5->geometry(), f.centralWidget()->rect());

  // A civil servant table has its own line first.
  f.Memo1DblClick(nullptr);
  // The view was closed first, and the tick then applies to the next table that is built.
  f.CheckBox3->setChecked(true);
  Oeffnen(f, QStringLiteral("4500"));
  // The 249 lines of an ordinary table plus the civil servant line in front.
  EXPECT_EQ(Zeilen(f).size(), 250);
  EXPECT_EQ(Zeilen(f)[0], plattform::AusCp1252(kBeamtenzeile));
}

TEST_F(Tabellenansicht, WerkzeugleisteMitHinweisen) {
  TForm1& f = Starten();
  const std::pair<QWidget*, const char*> hinweise[] = {
      {f.SpeedButton6, "Neuen Startwert für die Tabelle festlegen"},
      {f.SpeedButton3, "Tabelle ins Clippboard kopieren!"},
      {f.SpeedButton1, "Schriftart wechseln - Nur nichtproportionale Schriften!"},
      {f.SpeedButton7, "Tabelle ausdrucken"},
      {f.SpeedButton8, "Druckrichtung horizontal - vertikal"},
      {f.SpinEdit1, "Maximale Anzahl der zu druckenden Seiten (0: alle Seiten)"},
      {f.SpeedButton2, "Tabelle beenden"},
  };
  for (const auto& [w, text] : hinweise) {
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(text)) << w->objectName().toStdString();
    // SpinEdit1 is in the list too but is no tool button; the cast gives null for it and the icon
    // check is skipped.
    if (auto* k = qobject_cast<QToolButton*>(w)) {
      EXPECT_FALSE(k->icon().isNull()) << w->objectName().toStdString();
    }
  }
  EXPECT_EQ(f.Label45->text(), QStringLiteral("Seiten"));
  // From top to bottom, the close button last.
  Oeffnen(f, QStringLiteral("4500"));
  // Positions are compared only once the view is open and its strip has been laid out.
  EXPECT_LT(f.SpeedButton6->y(), f.SpeedButton3->y());
  EXPECT_LT(f.SpeedButton8->y(), f.SpinEdit1->y());
  EXPECT_LT(f.SpinEdit1->y(), f.Label45->y());
  EXPECT_LT(f.Label45->y(), f.SpeedButton2->y());
}

TEST_F(Tabellenansicht, KopierenLegtJedeZeileMitCRLFAb) {
  TForm1& f = Starten();
  Oeffnen(f, QStringLiteral("4500"));
  f.SpeedButton3->click();
  // Splitting at CRLF must give exactly the lines of the view. A line ended in any other way would
  // stay joined to the next one.
  const QStringList ablage = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  EXPECT_EQ(ablage, Zeilen(f));
  EXPECT_EQ(ablage.size(), 249);
  // Finds an LF that follows anything but a CR, that is, a line break copied without its CR.
  EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
  EXPECT_TRUE(f.Memo1->textCursor().hasSelection()) << "the whole text is selected";
}

TEST_F(Tabellenansicht, BildschirmschriftNurFuerDieAnsicht) {
  TForm1& f = Starten();
  Oeffnen(f, QStringLiteral("4500"));
  skript_.Schrift(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
  f.SpeedButton1->click();
  EXPECT_EQ(f.Memo1->font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(zustand_.TabellenSchrift.family(), QStringLiteral("Courier New")) << "the print font stays";
  skript_.Schrift(std::nullopt);
  f.SpeedButton1->click();
  EXPECT_EQ(f.Memo1->font().pointSize(), 11) << "Cancel keeps it";
}

TEST_F(Tabellenansicht, QuerformatUndSchalterGehenZusammen) {
  TForm1& f = Starten();
  Oeffnen(f, QStringLiteral("4500"));
  // The clicks below are read as off and on again, which holds only if the landscape setting
  // starts out true.
  ASSERT_TRUE(zustand_.Querformat);
  ASSERT_TRUE(f.SpeedButton8->isChecked());
  f.SpeedButton8->click();
  EXPECT_FALSE(zustand_.Querformat);
  EXPECT_FALSE(f.SpeedButton8->isChecked());
  f.SpeedButton8->click();
  EXPECT_TRUE(zustand_.Querformat);
  EXPECT_TRUE(f.SpeedButton8->isChecked());
}

TEST_F(Tabellenansicht, SchliessenStelltDenTitelHerUndRechnetNeu) {
  TForm1& f = Starten();
  Oeffnen(f, QStringLiteral("4500"));
  // A year that cannot be the result of a calculation, so 1996 below shows that closing the view
  // read the inputs anew.
  zustand_.LetzteEingabe.Jahr = 0;
  f.SpeedButton2->click();
  EXPECT_TRUE(f.Panel5->isHidden());
  EXPECT_EQ(f.windowTitle(), zustand_.Fenstertitel);
  EXPECT_EQ(zustand_.LetzteEingabe.Jahr, 1996) << "recalculated";
  EXPECT_TRUE(f.Panel2->isVisible());

  Oeffnen(f, QStringLiteral("4500"));
  // A text view receives its mouse events in the viewport, so the double click is sent there and
  // not to Memo1 itself.
  QTest::mouseDClick(f.Memo1->viewport(), Qt::LeftButton);
  EXPECT_TRUE(f.Panel5->isHidden()) << "a double click closes it too";
}

TEST_F(Tabellenansicht, DruckInSeitenMitDerGewaehltenSchrift) {
  TForm1& f = Starten();
  // A fixed height for every font makes the page breaks independent of the fonts installed. At 50
  // units a line at most 72 lines fit on a page of 3600, so 249 lines would need at least four
  // pages.
  drucker_.Hoehenmass = [](const plattform::TSchrift&) { return 50; };
  drucker_.Hoehe = 60 * 60;
  Oeffnen(f, QStringLiteral("4500"));
  // Fewer pages than the table needs, so the limit is what ends the printout.
  f.SpinEdit1->setValue(3);

  skript_.Schrift(std::nullopt);
  f.SpeedButton7->click();
  EXPECT_TRUE(drucker_.Aufrufe().empty()) << "Cancel in the font dialog prints nothing";

  QFont gewaehlt(QStringLiteral("Liberation Mono"), 7);
  // The bold style is chosen on purpose, to see that the printout takes over only name and size.
  gewaehlt.setBold(true);
  skript_.Schrift(gewaehlt);
  f.SpeedButton7->click();
  EXPECT_TRUE(f.SpeedButton7->isEnabled());
  EXPECT_EQ(drucker_.Aufrufe(TArt::Titel).front().Text, "SALARIX V. 1.04");
  EXPECT_EQ(drucker_.Aufrufe(TArt::Ausrichtung).back().Text, "quer");
  // The first page needs no call for a new one, so three pages mean two calls.
  EXPECT_EQ(drucker_.Aufrufe(TArt::NeueSeite).size(), 2u) << "3 pages";
  const auto texte = drucker_.Aufrufe(TArt::Text);
  EXPECT_EQ(texte.front().Text, "SALARIX Monatliche Lohnsteuertabelle 1996");
  // The entry at 0 is the title checked above; the font is read from the text after it.
  EXPECT_EQ(texte[1].Schrift.Name, "Liberation Mono");
  EXPECT_EQ(texte[1].Schrift.Punkte, 7);
  EXPECT_FALSE(texte[1].Schrift.Fett) << "printed without the style";
  EXPECT_EQ(zustand_.TabellenSchrift.family(), QStringLiteral("Liberation Mono"));

  f.SpeedButton8->click();
  // The settings are written when the window closes, so the file can be read only after this.
  f.close();
  const std::string ini = Datei();
  for (const char* zeile :
       {"FontName=Liberation Mono\r\n", "Fontgr\366\337e=7\r\n", "Tabelle quer drucken=0\r\n", "Seiten=3\r\n"}) {
    // The names are the file's bytes in Windows-1252, \366 for ö and \337 for ß. An octal escape
    // ends after three digits, so the e that follows is not drawn into it as it would be with a
    // hexadecimal one.
    EXPECT_NE(ini.find(zeile), std::string::npos) << zeile;
  }
}

// Each failure of the orientation component ends either printout in the default exception box,
// before anything is printed; the table's print button works again (decided).
TEST_F(Tabellenansicht, FehlerDerDruckrichtungInDerFehlerbox) {
  struct Fall {
    // A plain function pointer is enough, since the lambdas in the table capture nothing. Each
    // sets one failure in the recorder.
    void (*einrichten)(testhilfe::TDruckaufzeichnung&);
    const char* text;
  };
  const Fall faelle[] = {
      {[](testhilfe::TDruckaufzeichnung& d) { d.OhneGeraetemodus = true; }, "Error retrieving DeviceMode"},
      {[](testhilfe::TDruckaufzeichnung& d) { d.TreiberFehlt = true; }, "Error loading driver AUFZEICH"},
      {[](testhilfe::TDruckaufzeichnung& d) { d.OhneEinstellungen = true; }, "Error ExtDevCaps ist NIL!!!!!"},
      {[](testhilfe::TDruckaufzeichnung& d) { d.Treiberantwort = 0; }, "Error updating printer driver."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    // Script and recorder are new in each round, so neither messages nor calls of the failure
    // before are counted.
    testhilfe::TDialogSkript skript;
    testhilfe::TDruckaufzeichnung drucker;
    fall.einrichten(drucker);
    TForm1 f(zustand_);
    f.show();
    skript.Text(QStringLiteral("4500"));
    f.BitBtn3->click();
    skript.Schrift(QFont(QStringLiteral("Courier New"), 6));
    f.SpeedButton7->click();
    // Closes the table view before the pay slip is printed from the main window.
    f.Memo1DblClick(nullptr);
    f.SpeedButton5->click();
    // One box from the table and one from the pay slip. A failure that left the first printout
    // hanging would show here as a missing second message.
    ASSERT_EQ(skript.Meldungen().size(), 2u);
    for (const auto& m : skript.Meldungen()) {
      EXPECT_EQ(m.art, plattform::TMeldungsart::Fehler);
      EXPECT_EQ(m.text, fall.text);
    }
    EXPECT_TRUE(drucker.Aufrufe(TArt::Beginnen).empty()) << "nothing printed";
    EXPECT_TRUE(f.SpeedButton7->isEnabled());
    f.close();
  }
}

TEST_F(Tabellenansicht, AbrechnungDruckenWieDasFensterSieZeigt) {
  TForm1& f = Starten();
  // Children make the benefit line visible, so Label28 and Label29 can be expected on paper too.
  Tippen(f.Edit2, QStringLiteral("1,5"));
  Tippen(f.Edit3, QStringLiteral("Jürgen Müller"));
  f.SpeedButton5->click();
  // Upright, although the table's setting for landscape is on: that setting does not apply to the
  // pay slip.
  EXPECT_EQ(drucker_.Ausrichtung(), plattform::TAusrichtung::Hochformat);
  const auto texte = drucker_.Aufrufe(TArt::Text);
  ASSERT_FALSE(texte.empty());
  EXPECT_EQ(plattform::AusCp1252(texte[0].Text), f.Label30->text());
  std::vector<QString> gedruckt;
  // The recorder holds the bytes as sent to the printer. They are converted before comparing, or
  // the umlauts would not match the labels.
  for (const auto& t : texte) gedruckt.push_back(plattform::AusCp1252(t.Text));
  for (const QLabel* l : {f.Label24, f.Label41, f.Label10, f.Label12, f.Label14, f.Label15, f.Label16, f.Label42,
                          f.Label19, f.Label18, f.Label20, f.Label22, f.Label28, f.Label29, f.Label25, f.Label26}) {
    // The text may stand anywhere among the printed ones; order and position are not checked.
    EXPECT_NE(std::find(gedruckt.begin(), gedruckt.end(), l->text()), gedruckt.end()) << l->objectName().toStdString();
  }
  EXPECT_NE(std::find(gedruckt.begin(), gedruckt.end(), QStringLiteral("1,5 Kinder")), gedruckt.end());

  // With an invalid tax class the panel shows no pay slip, and none is printed.
  const std::size_t vorher = drucker_.Aufrufe().size();
  Tippen(f.Edit1, QStringLiteral("9"));
  f.SpeedButton5->click();
  EXPECT_EQ(drucker_.Aufrufe().size(), vorher);
  ASSERT_EQ(skript_.Meldungen().size(), 1u);
  // Typing an invalid class shows no box, but printing with one does, with the same words as the
  // hint in the window.
  EXPECT_EQ(skript_.Meldungen()[0].text, "Zuerst eine gültige Steuerklasse eingeben (1-6)");
}

// Through the real printer object into PDF files, as a user without a printer gets them.
TEST_F(Tabellenansicht, EchteAusdruckeAlsPdf) {
  TForm1& f = Starten();
  const auto tabelle = ordner_.Pfad() / "tabelle.pdf";
  const auto abrechnung = ordner_.Pfad() / "abrechnung.pdf";
  plattform::TQtDrucker qt({tabelle, {}, false});
  // Returns the printer in use until now. It has to be put back before qt goes out of scope, or a
  // dangling pointer would remain for the closing of the window and the next tests.
  plattform::TDrucker* vorher = plattform::DruckerSetzen(&qt);
  Oeffnen(f, QStringLiteral("4500"));
  // 0 removes the page limit, so the whole table is printed.
  f.SpinEdit1->setValue(0);
  skript_.Schrift(QFont(QStringLiteral("Courier New"), 6));
  f.SpeedButton7->click();
  f.Memo1DblClick(nullptr);
  plattform::DruckerSetzen(vorher);
  plattform::TQtDrucker qt2({abrechnung, {}, false});
  vorher = plattform::DruckerSetzen(&qt2);
  f.SpeedButton5->click();
  plattform::DruckerSetzen(vorher);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(skript_.Meldungen().empty()) << skript_.Meldungen().front().text;

  const std::string text = testhilfe::Ausfuehren("/usr/bin/pdftotext", {"-layout", tabelle.string(), "-"}).Ausgabe;
  for (const char* muss : {"SALARIX Monatliche Lohnsteuertabelle 1996", "Lohn/", "bis DM", " 4500.15| I   |"}) {
    EXPECT_NE(text.find(muss), std::string::npos) << muss;
  }
  // The size of an A4 sheet in points, with the long side across.
  EXPECT_NE(testhilfe::Ausfuehren("/usr/bin/pdfinfo", {tabelle.string()}).Ausgabe.find("842 x 595"), std::string::npos)
      << "landscape";
  const std::string blatt = testhilfe::Ausfuehren("/usr/bin/pdftotext", {abrechnung.string(), "-"}).Ausgabe;
  for (const QLabel* l :
       std::initializer_list<const QLabel*>{f.Label30, f.Label23, f.Label24, f.Label9, f.Label10, f.Label26}) {
    // The blanks that pad the amounts to ten characters are cut off, since the extracted text need
    // not contain them.
    EXPECT_NE(blatt.find(l->text().trimmed().toStdString()), std::string::npos) << l->objectName().toStdString();
  }
}

// Without a printer both printouts become files in the documents folder, named after what they
// hold, so that table and pay slip can be told apart there.
TEST_F(Tabellenansicht, AblagedateienSagenWasSieEnthalten) {
  TForm1& f = Starten();
  const auto ablage = ordner_.Pfad() / "Dokumente";
  std::filesystem::create_directory(ablage);
  plattform::TQtDrucker qt({{}, ablage, false});
  plattform::TDrucker* vorher = plattform::DruckerSetzen(&qt);
  Oeffnen(f, QStringLiteral("4500"));
  skript_.Schrift(QFont(QStringLiteral("Courier New"), 6));
  f.SpeedButton7->click();
  // Read straight after the printout, because the next one replaces it.
  const std::string tabelle = qt.LetzteDatei().filename().string();
  f.Memo1DblClick(nullptr);
  // A slash cannot be part of a file name; the expected name has an underscore in its place.
  Tippen(f.Edit3, QStringLiteral("Jürgen Müller/Söhne"));
  // Setting the index starts no recalculation, so March in the file name shows that printing reads
  // the inputs anew.
  f.ComboBox1->setCurrentIndex(2);
  f.SpeedButton5->click();
  const std::string abrechnung = qt.LetzteDatei().filename().string();
  plattform::DruckerSetzen(vorher);

  const std::string zeit = R"( \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.pdf)";
  // regex_match compares the whole name, so nothing may stand before the program's title or after
  // ".pdf".
  EXPECT_TRUE(std::regex_match(tabelle, std::regex(R"(SALARIX V\. 1\.04 Lohnsteuertabelle 1996)" + zeit))) << tabelle;
  EXPECT_TRUE(std::regex_match(
      abrechnung, std::regex(R"(SALARIX V\. 1\.04 Gehaltsabrechnung Jürgen Müller_Söhne März 1996)" + zeit)))
      << abrechnung;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ablage), std::filesystem::directory_iterator()), 2);
  EXPECT_EQ(skript_.Meldungen().size(), 2u) << "each announced";
}

// A print font of SALRIX.INI that is not fixed-pitch: the dialog offers the table's own font, and
// the window prints what the command line prints for the same font.
TEST_F(Tabellenansicht, DruckschriftWieAufDerBefehlszeile) {
  for (const char* name : {"Arial", "Lucida Console", "DejaVu Sans Mono"}) {
    SCOPED_TRACE(name);
    testhilfe::TDialogSkript skript;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when the window reads it. It also replaces what the round before wrote on closing.
    std::ofstream(zustand_.Einstellungsdatei, std::ios::binary)
        << "[Options]\r\nFontName=" << name << "\r\nFontgr\366\337e=6\r\nSeiten=0\r\n";
    TForm1 f(zustand_);
    f.show();
    const auto fenster = ordner_.Pfad() / "fenster.pdf";
    plattform::TQtDrucker qt({fenster, {}, false});
    plattform::TDrucker* vorher = plattform::DruckerSetzen(&qt);
    skript.Text(QStringLiteral("4500"));
    f.BitBtn3->click();
    skript.SchriftUebernehmen();
    f.SpeedButton7->click();
    plattform::DruckerSetzen(vorher);
    ASSERT_EQ(skript.Schriftangebote().size(), 1u);
    // Of the three names only this one is expected to be offered as it stands; the other two give
    // way to Courier New.
    const bool fest = std::string_view(name) == "DejaVu Sans Mono";
    EXPECT_EQ(skript.Schriftangebote()[0].family(), QString::fromLatin1(fest ? name : "Courier New"));
    EXPECT_TRUE(skript.Meldungen().empty());
    f.close();

    const auto befehl = ordner_.Pfad() / "befehl.pdf";
    // The same year, font and size as in the window, so that any difference between the two files
    // comes from the way they were printed.
    const auto lauf = testhilfe::Ausfuehren(
        SALRIX_PROGRAMM, {"tabelle", "--pdf", befehl.string(), "--jahr", "1996", "--schrift", name, "--groesse", "6"});
    ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
    const auto schriften = [](const std::filesystem::path& pdf) {
      std::string namen;
      std::istringstream zeilen(testhilfe::Ausfuehren("/usr/bin/pdffonts", {pdf.string()}).Ausgabe);
      // The font's name after its subset tag, line by line below the two heading lines.
      std::string zeile;
      for (int n = 0; std::getline(zeilen, zeile); ++n) {
        // In "ABCDEF+LiberationMono TrueType" the plus is at 6 and the blank at 21, so 14
        // characters are taken from 7 on. Without a plus, npos + 1 wraps to 0 and the whole name
        // up to the blank is taken.
        if (n >= 2) namen += zeile.substr(zeile.find('+') + 1, zeile.find(' ') - zeile.find('+') - 1) + "\n";
      }
      return namen;
    };
    EXPECT_EQ(schriften(fenster), schriften(befehl));
    // The PDF names the font actually embedded: for Courier New that is Liberation Mono here.
    EXPECT_NE(schriften(fenster).find(fest ? "DejaVuSansMono" : "LiberationMono"), std::string::npos)
        << schriften(fenster);
    const auto text = [](const std::filesystem::path& pdf) {
      return testhilfe::Ausfuehren("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).Ausgabe;
    };
    // Equal text with the layout kept also means the same rows and columns, not just the same
    // font.
    EXPECT_EQ(text(fenster), text(befehl));
  }
}

}  // namespace
}  // namespace salrix::test
