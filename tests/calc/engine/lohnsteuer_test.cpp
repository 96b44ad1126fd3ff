#include "calc/engine/lohnsteuer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "calc/engine/fehler.h"
#include "calc/engine/jahresparameter.h"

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
    const TMonatssteuern m =
        MonatssteuernBerechnen(f.brutto, f.freibetrag, f.klasse, f.kinder, 8.0L, f.beamter, f.jahr);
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

// Same value and, for zeros, the same sign; NaN as NaN.
::testing::AssertionResult Gleich(long double ist, long double soll) {
  if ((ist == soll && std::signbit(ist) == std::signbit(soll)) || (std::isnan(ist) && std::isnan(soll))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << static_cast<double>(ist) << " statt " << static_cast<double>(soll);
}

// Two ways to one amount: the same value, or the same error text.
template <class F, class G>
::testing::AssertionResult Gleichwertig(F schnell, G schrittweise) {
  std::string fehlerSchnell, fehlerSchrittweise;
  long double a = 0.0L, b = 0.0L;
  try {
    a = schnell();
  } catch (const std::exception& e) {
    fehlerSchnell = e.what();
  }
  try {
    b = schrittweise();
  } catch (const std::exception& e) {
    fehlerSchrittweise = e.what();
  }
  if (fehlerSchnell != fehlerSchrittweise) {
    return ::testing::AssertionFailure() << "Fehler \"" << fehlerSchnell << "\" statt \"" << fehlerSchrittweise << "\"";
  }
  return Gleich(a, b);
}

// The monthly taxes of whole annual taxes in integers against the cut of each quotient's decimal
// text: every annual tax up to two million DM, a sample up to the bound of the integers and
// beyond, and values that are no whole annual taxes at all.
TEST(Monatssteuern, GanzeJahressteuernGleichDemSchnittDesDezimaltexts) {
  const auto pruefen = [](long double E) {
    ASSERT_TRUE(
        Gleichwertig([&] { return LohnsteuerImMonat(E); }, [&] { return detail::LohnsteuerImMonatSchrittweise(E); }))
        << static_cast<double>(E);
    for (const std::uint8_t klasse : {std::uint8_t{1}, std::uint8_t{3}}) {
      ASSERT_TRUE(Gleichwertig([&] { return SolidaritaetszuschlagImMonat(E, klasse); },
                               [&] { return detail::SolidaritaetszuschlagImMonatSchrittweise(E, klasse); }))
          << static_cast<double>(E) << " Klasse " << int{klasse};
    }
    for (const long double satz : {0.0L, -0.0L, 8.0L, 9.0L, 8.5L, 100.0L}) {
      ASSERT_TRUE(Gleichwertig([&] { return KirchensteuerFuerSatz(E, satz); },
                               [&] { return detail::KirchensteuerFuerSatzSchrittweise(E, satz); }))
          << static_cast<double>(E) << " Satz " << static_cast<double>(satz);
    }
  };
  for (long E = 0; E <= 2000000; ++E) pruefen(static_cast<long double>(E));
  std::mt19937_64 zufall(1332);
  for (int i = 0; i < 200000; ++i) pruefen(static_cast<long double>(zufall() % 2000000000ULL));
  for (const long double E :
       {-0.0L, -1.0L, 0.5L, 1332.5L, 999999999.0L, 1e9L, 1e9L + 1.0L, 1e18L, 1e30L,
        std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN()}) {
    pruefen(E);
  }
}

// The second run, skipped without child allowances, against a calculation that makes it: the
// same annual tax with and without, for every class, year, civil-servant switch and many wages;
// with -0 children the allowance is a negative zero, and the run is made.
TEST(Monatssteuern, OhneKinderfreibetraegeDieZweiteRechnungWieDieErste) {
  std::mt19937_64 zufall(6264);
  std::uniform_real_distribution<long double> brutto(-100.0L, 20000.0L);
  for (int i = 0; i < 20000; ++i) {
    const long double b = (i % 1000 == 0) ? -0.0L : brutto(zufall);
    const long double frei = (zufall() & 1) ? 0.0L : 250.0L;
    const auto klasse = static_cast<std::uint8_t>(1 + zufall() % 6);
    const long double kinder = (zufall() & 1) ? 0.0L : -0.0L;
    const bool beamter = (zufall() & 1) != 0;
    const auto jahr = static_cast<std::int16_t>(1996 + zufall() % 2);
    const TMonatssteuern m = MonatssteuernBerechnen(b, frei, klasse, kinder, 9.0L, beamter, jahr);
    const TJahresParameter& p = JahresParameterFuer(jahr);
    long double K = p.Kinderfreibetrag * kinder;
    if (klasse >= 5) K = 0.0L;
    if (klasse == 4) K = K / 2.0L;
    const TJahreslohnsteuer erster = JahreslohnsteuerBerechnen(b * 12.0L, frei * 12.0L, klasse, beamter, p, 0.0L);
    const TJahreslohnsteuer zweiter =
        JahreslohnsteuerBerechnen(b * 12.0L - K, frei * 12.0L, klasse, beamter, p, erster.Vorsorgepauschale);
    ASSERT_TRUE(Gleich(m.JahressteuerMitKinderfreibetraegen, zweiter.Steuer)) << static_cast<double>(b);
    ASSERT_TRUE(Gleich(m.JahresLohnsteuer, erster.Steuer)) << static_cast<double>(b);
  }
}

}  // namespace
}  // namespace salrix
