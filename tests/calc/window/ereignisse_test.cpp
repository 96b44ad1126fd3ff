// The main window's events: tax class check, care rate by month and year, the year spin,
// hints, F1 help, centring, the about box.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "calc/window/about_box.h"
#include "platform/fenster/hilfe.h"
#include "platform/fenster/spin_button.h"
#include "tests/calc/window/fenster_test.h"

namespace salrix::test {
namespace {

// Drives the main window through its widgets and checks what the user then sees and what the
// window stores in zustand_. Each test gets a fresh window from Starten(), enters text with
// Tippen, clicks buttons or emits signals, and then reads back labels, focus, tooltips or the help
// topic. Answers for a modal box have to be scripted before the action that opens it. The help is
// reached through plattform::Hilfe() and not through the window, so a test of its visibility first
// brings it into a known state.
class Ereignisse : public TFensterTest {};

TEST_F(Ereignisse, SteuerklasseNurAlsEineZifferVonEinsBisSechs) {
  TForm1& f = Starten();
  for (const char* gueltig : {"1", "2", "3", "4", "5", "6"}) {
    Tippen(f.Edit1, QString::fromLatin1(gueltig));
    EXPECT_TRUE(f.Panel2->isVisible()) << gueltig;
    // The digit's character code less that of '0' is the number itself: for "3" that is 51 - 48 =
    // 3.
    EXPECT_EQ(zustand_.LetzteEingabe.Steuerklasse, gueltig[0] - '0');
  }
  // The field's exact text decides, not a number read from it: "01", "1 " and " 3" would pass
  // after trimming or conversion, and "12" begins with a valid digit.
  for (const char* ungueltig : {"0", "7", "9", "a", "", "1 ", "01", "12", " 3"}) {
    // A valid class first, so that the panel is visible again; otherwise the panel hidden by the
    // entry before would satisfy the check.
    Tippen(f.Edit1, QStringLiteral("3"));
    // Tippen sends its keys straight to Edit1 without moving the focus. With the focus parked
    // here, finding it in Edit1 afterwards shows that the window itself put it there.
    f.Edit5->setFocus();
    Tippen(f.Edit1, QString::fromLatin1(ungueltig));
    EXPECT_FALSE(f.Panel2->isVisible()) << '"' << ungueltig << '"';
    EXPECT_EQ(f.focusWidget(), f.Edit1) << '"' << ungueltig << '"';
  }
  // Label2 lies under the panel and is seen now.
  EXPECT_EQ(f.Label2->text(), QStringLiteral("Zuerst eine gültige Steuerklasse eingeben (1-6)"));
  EXPECT_TRUE(f.Label2->isVisible());
  // isVisible() is also true for a widget that a sibling covers. That Label2 lies wholly within
  // the panel's rectangle shows that the panel hides the hint whenever it is shown.
  EXPECT_TRUE(f.Panel2->geometry().contains(f.Label2->geometry()));

  Tippen(f.Edit1, QStringLiteral("3"));
  EXPECT_TRUE(f.Panel2->isVisible());
  EXPECT_EQ(f.Label10->text(), QStringLiteral("   -398.50")) << "class 3 results, 1996, 4500 DM";
  EXPECT_TRUE(skript_.Meldungen().empty()) << "an invalid class is never reported in a box";
}

TEST_F(Ereignisse, KlasseFuenfSetztDieKinderAufNull) {
  TForm1& f = Starten();
  Tippen(f.Edit9, QStringLiteral("1997"));
  Tippen(f.Edit6, QStringLiteral("13.5"));
  Tippen(f.Edit2, QStringLiteral("2"));
  // The child benefit line has to be on screen before the class changes, or finding it hidden
  // below would prove nothing.
  ASSERT_TRUE(f.Label29->isVisible());
  Tippen(f.Edit1, QStringLiteral("5"));
  // The window rewrites the field itself, so the input on screen and the stored number of children
  // agree.
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("0"));
  EXPECT_FALSE(f.Label28->isVisible());
  EXPECT_FALSE(f.Label29->isVisible());
  EXPECT_EQ(zustand_.LetzteEingabe.Kinder, 0.0L);
  // The amounts of class 5 without children, 1997, 4500 DM.
  EXPECT_EQ(f.Label10->text(), QStringLiteral("  -1429.83"));
  EXPECT_EQ(f.Label12->text(), QStringLiteral("   -107.23"));
  // Of the 4500 DM there go off 1429.83 and 107.23 from above, 303.75 for health, 38.25 for care,
  // 456.75 for pension and 146.25 for unemployment, which leaves 2017.94.
  EXPECT_EQ(f.Label26->text(), QStringLiteral("   2017.94"));
}

TEST_F(Ereignisse, PflegesatzNachMonatUndJahr) {
  TForm1& f = Starten();
  struct Fall {
    const char* jahr;
    const char* monat;  // nullptr: none selected
    bool prozent;
    const char* erwartet;
  };
  // In 1996 the rate changes from 1 in June to 1.7 in July, and without a month it is 1. The last
  // row has the box unticked and must keep the typed rate although December lies after the change.
  const Fall faelle[] = {
      {"1996", "Juni", true, "1"},  {"1996", "Juli", true, "1.7"},      {"1997", "Januar", true, "1.7"},
      {"1996", nullptr, true, "1"}, {"1996", "Dezember", false, "2,5"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.jahr) + " " + (fall.monat ? fall.monat : "-"));
    f.CheckBox2->setChecked(fall.prozent);
    // A rate that the rule gives in none of the ticked cases, so a value left untouched would be
    // noticed.
    Tippen(f.Edit7, QStringLiteral("2,5"));
    // The year first, with a month that does not change the rule's answer for it.
    f.ComboBox1->setCurrentIndex(-1);
    // With the box ticked the year alone already sets the rate. In the July case the field goes
    // from 2,5 to 1 here and to 1.7 only with the month.
    Tippen(f.Edit9, QString::fromLatin1(fall.jahr));
    f.Edit5->setFocus();
    if (fall.monat != nullptr) {
      // As the user picks it: the change fires on the choice.
      const int index = f.ComboBox1->findText(QString::fromUtf8(fall.monat));
      f.ComboBox1->setCurrentIndex(index);
      // Qt emits activated() when a user picks an entry, not on setCurrentIndex(), so the test has
      // to send the signal itself after setting the index.
      emit f.ComboBox1->activated(index);
      if (fall.prozent) {
        EXPECT_EQ(f.focusWidget(), f.Edit7) << "the rate is offered for checking";
      }
    }
    EXPECT_EQ(f.Edit7->text(), QString::fromLatin1(fall.erwartet));
  }
  // Unticked, the rate stays, but the month still recalculates.
  f.CheckBox2->setChecked(false);
  Tippen(f.Edit7, QStringLiteral("40"));
  f.ComboBox1->setCurrentIndex(0);
  emit f.ComboBox1->activated(0);
  EXPECT_EQ(f.Edit7->text(), QStringLiteral("40"));
  // The loop ended with December 1996, so January in the heading comes from this last pick. The
  // name field is empty, which leaves the blank before the comma.
  EXPECT_EQ(f.Label30->text(), QStringLiteral("Gehaltsabrechnung für , Januar 1996"));
}

TEST_F(Ereignisse, MonatAusDemProgrammFeuertNichts) {
  TForm1& f = Starten();
  Tippen(f.Edit7, QStringLiteral("2,5"));
  // Index 8 is September. If the window reacted to it, the care rate typed above would be replaced
  // and the heading would name another month.
  f.ComboBox1->setCurrentIndex(8);
  EXPECT_EQ(f.Edit7->text(), QStringLiteral("2,5"));
  EXPECT_EQ(f.Label30->text(), QStringLiteral("Gehaltsabrechnung für , Januar 1996")) << "no recalculation";
}

TEST_F(Ereignisse, JahrPfeile) {
  TForm1& f = Starten();
  struct Fall {
    const char* vorher;
    bool hoch;
    const char* nachher;
  };
  // A step is held within 1996 and 1997: 2005 down gives 2004 and so 1997, 1800 up gives 1801 and
  // so 1996. The smallest int must not wrap round on the way down, since 2147483647 would end at
  // 1997 instead of 1996.
  const Fall faelle[] = {
      {"1997", true, "1997"},         {"1996", false, "1996"}, {"1996", true, "1997"}, {"1997", false, "1996"},
      {"2005", false, "1997"},        {"1800", true, "1996"},  {"abc", true, "1997"},  {"abc", false, "1996"},
      {"-2147483648", false, "1996"}, {"$7CF", true, "1997"},
  };
  for (const Fall& fall : faelle) {
    // The field takes letters and signs too. The check at the end of Tippen stops only Tippen when
    // it fails, and the test goes on from there.
    Tippen(f.Edit9, QString::fromLatin1(fall.vorher));
    (fall.hoch ? f.SpinButton1->Hoch() : f.SpinButton1->Runter())->click();
    EXPECT_EQ(f.Edit9->text(), QString::fromLatin1(fall.nachher)) << fall.vorher << (fall.hoch ? " hoch" : " runter");
    EXPECT_TRUE(zustand_.Bereit);
    EXPECT_TRUE(f.Label30->text().endsWith(QString::fromLatin1(fall.nachher)));
  }
  // With the care box ticked the step sets the rate for January of the new year.
  f.ComboBox1->setCurrentIndex(0);
  // Starting from 1997 makes the step down a real change of year, to January 1996, where the rate
  // is 1.
  Tippen(f.Edit9, QStringLiteral("1997"));
  f.SpinButton1->Runter()->click();
  EXPECT_EQ(f.Edit7->text(), QStringLiteral("1"));
  // 1 percent of 4500 DM is 45.00, and half of it is deducted: 22.50.
  EXPECT_EQ(f.Label18->text(), QStringLiteral("    -22.50"));
}

TEST_F(Ereignisse, HilfehinweiseEinUndAus) {
  TForm1& f = Starten();
  const std::vector<QWidget*> folgen = {f.Edit1,     f.Edit5,   f.Edit9,        f.SpinButton1, f.CheckBox1,
                                        f.CheckBox6, f.BitBtn3, f.SpeedButton5, f.BitBtnClose, f.SpinEdit1};
  // These keep their hints whatever CheckBox5 says, the switch itself included, so its hint still
  // tells how to bring the others back.
  const std::vector<QWidget*> bleiben = {f.Label1, f.Label4, f.ComboBox1, f.CheckBox5};
  for (QWidget* w : folgen) EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
  EXPECT_EQ(f.Edit5->toolTip(),
            QStringLiteral("Bitte geben Sie hier den Monatslohn/gehalt ein. Einmalzahlungen nur, soweit sie der "
                           "vollen Steuer- & Sozialversicherungspflicht unterliegen."));

  f.CheckBox5->setChecked(false);
  for (QWidget* w : folgen) EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
  for (QWidget* w : bleiben) EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
  EXPECT_EQ(f.CheckBox5->toolTip(), QStringLiteral("Hier können die gelben Hilfshinweise ein/ausgeschaltet werden"));

  // Unticking empties the tooltips, so their texts have to be kept elsewhere for this second
  // change to restore them.
  f.CheckBox5->setChecked(true);
  for (QWidget* w : folgen) EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
}

TEST_F(Ereignisse, F1ZeigtDasThemaDesFeldes) {
  TForm1& f = Starten();
  // clang-format off
  const std::pair<QWidget*, const char*> faelle[] = {
      {f.Edit3, "MName"},          {f.ComboBox1, "MMonat"},  {f.Edit1, "MSteuerklasse"},
      {f.Edit2, "MKinder"},        {f.Edit4, "MMonatsfreibetrag"}, {f.Edit5, "MBruttolohn"},
      {f.Edit6, "MKrankenkassenbeitrag"}, {f.Edit7, "MPflegeversicherungsbeitrag"},
      {f.Edit8, "MKiSt"},          {f.Edit9, "MJahr"},       {f.CheckBox6, "MKindergeld"},
      {f.CheckBox3, "MBeamter"},   {f.CheckBox4, "MNeueBuL"}, {f.CheckBox1, "MProzent"},
      {f.CheckBox2, "MProzent"},   {f.BitBtn3, "MLohnsteuertabelle"}, {f.BitBtnClose, "MAbbruch"},
  };
  // clang-format on
  for (const auto& [feld, thema] : faelle) {
    // The window takes the topic from the field that has the focus, so each round moves it before
    // the key.
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_F1);
    // keyClick sends press and release. The press shows the topic of the field's help number, the
    // release then the field's own keyword, and it is the keyword that is left at the end.
    EXPECT_EQ(plattform::Hilfe().Thema(), QString::fromLatin1(thema)) << feld->objectName().toStdString();
  }
  ASSERT_NE(plattform::Hilfe().Fenster(), nullptr);
  EXPECT_TRUE(plattform::Hilfe().Fenster()->isVisible());

  // Another key shows no help.
  plattform::Hilfe().Fenster()->hide();
  f.Edit5->setFocus();
  QTest::keyClick(f.Edit5, Qt::Key_F2);
  EXPECT_FALSE(plattform::Hilfe().Fenster()->isVisible());
  // A control outside the table gets the topic of its help number on the way down.
  f.CheckBox5->setFocus();
  // Press and release are sent apart here to show that the topic already stands after the press
  // and that the release leaves it alone for a control without a keyword.
  QTest::keyPress(f.CheckBox5, Qt::Key_F1);
  EXPECT_EQ(plattform::Hilfe().Thema(), QStringLiteral("Hauptfenster"));
  QTest::keyRelease(f.CheckBox5, Qt::Key_F1);
  EXPECT_EQ(plattform::Hilfe().Thema(), QStringLiteral("Hauptfenster"));
  EXPECT_EQ(f.Edit5->text(), QStringLiteral("4500")) << "F1 types nothing";
}

// Under a window manager the help window shown as F1 goes down takes the focus, and the key
// comes up there. The topic is still that of the field F1 was pressed in.
TEST_F(Ereignisse, F1HilfeNimmtDenFokusUndDasThemaBleibtDasDesFeldes) {
  TForm1& f = Starten();
  f.activateWindow();
  // Activation arrives as an event of its own. Without waiting, the keys could be sent before the
  // window has the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The second field runs with the help window already open from the first, which then has to come
  // to the front again.
  for (const auto& [feld, thema] :
       {std::pair<QWidget*, const char*>{f.Edit5, "MBruttolohn"}, std::pair<QWidget*, const char*>{f.Edit9, "MJahr"}}) {
    feld->setFocus();
    QTest::keyPress(feld, Qt::Key_F1);
    QWidget* hilfe = plattform::Hilfe().Fenster();
    ASSERT_NE(hilfe, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(hilfe));
    EXPECT_EQ(QApplication::activeWindow(), hilfe);
    QWidget* dort = hilfe->focusWidget() != nullptr ? hilfe->focusWidget() : hilfe;
    // A key held down repeats there before it comes up.
    for (const QEvent::Type art : {QEvent::KeyRelease, QEvent::KeyPress}) {
      // The last argument marks the event as an auto-repeat. A repeated key sends releases as
      // well, and those must not be taken for the real one.
      QKeyEvent wiederholt(art, Qt::Key_F1, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(dort, &wiederholt);
    }
    // Still the topic that belongs to the field's help number; at() would throw if that number
    // were not in the table.
    EXPECT_EQ(plattform::Hilfe().Thema(), Hilfekontexte().at(plattform::Hilfekontext(feld))) << "on the way down";
    // The real release goes to the help window, not to the field, so the window must have
    // remembered the field since the press.
    QTest::keyRelease(dort, Qt::Key_F1);
    EXPECT_EQ(plattform::Hilfe().Thema(), QString::fromLatin1(thema)) << feld->objectName().toStdString();
    EXPECT_EQ(QApplication::activeWindow(), hilfe) << "the help keeps the focus";
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
}

// The help window has no parent; the program still ends with its main window.
TEST_F(Ereignisse, SchliessenBeendetDasProgrammAuchBeiOffenerHilfe) {
  TForm1& f = Starten();
  f.Inhaltsverzeichnis1->trigger();
  ASSERT_TRUE(plattform::Hilfe().Fenster()->isVisible());
  // The click is queued and runs once exec() has started the event loop. Clicked directly, the
  // request to quit would come before there is a loop to end.
  QTimer::singleShot(0, &f, [&f] { f.BitBtnClose->click(); });
  QTimer wache;
  wache.setSingleShot(true);
  // A guard: if closing the window does not end the loop, it ends after 5 seconds with code 1, and
  // the test fails instead of hanging.
  QObject::connect(&wache, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  wache.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 0) << "the program still ran 5 s after its window closed";
  EXPECT_FALSE(plattform::Hilfe().Fenster()->isVisible());
  EXPECT_TRUE(std::filesystem::exists(zustand_.Einstellungsdatei));
}

TEST_F(Ereignisse, JedesStichwortUndJedeNummerHatIhrThema) {
  for (const char* thema : {"Inhalt", "MName", "MMonat", "MSteuerklasse", "MKinder", "MMonatsfreibetrag", "MBruttolohn",
                            "MKrankenkassenbeitrag", "MPflegeversicherungsbeitrag", "MKiSt", "MJahr", "MKindergeld",
                            "MBeamter", "MNeueBuL", "MProzent", "MLohnsteuertab", "MLohnsteuertabelle", "MAbbruch"}) {
    EXPECT_TRUE(plattform::Hilfe().Vorhanden(QString::fromLatin1(thema))) << thema;
  }
  for (const auto& [nummer, thema] : Hilfekontexte()) {
    EXPECT_TRUE(plattform::Hilfe().Vorhanden(thema)) << nummer;
  }
  TForm1& f = Starten();
  for (QWidget* w : {static_cast<QWidget*>(f.Edit9), static_cast<QWidget*>(f.SpinButton1),
                     static_cast<QWidget*>(f.Memo1), static_cast<QWidget*>(f.Edit5)}) {
    // The lookup by help number with at() in the F1 test relies on this: the number found for a
    // widget must be a key of the table.
    EXPECT_EQ(Hilfekontexte().count(plattform::Hilfekontext(w)), 1u) << w->objectName().toStdString();
  }
  f.Inhaltsverzeichnis1->trigger();
  EXPECT_EQ(plattform::Hilfe().Thema(), QStringLiteral("Inhalt"));
}

TEST_F(Ereignisse, BreiteresFensterZentriertDieTafeln) {
  TForm1& f = Starten();
  // The distances to Panel1 are taken before the window grows, so the checks below hold whatever
  // the layout's actual positions are.
  const int abstand = f.Panel2->x() - f.Panel1->x();
  const int knopf = f.BitBtn3->x() - f.Panel1->x();
  const int hinweis = f.Label2->x() - f.Panel1->x();
  f.resize(f.width() + 200, f.height());
  QCoreApplication::processEvents();
  // The left margin that centres Panel1: in an area 1000 wide a panel of 600 starts at 200. An odd
  // remainder is cut by the division, hence the tolerance of one pixel.
  const int mitte = (f.centralWidget()->width() - f.Panel1->width()) / 2;
  EXPECT_NEAR(f.Panel1->x(), mitte, 1);
  EXPECT_EQ(f.Panel2->x() - f.Panel1->x(), abstand);
  EXPECT_EQ(f.BitBtn3->x() - f.Panel1->x(), knopf);
  EXPECT_EQ(f.Label2->x() - f.Panel1->x(), hinweis);
}

TEST_F(Ereignisse, AboutBox) {
  TForm1& f = Starten();
  // The function is handed over before About1 is triggered, because that call returns only when
  // the modal box is done.
  skript_.Fenster([&](QDialog& d) {
    auto* box = qobject_cast<TAboutBox*>(&d);
    EXPECT_EQ(box, f.AboutBox());
    // A failed EXPECT does not stop the function, and an ASSERT cannot be used where a value is
    // returned, so a wrong box has to leave here before it is dereferenced.
    if (box == nullptr) return static_cast<int>(QDialog::Rejected);
    box->show();
    const QPoint mitte = f.screen()->availableGeometry().center();
    // Within the frame's few pixels, which are known only once the box is shown.
    EXPECT_LE((box->frameGeometry().center() - mitte).manhattanLength(), 6) << "centred on the screen";
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box->ProductName->text(), QStringLiteral("SALARIX"));
    EXPECT_TRUE(box->ProductName->font().bold());
    EXPECT_EQ(box->Version->text(), QStringLiteral("Version 1.03"));
    EXPECT_FALSE(box->ProgramIcon->pixmap().isNull());
    box->OKButton->setFocus();
    QTest::keyClick(box->OKButton, Qt::Key_F1);
    EXPECT_EQ(plattform::Hilfe().Thema(), QStringLiteral("Hauptfenster")) << "help number 100";
    box->OKButton->click();
    EXPECT_FALSE(box->isVisible());
    return box->result();
  });
  // Away from the middle of the screen, so that the middle of the window is not that of the screen.
  f.move(0, 0);
  f.About1->trigger();
  EXPECT_EQ(skript_.ModaleFenster(), std::vector<QString>{QStringLiteral("AboutBox")});
  EXPECT_EQ(f.AboutBox()->result(), QDialog::Accepted);
}

TEST_F(Ereignisse, TasteAufEinemKaestchenRechnetNeu) {
  TForm1& f = Starten();
  // A year that no calculation leaves behind here. Finding 1996 again after the key shows that the
  // inputs were read anew.
  zustand_.LetzteEingabe.Jahr = 0;
  QTest::keyClick(f.CheckBox4, Qt::Key_X);
  EXPECT_EQ(zustand_.LetzteEingabe.Jahr, 1996);
  EXPECT_FALSE(f.CheckBox4->isChecked()) << "a letter does not tick the box";
}

TEST_F(Ereignisse, AbbrechenSchliesstDasFenster) {
  TForm1& f = Starten();
  f.activateWindow();
  // The Escape shortcut of the close button works only in an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.CheckBox5->setFocus();
  QTest::keyClick(f.CheckBox5, Qt::Key_Escape);
  // A button pressed by its shortcut shows itself pressed for a moment before it clicks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
  EXPECT_TRUE(std::filesystem::exists(zustand_.Einstellungsdatei));
}

TEST_F(Ereignisse, TitelUndVersion) {
  TForm1& f = Starten();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("SALARIX Nettolohnberechnung 1996/1997"));
  EXPECT_EQ(f.Label32->text(), QStringLiteral("SALARIX V. 1.04"));
  EXPECT_FALSE(f.Panel5->isVisible());
  EXPECT_FALSE(f.Panel6->isVisible());
  EXPECT_EQ(f.SpinEdit1->minimum(), 0);
  EXPECT_EQ(f.SpinEdit1->maximum(), 9);
}

}  // namespace
}  // namespace salrix::test
