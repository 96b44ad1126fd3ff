/*
 * Checks the complete wage slip against amounts worked out for single cases: contributions below
 * and above the ceilings, fixed amounts in DM, civil servants, child benefit and the error paths.
 * Most tests start from the same base input, change a few fields and compare the result of
 * LohnabrechnungBerechnen. Amounts are compared exactly where the result equals the literal, and
 * as two-decimal text where the unrounded value would differ from it.
 */
#include "calc/engine/lohnabrechnung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/engine/beitraege.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/fehler.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

// Class 1, no children, health 13.5 %, care 1.7 %, church 8 %, old federal states, 1997.
TLohnEingabe Eingabe(long double brutto) {
  TLohnEingabe e;
  e.BruttoMonat = brutto;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  e.Kirchensteuersatz = 8.0L;
  return e;
}

std::string Text(long double betrag) { return FestkommaText(betrag, 0, 2); }

// Taxes, pension and unemployment insurance are positive amounts to subtract, whereas health and
// care already carry their minus sign. The payout is 4500 - 868.08 - 65.10 - 69.44 - 456.75 -
// 146.25 - 303.75 - 38.25 = 2552.38.
TEST(Lohnabrechnung, UnterDenBemessungsgrenzen) {
  const TLohnErgebnis r = LohnabrechnungBerechnen(Eingabe(4500));
  EXPECT_EQ(r.SVBrutto, 4500.0L);
  EXPECT_EQ(r.SteuerBrutto, 4500.0L);
  EXPECT_EQ(r.Lohnsteuer, 868.08L);
  EXPECT_EQ(r.Solidaritaetszuschlag, 65.10L);
  EXPECT_EQ(r.Kirchensteuer, 69.44L);
  EXPECT_EQ(r.Rentenversicherung, 456.75L);           // 10.15 % of 4500
  EXPECT_EQ(r.Arbeitslosenversicherung, 146.25L);     // 3.25 %
  EXPECT_EQ(Text(r.Krankenversicherung), "-303.75");  // half of 13.5 %, deducted
  EXPECT_EQ(r.Pflegeversicherung, -38.25L);
  EXPECT_FALSE(r.UeberBBG);
  EXPECT_EQ(Text(r.Auszahlung), "2552.38");
  EXPECT_EQ(r.Vorsorgepauschale, 3888.0L);
}

TEST(Lohnabrechnung, UeberDenGrenzenInWestUndOst) {
  TLohnEingabe e = Eingabe(9000);  // 108000 a year: above both ceilings in the West
  TLohnErgebnis r = LohnabrechnungBerechnen(e);
  // Crossing the health ceiling turns the sign of health and care: from deductions they become
  // subsidies added to the payout.
  EXPECT_TRUE(r.UeberBBG);
  EXPECT_EQ(r.Rentenversicherung, 832.30L);        // 0.1015 * 98400 / 12
  EXPECT_EQ(r.Arbeitslosenversicherung, 266.50L);  // 0.0325 * 98400 / 12
  // Employer's subsidies: half the contribution at the health ceiling 73800, unrounded.
  EXPECT_EQ(r.Krankenversicherung, 0.135L * 73800.0L / 24.0L);
  EXPECT_EQ(Text(r.Krankenversicherung), "415.13");
  EXPECT_GT(r.Pflegeversicherung, 0.0L);
  // 52.2749999999999999979 has the 18-digit text 52.2750000000000000, which rounds up.
  EXPECT_EQ(Text(r.Pflegeversicherung), "52.28");

  e.NeueBundeslaender = true;
  r = LohnabrechnungBerechnen(e);
  EXPECT_EQ(r.Rentenversicherung, 720.65L);  // ceiling 85200
  EXPECT_EQ(r.Arbeitslosenversicherung, 230.75L);
  EXPECT_EQ(Text(r.Krankenversicherung), "359.44");  // ceiling 63900

  // 6150 a month is below the health ceiling in the West, above it in the East.
  e = Eingabe(6150);
  // 12 * 6150 is exactly 73800, so a wage that only reaches the ceiling does not count as above
  // it.
  EXPECT_FALSE(LohnabrechnungBerechnen(e).UeberBBG);
  e.NeueBundeslaender = true;
  EXPECT_TRUE(LohnabrechnungBerechnen(e).UeberBBG);

  e = Eingabe(8000);
  e.Jahr = 1996;  // ceilings 96000 and 72000
  r = LohnabrechnungBerechnen(e);
  // 9.6 % of 8000, the 1996 rate; the annual wage lies exactly on the pension ceiling.
  EXPECT_EQ(r.Rentenversicherung, 768.0L);
  EXPECT_EQ(r.Krankenversicherung, 0.135L * 72000.0L / 24.0L);
}

TEST(Lohnabrechnung, BeitraegeInDM) {
  TLohnEingabe e = Eingabe(4500);
  e.KVProzent = false;
  e.KVWert = 350.0L;
  e.PVProzent = false;
  e.PVWert = 40.5L;
  TLohnErgebnis r = LohnabrechnungBerechnen(e);
  // Half of the monthly amount, positive although the wage is below the ceiling: the sign rule for
  // percentages does not apply to amounts in DM.
  EXPECT_EQ(r.Krankenversicherung, 175.0L);
  EXPECT_EQ(r.Pflegeversicherung, 20.25L);
  EXPECT_FALSE(r.UeberBBG);  // by the wage alone
  // A health percentage of 100 becomes 1.0, an annual amount of 1 DM.
  e = Eingabe(4500);
  e.KVWert = 100.0L;
  r = LohnabrechnungBerechnen(e);
  // The divisor joins twelve months and the half share; its minus marks a deduction below the
  // ceiling.
  EXPECT_EQ(r.Krankenversicherung, 1.0L / -24.0L);
}

TEST(Lohnabrechnung, BeamterZahltKeineRentenUndArbeitslosenversicherung) {
  TLohnEingabe e = Eingabe(4500);
  e.Beamter = true;
  const TLohnErgebnis r = LohnabrechnungBerechnen(e);
  EXPECT_EQ(r.Rentenversicherung, 0.0L);
  EXPECT_EQ(r.Arbeitslosenversicherung, 0.0L);
  // 45 DM more than the 868.08 of an employee with the same wage, because the reduced lump sum
  // leaves more income taxable.
  EXPECT_EQ(r.Lohnsteuer, 913.08L);
}

TEST(Kindergeld, StufenUndHalbe) {
  const struct {
    long double kinder;
    std::int16_t jahr;
    long double betrag;
  } faelle[] = {
      {1.5L, 1997, 330.0L}, {2.5L, 1997, 550.0L}, {3.0L, 1996, 700.0L},  {4.5L, 1996, 1225.0L},
      {1.0L, 1996, 200.0L}, {3.5L, 1997, 890.0L}, {6.0L, 1997, 1790.0L}, {0.0L, 1997, 0.0L},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(KindergeldBerechnen(f.kinder, f.jahr, true), f.betrag) << static_cast<double>(f.kinder);
  EXPECT_EQ(KindergeldBerechnen(2.0L, 1997, false), 0.0L);
}

TEST(Lohnabrechnung, KindergeldErhoehtDieAuszahlung) {
  TLohnEingabe e = Eingabe(5200);
  e.Steuerklasse = 3;
  e.Kinder = 2.0L;
  const TLohnErgebnis mit = LohnabrechnungBerechnen(e);
  e.KindergeldDurchArbeitgeber = false;
  const TLohnErgebnis ohne = LohnabrechnungBerechnen(e);
  EXPECT_EQ(mit.Kindergeld, 440.0L);
  EXPECT_EQ(ohne.Kindergeld, 0.0L);
  // The switch changes the payout by the benefit alone, 2 * 220; the children still count for the
  // taxes in both runs.
  EXPECT_EQ(Text(mit.Auszahlung - ohne.Auszahlung), "440.00");
  // Classes 5 and 6 count no children at all.
  e.KindergeldDurchArbeitgeber = true;
  e.Steuerklasse = 5;
  EXPECT_EQ(LohnabrechnungBerechnen(e).Kindergeld, 0.0L);
}

TEST(Lohnabrechnung, NegativeNullInKlasseSechsOhneLohn) {
  TLohnEingabe e = Eingabe(0);
  e.Steuerklasse = 6;
  const TLohnErgebnis r = LohnabrechnungBerechnen(e);
  // An equality check cannot tell -0 from 0, hence the sign bit. The amounts are negated for
  // printing, so the negative zero prints as 0.00 and the ordinary zero of the pension as -0.00.
  EXPECT_TRUE(std::signbit(r.Lohnsteuer));
  EXPECT_EQ(FestkommaText(-r.Lohnsteuer, 10, 2), "      0.00");
  EXPECT_EQ(FestkommaText(-r.Rentenversicherung, 10, 2), "     -0.00");
}

TEST(Lohnabrechnung, ZuGrosseBetraegeSindEinUeberlauf) {
  // The wage itself still fits a long double, but twelve times it, 1.2e4932, exceeds the largest
  // value of about 1.19e4932.
  EXPECT_THROW(LohnabrechnungBerechnen(Eingabe(1e4931L)), EGleitkommaUeberlauf);
  TLohnEingabe e = Eingabe(4500);
  e.Kinder = 1e4931L;
  // The class matters here: 5 and 6 drop the children, so the huge count would never enter the
  // calculation.
  e.Steuerklasse = 1;
  EXPECT_THROW(LohnabrechnungBerechnen(e), EGleitkommaUeberlauf);
  // Large but inside the range: computed, the texts are long.
  const TLohnErgebnis r = LohnabrechnungBerechnen(Eingabe(1e30L));
  // The width of 10 is a minimum; a longer number is written out in full.
  EXPECT_EQ(FestkommaText(r.SVBrutto, 10, 2), "1000000000000000000000000000000.00");
}

// Callers catch one type for every error of reading and calculating, each with its own text.
TEST(Lohnabrechnung, EineBasisFuerAlleFehler) {
  // Catching by the base type is the point: an error outside that hierarchy would escape the
  // lambda and fail the test.
  const auto text = [](auto&& werfen) -> std::string {
    try {
      werfen();
    } catch (const EAbrechnungsfehler& f) {
      return f.what();
    }
    return "nichts";
  };
  EXPECT_EQ(text([] { SteuerklasseLesen("7"); }), "Steuerklasse");
  EXPECT_EQ(text([] { SteuerklasseLesen("a"); }), "'a' ist kein g\xFCltiger Integerwert");
  // \374 is the same byte as \xFC above. The octal form is needed because a hex escape would also
  // swallow the following "be", which are hex digits.
  EXPECT_EQ(text([] { LohnabrechnungBerechnen(Eingabe(1e4931L)); }), "Gleitkomma\374berlauf");
}

}  // namespace
}  // namespace salrix
