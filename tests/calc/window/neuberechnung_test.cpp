// The recalculation through the real window: inputs typed into the fields, results read from the
// labels. The amounts are those of the pay engine's own tested cases.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include "tests/calc/window/fenster_test.h"

namespace salrix::test {
namespace {

// An amount label: right-aligned to 10 characters.
QString B(const char* betrag) { return QString::fromLatin1(betrag).rightJustified(10); }

// One pay slip as the user enters it and as the window shows it. The rows of kFaelle fill the
// members by position, so a member moved or inserted here shifts the values in every row. Amounts
// stand without padding, and B() brings them to the width of the labels. Since one window serves
// all rows, each row has to give every input, or it would inherit values from the row before.
struct TFall {
  const char* name;
  // Inputs; the year is typed first, since it may rewrite the care rate.
  const char* jahr;
  // Index in the month list, counted from 0: 2 is March, 6 is July.
  int monat;
  const char* empfaenger;
  const char* klasse;
  const char* kinder;
  // Lowers the taxable pay only: with 500 the 4500 become 4000 for the tax, while the
  // contributions are still taken from 4500.
  const char* freibetrag;
  // Whole marks without decimals, since the test appends ".00" to form the expected texts.
  const char* brutto;
  const char* kv;
  // True reads kv as a percentage, false as an amount in DM. 13.5 percent of 4500 is 607.50, of
  // which half, 303.75, is deducted; 300 DM gives a subsidy of 150.00.
  bool kvProzent;
  const char* pv;
  bool pvProzent;
  const char* kirchensteuer;
  // What the labels show.
  const char* kopf;
  const char* steuerbrutto;
  const char* lohnsteuer;
  // Without children this is 7.5 percent of the wage tax, cut to the pfennig: 868.08 gives 65.106
  // and so 65.10. Two children lower it to 38.38 at the same wage tax.
  const char* soli;
  // Not always the given rate applied to the wage tax shown: 9 percent of 398.50 would be more
  // than 35, yet with 1,5 children the row expects 16.80.
  const char* kirche;
  const char* kvText;
  // The sign shows the direction: a deduction is negative, a subsidy of the employer positive. At
  // zero it depends on the kind of input, since 0 percent gives "-0.00" and 0 DM gives "0.00".
  const char* kvBetrag;
  const char* pvText;
  const char* pvBetrag;
  const char* rente;
  const char* arbeitslos;
  const char* kindergeld;  // nullptr: the line is hidden
  // The gross pay with all signed amounts added, before they are rounded for display. In the 7000
  // DM row the subsidies shown as 415.13 and 52.28 would lead to 4633.30; with 415.125 and 52.275
  // the result is 4633.29.
  const char* auszahlung;
  bool hinweis;  // Label27
};

// clang-format off
const TFall kFaelle[] = {
    {"Abzuege von 0 zeigen -0.00", "1996", 0, "", "1", "0", "0", "4500", "13", true, "1", true, "0",
     "Gehaltsabrechnung für , Januar 1996", "(Steuerbrutto: 4500.00)", "-868.08", "-65.10", "-0.00",
     "Krankenkassenbeitrag", "-292.50", "Pflegeversicherung", "-22.50", "-432.00", "-146.25", nullptr,
     "2673.57", false},
    {"ueber der Krankenkassengrenze zahlt der Arbeitgeber zu", "1997", 0, "", "1", "0", "0", "7000",
     "13.5", true, "1.7", true, "0", "Gehaltsabrechnung für , Januar 1997", "(Steuerbrutto: 7000.00)",
     "-1763.83", "-132.28", "-0.00", "Arbeitgeberzuschuß freiw. Krankenkasse", "415.13",
     "Arbeitgeberzuschuß Pflegeversicherung", "52.28", "-710.50", "-227.50", nullptr, "4633.29", true},
    {"Krankenkasse in DM: halber Beitrag als Zuschuss", "1997", 0, "", "1", "0", "0", "4500", "300",
     false, "1.7", true, "0", "Gehaltsabrechnung für , Januar 1997", "(Steuerbrutto: 4500.00)",
     "-868.08", "-65.10", "-0.00", "Arbeitgeberzuschuß freiw. Krankenkasse", "150.00",
     "Pflegeversicherung", "-38.25", "-456.75", "-146.25", nullptr, "3075.57", false},
    {"0 DM zeigt 0.00, 0 Prozent -0.00", "1997", 0, "", "1", "0", "0", "4500", "0", false, "0", true,
     "0", "Gehaltsabrechnung für , Januar 1997", "(Steuerbrutto: 4500.00)", "-868.08", "-65.10",
     "-0.00", "Krankenkassenbeitrag", "0.00", "Pflegeversicherung", "-0.00", "-456.75", "-146.25",
     nullptr, "2963.82", false},
    {"Freibetrag mindert nur das Steuerbrutto", "1997", 0, "", "1", "0", "500", "4500", "13.5", true,
     "1.7", true, "0", "Gehaltsabrechnung für , Januar 1997", "(Steuerbrutto: 4000.00)", "-710.25",
     "-53.26", "-0.00", "Krankenkassenbeitrag", "-303.75", "Pflegeversicherung", "-38.25", "-456.75",
     "-146.25", nullptr, "2791.49", false},
    {"1995 wird 1996", "1995", 2, "Jürgen Meier", "1", "0", "0", "4500", "13.5", true, "1.7", true, "0",
     "Gehaltsabrechnung für Jürgen Meier, März 1996", "(Steuerbrutto: 4500.00)", "-868.08", "-65.10",
     "-0.00", "Krankenkassenbeitrag", "-303.75", "Pflegeversicherung", "-38.25", "-432.00", "-146.25",
     nullptr, "2646.57", false},
    {"Kindergeld mit dem Lohn", "1997", 0, "", "1", "2", "0", "4500", "13.5", true, "1.7", true, "0",
     "Gehaltsabrechnung für , Januar 1997", "(Steuerbrutto: 4500.00)", "-868.08", "-38.38", "-0.00",
     "Krankenkassenbeitrag", "-303.75", "Pflegeversicherung", "-38.25", "-456.75", "-146.25", "440.00",
     "3088.54", false},
    {"Klasse 3, anderthalb Kinder, Kirchensteuer 9 mit Komma", "1996", 6, "", "3", "1,5", "0", "4500",
     "13.5", true, "1.7", true, "9,0", "Gehaltsabrechnung für , Juli 1996", "(Steuerbrutto: 4500.00)",
     "-398.50", "-0.00", "-16.80", "Krankenkassenbeitrag", "-303.75", "Pflegeversicherung", "-38.25",
     "-432.00", "-146.25", "300.00", "3464.45", false},
};
// clang-format on

class Neuberechnung : public TFensterTest {};

TEST_F(Neuberechnung, EingabenWerdenZurAbrechnung) {
  TForm1& f = Starten();
  for (const TFall& fall : kFaelle) {
    SCOPED_TRACE(fall.name);
    Tippen(f.Edit9, QString::fromUtf8(fall.jahr));
    // Setting the index starts no recalculation. The month takes effect with the typing that
    // follows.
    f.ComboBox1->setCurrentIndex(fall.monat);
    Tippen(f.Edit3, QString::fromUtf8(fall.empfaenger));
    Tippen(f.Edit1, QString::fromUtf8(fall.klasse));
    Tippen(f.Edit2, QString::fromUtf8(fall.kinder));
    Tippen(f.Edit4, QString::fromUtf8(fall.freibetrag));
    Tippen(f.Edit5, QString::fromUtf8(fall.brutto));
    f.CheckBox1->setChecked(fall.kvProzent);
    Tippen(f.Edit6, QString::fromUtf8(fall.kv));
    f.CheckBox2->setChecked(fall.pvProzent);
    // Typed after the year and the tick box, both of which may concern the care rate, so that the
    // row's own rate is the one that counts.
    Tippen(f.Edit7, QString::fromUtf8(fall.pv));
    Tippen(f.Edit8, QString::fromUtf8(fall.kirchensteuer));

    EXPECT_TRUE(f.Panel2->isVisible());
    EXPECT_EQ(f.Label30->text(), QString::fromUtf8(fall.kopf));
    const std::string brutto = std::string(fall.brutto) + ".00";
    EXPECT_EQ(f.Label24->text(), B(brutto.c_str()));
    EXPECT_EQ(f.Label41->text(), QString::fromUtf8(fall.steuerbrutto));
    EXPECT_EQ(f.Label42->text(), QString::fromStdString("(SV-Brutto: " + brutto + ")"));
    EXPECT_EQ(f.Label10->text(), B(fall.lohnsteuer));
    EXPECT_EQ(f.Label12->text(), B(fall.soli));
    EXPECT_EQ(f.Label14->text(), B(fall.kirche));
    EXPECT_EQ(f.Label15->text(), QString::fromUtf8(fall.kvText));
    EXPECT_EQ(f.Label16->text(), B(fall.kvBetrag));
    EXPECT_EQ(f.Label19->text(), QString::fromUtf8(fall.pvText));
    EXPECT_EQ(f.Label18->text(), B(fall.pvBetrag));
    EXPECT_EQ(f.Label20->text(), B(fall.rente));
    EXPECT_EQ(f.Label22->text(), B(fall.arbeitslos));
    EXPECT_EQ(f.Label28->isVisible(), fall.kindergeld != nullptr);
    EXPECT_EQ(f.Label29->isVisible(), fall.kindergeld != nullptr);
    if (fall.kindergeld != nullptr) {
      EXPECT_EQ(f.Label29->text(), B(fall.kindergeld));
    }
    EXPECT_EQ(f.Label26->text(), B(fall.auszahlung));
    EXPECT_EQ(f.Label27->isVisible(), fall.hinweis);
  }
}

TEST_F(Neuberechnung, DieZuletztGelesenenWerteBleibenFuerDieBerichte) {
  TForm1& f = Starten();
  // The comma is stored as a point for the table's start value, and 4500.5 is exact in binary,
  // which allows the plain comparisons below.
  Tippen(f.Edit5, QStringLiteral("4500,5"));
  EXPECT_EQ(zustand_.TabellenStart, "4500.5");
  EXPECT_EQ(zustand_.LetzteEingabe.BruttoMonat, 4500.5L);
  EXPECT_EQ(zustand_.LetztesErgebnis.SVBrutto, 4500.5L);
  // 17 digits. The calculation works with the same 15 characters that are stored, as the gross pay
  // in the label shows.
  Tippen(f.Edit5, QStringLiteral("12345678901234567"));
  EXPECT_EQ(zustand_.TabellenStart, "123456789012345") << "cut to 15 characters";
  EXPECT_EQ(f.Label24->text(), B("123456789012345.00"));

  // A run that stops at the tax class has stored what it read before.
  Tippen(f.Edit1, QStringLiteral("7"));
  // The class is still 7, so this run and the next give no results, yet the civil servant tick and
  // the year must reach LetzteEingabe.
  f.CheckBox3->setChecked(true);
  Tippen(f.Edit9, QStringLiteral("1997"));
  EXPECT_EQ(zustand_.LetzteEingabe.Jahr, 1997);
  EXPECT_TRUE(zustand_.LetzteEingabe.Beamter);
  EXPECT_FALSE(f.Panel2->isVisible());
}

TEST_F(Neuberechnung, UngueltigeBetraegeZaehlenAlsNull) {
  TForm1& f = Starten();
  // A point for the thousands makes the text unreadable as a number, and so does the trailing
  // blank further down. Either counts as 0, not as the part that could be read.
  Tippen(f.Edit5, QStringLiteral("4.500,00"));
  EXPECT_EQ(f.Label24->text(), B("0.00"));
  EXPECT_TRUE(f.Panel2->isVisible()) << "no amount stops the calculation";
  Tippen(f.Edit5, QStringLiteral("4500 "));
  EXPECT_EQ(f.Label24->text(), B("0.00"));
  // Just below the largest 80-bit number, about 1.19e4932. Unlike unreadable text it is not
  // replaced by 0.
  Tippen(f.Edit5, QStringLiteral("1e4931"));
  EXPECT_FALSE(f.Panel2->isVisible()) << "an overflow hides the results like a bad tax class";
  EXPECT_TRUE(skript_.Meldungen().empty());
}

}  // namespace
}  // namespace salrix::test
