#include "calc/engine/tarif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace salrix {
namespace {

TEST(Tarif, ZonenUndIhreGrenzen) {
  EXPECT_EQ(TarifEinkommensteuer(0.0L), 0.0L);
  EXPECT_EQ(TarifEinkommensteuer(12095.0L), 0.0L);
  EXPECT_EQ(TarifEinkommensteuer(12096.0L), 13.0L);
  EXPECT_EQ(TarifEinkommensteuer(47952.0L), 10417.0L);
  // Zone 2 meets zone 3 without a jump.
  EXPECT_EQ(TarifEinkommensteuer(55727.0L), 12967.0L);
  EXPECT_EQ(TarifEinkommensteuer(55728.0L), 12967.0L);
  // Zone 4 begins at 120042, one DM above the amount one DM below.
  EXPECT_EQ(TarifEinkommensteuer(120041.0L), 40779.0L);
  EXPECT_EQ(TarifEinkommensteuer(120042.0L), 40780.0L);
  // 0.53 * 121500 - 22842 is 41553 exactly, but the 80-bit 0.53 lies below 0.53.
  EXPECT_EQ(TarifEinkommensteuer(121500.0L), 41552.0L);
  EXPECT_EQ(TarifEinkommensteuer(-5000.0L), 0.0L);
}

TEST(Tarif, NullBisZurGrenzeUndDanachPositiv) {
  for (long double x = 0.0L; x <= 12095.0L; x += 1.0L)
    ASSERT_EQ(TarifEinkommensteuer(x), 0.0L) << static_cast<double>(x);
  for (long double x = 12096.0L; x < 130000.0L; x += 7.0L) ASSERT_GT(TarifEinkommensteuer(x), 0.0L);
}

TEST(Jahressteuer, TabellenstufenVon54DM) {
  // Any amount between two multiples of 54 pays the tax of the lower one.
  for (long double x : {47952.0L, 47960.5L, 48005.9999L}) EXPECT_EQ(Jahressteuer(x, 1), TarifEinkommensteuer(47952.0L));
  EXPECT_EQ(Jahressteuer(48006.0L, 1), TarifEinkommensteuer(48006.0L));
  EXPECT_EQ(Jahressteuer(48006.0L, 2), Jahressteuer(48006.0L, 4));
}

TEST(Jahressteuer, SplittingInKlasseDrei) {
  // The half is brought down to a step before the doubling, so the tax is even.
  for (long double x = 20000.1999L; x < 200000.0L; x += 313.0L) {
    const long double t = Jahressteuer(x, 3);
    const long double haelfte = std::floor(x / 2.0L / 54.0L) * 54.0L;
    ASSERT_EQ(t, 2.0L * TarifEinkommensteuer(haelfte)) << static_cast<double>(x);
    ASSERT_EQ(std::fmod(t, 2.0L), 0.0L);
  }
}

TEST(Jahressteuer, KlassenFuenfUndSechs) {
  // So small that 1.25 * X still lies in zone 1: the 25.9 % minimum.
  EXPECT_EQ(Jahressteuer(1000.0L, 5), 251.0L);  // Int(18 * 0.259 * 54)
  EXPECT_EQ(Jahressteuer(5000.0L, 6), 1286.0L);
  // The same tax at the limit in both branches.
  EXPECT_EQ(Jahressteuer(62856.0L, 5), 22496.0L);
  EXPECT_EQ(Jahressteuer(62856.1999L, 5), 22496.0L);
  // Above the limit 0.53 per DM of the stepped excess; by the 80-bit 0.53 one DM less at 50 steps.
  EXPECT_EQ(Jahressteuer(62856.1999L + 54.0L, 5), 22496.0L + 28.0L);
  EXPECT_EQ(Jahressteuer(65556.1999L, 5), 23926.0L);
  EXPECT_EQ(Jahressteuer(65556.1999L, 6), 23926.0L);
  for (long double x = 0.1999L; x < 150000.0L; x += 977.0L) ASSERT_EQ(Jahressteuer(x, 5), Jahressteuer(x, 6));
}

TEST(Jahressteuer, NegativesEinkommenGibtNull) {
  for (std::uint8_t klasse = 1; klasse <= 6; ++klasse) {
    EXPECT_EQ(Jahressteuer(-1.8001L, klasse), 0.0L);
    EXPECT_EQ(Jahressteuer(-100000.0L, klasse), 0.0L);
  }
  // Just below 0, classes 5 and 6 keep the sign of zero of Int(k * 0.259 * 54).
  EXPECT_TRUE(std::signbit(Jahressteuer(-1.8001L, 6)));
  EXPECT_FALSE(std::signbit(Jahressteuer(-1.8001L, 1)));
}

// Same value and, for zeros, the same sign; NaN as NaN.
::testing::AssertionResult Gleich(long double ist, long double soll) {
  if ((ist == soll && std::signbit(ist) == std::signbit(soll)) || (std::isnan(ist) && std::isnan(soll))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << static_cast<double>(ist) << " statt " << static_cast<double>(soll);
}

// The table's tax and the rule's for one amount: the same value, or the same error text.
::testing::AssertionResult WieDieRegel(long double x, std::uint8_t klasse) {
  std::string tabelle, regel;
  long double t = 0.0L, r = 0.0L;
  try {
    t = Jahressteuer(x, klasse);
  } catch (const std::exception& e) {
    tabelle = e.what();
  }
  try {
    r = detail::JahressteuerDirekt(x, klasse);
  } catch (const std::exception& e) {
    regel = e.what();
  }
  if (tabelle != regel)
    return ::testing::AssertionFailure() << "Fehler \"" << tabelle << "\" statt \"" << regel << "\"";
  return Gleich(t, r);
}

// The table of the steps against the rule itself: every step of both tables and of zone 4 at its
// lower edge, just below it, at the 0.1999 every taxable amount carries, and before the next;
// classes 5 and 6 at their limit inside step 1164; and what the table leaves to the rule.
TEST(Jahressteuer, TabelleDerStufenGleichDerRegel) {
  const long double grenzfaelle[] = {0.0L,
                                     -0.0L,
                                     -1.8001L,
                                     -54.0L,
                                     -1e9L,
                                     53.9999L,
                                     54.0L,
                                     62855.9999L,
                                     62856.0L,
                                     62856.1999L,
                                     62909.9999L,
                                     62910.0L,
                                     120041.9999L,
                                     120042.0L,
                                     240084.0L,
                                     1e15L,
                                     1e30L,
                                     1e4000L,
                                     std::numeric_limits<long double>::infinity(),
                                     -std::numeric_limits<long double>::infinity(),
                                     std::numeric_limits<long double>::quiet_NaN(),
                                     std::numeric_limits<long double>::denorm_min()};
  for (std::uint8_t klasse = 1; klasse <= 6; ++klasse) {
    for (const long double x : grenzfaelle) {
      ASSERT_TRUE(WieDieRegel(x, klasse)) << static_cast<double>(x) << " Klasse " << int{klasse};
    }
    for (int j = -3; j < 2 * 2300; ++j) {
      const long double stufe = 54.0L * j;
      for (const long double x : {stufe, std::nextafterl(stufe, -1e9L), stufe + 0.1999L, stufe + 53.9999L}) {
        ASSERT_TRUE(WieDieRegel(x, klasse)) << static_cast<double>(x) << " Klasse " << int{klasse};
      }
    }
  }
  std::mt19937_64 zufall(54);
  std::uniform_real_distribution<long double> betrag(-1000.0L, 300000.0L);
  for (int i = 0; i < 100000; ++i) {
    const long double x = betrag(zufall);
    const auto klasse = static_cast<std::uint8_t>(1 + zufall() % 6);
    ASSERT_TRUE(WieDieRegel(x, klasse)) << static_cast<double>(x) << " Klasse " << int{klasse};
  }
}

}  // namespace
}  // namespace salrix
