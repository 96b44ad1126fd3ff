#include "calc/cli/ausgabe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace salrix::cli {
namespace {

TEST(Zahl, KuerzesterTextWieToChars) {
  for (const long double wert : {0.0L, -0.0L, 4500.0L, 868.08L, -303.75L, 0.0001L, 0.05L, 1e8L, 123456789.0L, 1e13L,
                                 99999999999999.99L, 1.7L, 1e-5L, 1e20L, 3888.0L, 100000.0L, 1200000.0L}) {
    EXPECT_EQ(Zahl(wert), detail::ZahlStandard(wert));
  }
  EXPECT_EQ(Zahl(1e8L), "1e+08");
  EXPECT_EQ(Zahl(-0.0L), "-0");
  std::mt19937_64 zufall(12);
  for (int i = 0; i < 300000; ++i) {
    long double wert;
    switch (i % 3) {
      case 0:  // amounts cut to pfennig and their neighbours
        wert = static_cast<long double>(zufall() % 10000000000ULL) / 100.0L;
        if (zufall() & 1) wert = std::nextafterl(wert, 0.0L);
        break;
      case 1:  // round numbers of every size
        wert = static_cast<long double>(zufall() % 100) * std::pow(10.0L, static_cast<long double>(zufall() % 18) - 4);
        break;
      default:  // anything
        wert = static_cast<long double>(zufall()) / static_cast<long double>(1 + zufall() % 1000000);
        break;
    }
    if (zufall() & 1) wert = -wert;
    ASSERT_EQ(Zahl(wert), detail::ZahlStandard(wert));
  }
}

// Random bit patterns over the whole range of the shortest form and beyond it: powers of two
// (whose lower neighbour is nearer), all-ones significands, even and odd ones.
TEST(Zahl, JedesBitmusterWieToChars) {
  std::mt19937_64 zufall(80);
  for (int i = 0; i < 1000000; ++i) {
    std::uint64_t signifikand = zufall() | (1ULL << 63);
    switch (i % 8) {
      case 0: signifikand = 1ULL << 63; break;
      case 1: signifikand = ~0ULL; break;
      case 2: signifikand = (1ULL << 63) | (zufall() & 0xFF); break;
      default: break;
    }
    const int e = static_cast<int>(zufall() % 80) - 20;
    long double wert = std::ldexp(static_cast<long double>(signifikand), e - 63);
    if (zufall() & 1) wert = -wert;
    ASSERT_EQ(Zahl(wert), detail::ZahlStandard(wert)) << static_cast<double>(wert);
  }
}

}  // namespace
}  // namespace salrix::cli
