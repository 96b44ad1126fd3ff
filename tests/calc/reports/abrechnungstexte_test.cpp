/*
 * Compares the label texts of a pay slip with fixed strings, blanks and signs included. An input
 * from Eingabe goes through LohnabrechnungBerechnen, and AbrechnungstexteBilden turns input and
 * result into the labels; the last test calls AbrechnungskopfBilden with the input only. The cases
 * differ in gross pay, in premiums given as percent or DM, and in children, since these decide
 * captions, signs and visibility.
 */
#include "calc/reports/abrechnungstexte.h"

#include <gtest/gtest.h>

#include "calc/engine/lohnabrechnung.h"

namespace salrix {
namespace {

TLohnEingabe Eingabe(long double brutto) {
  TLohnEingabe e;
  e.BruttoMonat = brutto;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  e.Empfaenger = "M\xFCller";
  e.Monat = "M\xE4rz";
  return e;
}

TEST(Abrechnungstexte, UnterDerGrenze) {
  const TLohnEingabe e = Eingabe(4500);
  const TAbrechnungstexte t = AbrechnungstexteBilden(e, LohnabrechnungBerechnen(e));
  EXPECT_EQ(t.Label30.Text(), "Gehaltsabrechnung f\xFCr M\xFCller, M\xE4rz 1997");
  EXPECT_EQ(t.Label24, "   4500.00");
  EXPECT_EQ(t.Label41, "(Steuerbrutto: 4500.00)");
  EXPECT_EQ(t.Label42, "(SV-Brutto: 4500.00)");
  EXPECT_EQ(t.Label10, "   -868.08");
  EXPECT_EQ(t.Label14, "     -0.00");  // no church tax: a deduction of 0 keeps its minus
  EXPECT_EQ(t.Label15, "Krankenkassenbeitrag");
  // Half of 13.5 % of 4500 is 303.75; as a deduction it carries a minus.
  EXPECT_EQ(t.Label16, "   -303.75");
  EXPECT_EQ(t.Label19, "Pflegeversicherung");
  EXPECT_EQ(t.Label26, "   2621.82");
  EXPECT_FALSE(t.KindergeldSichtbar);
  EXPECT_FALSE(t.HinweisSichtbar);
}

TEST(Abrechnungstexte, UeberDerGrenzeUndBeitraegeInDM) {
  TLohnEingabe e = Eingabe(7000);
  TAbrechnungstexte t = AbrechnungstexteBilden(e, LohnabrechnungBerechnen(e));
  EXPECT_EQ(t.Label15, "Arbeitgeberzuschu\xDF freiw. Krankenkasse");
  EXPECT_EQ(t.Label19, "Arbeitgeberzuschu\xDF Pflegeversicherung");
  // Half of 13.5 % of 7000 would be 472.50, so the contribution base is capped below the gross.
  // The subsidy is no deduction and has no minus.
  EXPECT_EQ(t.Label16, "    415.13");
  EXPECT_TRUE(t.HinweisSichtbar);

  e = Eingabe(4500);
  e.KVProzent = false;
  e.KVWert = 0.0L;  // a premium of 0 DM: no minus, deduction caption
  e.FreibetragMonat = 250.0L;
  e.Kinder = 1.5L;
  t = AbrechnungstexteBilden(e, LohnabrechnungBerechnen(e));
  EXPECT_EQ(t.Label15, "Krankenkassenbeitrag");
  EXPECT_EQ(t.Label16, "      0.00");
  // The monthly allowance lowers only the taxable gross, 4500 - 250; Label24 keeps the full pay.
  EXPECT_EQ(t.Label41, "(Steuerbrutto: 4250.00)");
  EXPECT_EQ(t.Label24, "   4500.00");
  EXPECT_TRUE(t.KindergeldSichtbar);
  // 1.5 children at 220 DM each.
  EXPECT_EQ(t.Label29, "    330.00");
}

// The window shows the heading part before it reads the tax class: it needs no result.
TEST(Abrechnungstexte, KopfAusDenEingabenAllein) {
  TLohnEingabe e = Eingabe(4500);
  e.Kinder = 2.0L;
  e.FreibetragMonat = 500.0L;
  e.Steuerklasse = 9;  // not looked at
  const TAbrechnungskopf k = AbrechnungskopfBilden(e);
  // The heading stays in three parts here; Text() in the first test gives them joined.
  EXPECT_EQ(k.Label30.Vorn, "Gehaltsabrechnung f\xFCr ");
  EXPECT_EQ(k.Label30.Name, "M\xFCller");
  EXPECT_EQ(k.Label30.Hinten, ", M\xE4rz 1997");
  EXPECT_EQ(k.Label24, "   4500.00");
  EXPECT_EQ(k.Label41, "(Steuerbrutto: 4000.00)");
  EXPECT_EQ(k.Label42, "(SV-Brutto: 4500.00)");
  EXPECT_TRUE(k.KindergeldSichtbar);
  EXPECT_EQ(k.Label29, "    440.00");
  e.KindergeldDurchArbeitgeber = false;
  EXPECT_FALSE(AbrechnungskopfBilden(e).KindergeldSichtbar);
}

}  // namespace
}  // namespace salrix
