#include "calc/engine/lohnsteuer.h"

#include <gtest/gtest.h>

#include "calc/engine/fehler.h"

namespace salrix {
namespace {

TEST(Vorsorgepauschale, AllgemeineUndGekuerzteTabelle) {
  // 20 % of the wage first reaches one 54-DM step at 270.
  EXPECT_EQ(VorsorgepauschaleBerechnen(false, 1.0L, 269.0L), 0.0L);
  EXPECT_EQ(VorsorgepauschaleBerechnen(false, 1.0L, 270.0L), 54.0L);
  // Larger at middle wages, where the advance deduction still counts, than at high wages,
  // where it settles at the two caps (2610 + 1305 brought down to 3888).
  EXPECT_EQ(VorsorgepauschaleBerechnen(false, 1.0L, 30000.0L), 4860.0L);
  EXPECT_EQ(VorsorgepauschaleBerechnen(false, 1.0L, 54000.0L), 3888.0L);
  EXPECT_EQ(VorsorgepauschaleBerechnen(false, 1.0L, 100000.0L), 3888.0L);
  EXPECT_EQ(VorsorgepauschaleBerechnen(false, 2.0L, 60000.0L), 9774.0L);
  for (long double lohn = 0.0L; lohn < 200000.0L; lohn += 1234.5L) {
    ASSERT_LE(VorsorgepauschaleBerechnen(true, 1.0L, lohn), 2214.0L);
    ASSERT_LE(VorsorgepauschaleBerechnen(true, 2.0L, lohn), 4428.0L);
  }
}

struct TSteuerfall {
  const char* name;
  long double brutto, freibetrag;
  std::uint8_t klasse;
  long double kinder;
  bool beamter;
  std::int16_t jahr;
  long double lohnsteuer, soli, kirche8, jahresLohnsteuer, mitKinderfreibetraegen;
};

// Checked by hand along the rules: e.g. 4500 DM in class 1: lump sum 3888, taxable
// 54000 - 108 - 3888 - 2000 + 0.1999, step 47952, y = 3.591, (311.088 + 2590) * y = 10417.8.
const TSteuerfall kSteuerfaelle[] = {
    {"Klasse 1", 4500, 0, 1, 0, false, 1997, 868.08L, 65.10L, 69.44L, 10417, 10417},
    {"ein Kind 1996", 4500, 0, 1, 1, false, 1996, 868.08L, 52.74L, 56.26L, 10417, 8439},
    {"ein Kind 1997", 4500, 0, 1, 1, false, 1997, 868.08L, 51.48L, 54.92L, 10417, 8238},
    {"Beamter", 4500, 0, 1, 0, true, 1997, 913.08L, 68.48L, 73.04L, 10957, 10957},
    {"Freibetrag", 4500, 300, 1, 0, false, 1997, 773.58L, 58.01L, 61.88L, 9283, 9283},
    {"Klasse 4 halbe Freibetraege", 4500, 0, 4, 2, false, 1997, 868.08L, 51.48L, 54.92L, 10417, 8238},
    {"Klasse 5 ohne Kinder", 4500, 0, 5, 2, false, 1997, 1429.83L, 107.23L, 114.38L, 17158, 17158},
    {"Klasse 6", 4500, 0, 6, 0, false, 1997, 1505.66L, 112.92L, 120.45L, 18068, 18068},
    {"Klasse 3 unter 2664", 3000, 0, 3, 2, false, 1997, 53.83L, 0, 0, 646, 0},
    {"Klasse 1 zwei Kinder", 3000, 0, 1, 2, false, 1997, 404.91L, 0, 6.80L, 4859, 1020},
    // Just above 1332: 20 % of the excess / 12, far below 7.5 %.
    {"Uebergang", 2000, 0, 1, 0, false, 1997, 111.41L, 0.08L, 8.91L, 1337, 1337},
    {"Freibetrag ueber dem Lohn", 1000, 2000, 1, 0, false, 1997, 0, 0, 0, 0, 0},
};

TEST(Monatssteuern, Faelle) {
  for (const auto& f : kSteuerfaelle) {
    const TMonatssteuern m = MonatssteuernBerechnen(f.brutto, f.freibetrag, f.klasse, f.kinder, 8.0L, f.beamter, f.jahr);
    EXPECT_EQ(m.Lohnsteuer, f.lohnsteuer) << f.name;
    EXPECT_EQ(m.Solidaritaetszuschlag, f.soli) << f.name;
    EXPECT_EQ(m.Kirchensteuer, f.kirche8) << f.name;
    EXPECT_EQ(m.JahresLohnsteuer, f.jahresLohnsteuer) << f.name;
    EXPECT_EQ(m.JahressteuerMitKinderfreibetraegen, f.mitKinderfreibetraegen) << f.name;
  }
}

TEST(Monatssteuern, BeamterZahltMehrAlsAngestellterWoDieAllgemeinePauschaleGroesserIst) {
  const TMonatssteuern angestellt = MonatssteuernBerechnen(2500, 0, 1, 0, 0, false, 1997);
  const TMonatssteuern beamter = MonatssteuernBerechnen(2500, 0, 1, 0, 0, true, 1997);
  EXPECT_EQ(angestellt.Vorsorgepauschale, 4860.0L);
  EXPECT_EQ(beamter.Vorsorgepauschale, 2214.0L);
  EXPECT_GT(beamter.Lohnsteuer, angestellt.Lohnsteuer);
}

TEST(Monatssteuern, KirchensteuerSatzUndNeunProzent) {
  EXPECT_EQ(MonatssteuernBerechnen(4500, 0, 1, 0, 0, false, 1997).Kirchensteuer, 0.0L);
  EXPECT_EQ(MonatssteuernBerechnen(4500, 0, 1, 0, 9, false, 1997).Kirchensteuer, 78.12L);
  EXPECT_EQ(KirchensteuerFuerSatz(10417, 9), 78.12L);
}

TEST(Monatssteuern, KlassenFuenfUndSechsZiehenKeineKinderfreibetraegeAb) {
  for (const std::uint8_t klasse : {std::uint8_t{5}, std::uint8_t{6}}) {
    const auto ohne = MonatssteuernBerechnen(3800, 0, klasse, 0, 9, false, 1996);
    const auto mit = MonatssteuernBerechnen(3800, 0, klasse, 3, 9, false, 1996);
    EXPECT_EQ(ohne.Solidaritaetszuschlag, mit.Solidaritaetszuschlag);
    EXPECT_EQ(ohne.Kirchensteuer, mit.Kirchensteuer);
  }
  for (long double brutto = 0; brutto < 12000; brutto += 97.3L) {
    ASSERT_GE(MonatssteuernBerechnen(brutto, 0, 6, 0, 0, false, 1997).Lohnsteuer,
              MonatssteuernBerechnen(brutto, 0, 5, 0, 0, false, 1997).Lohnsteuer);
  }
}

TEST(Monatssteuern, UngueltigeKlasse) {
  EXPECT_THROW(MonatssteuernBerechnen(4500, 0, 0, 0, 0, false, 1997), ESteuerklasseUngueltig);
  EXPECT_THROW(MonatssteuernBerechnen(4500, 0, 7, 0, 0, false, 1997), ESteuerklasseUngueltig);
}

}  // namespace
}  // namespace salrix
