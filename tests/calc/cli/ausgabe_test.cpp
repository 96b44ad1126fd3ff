#include "calc/cli/ausgabe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/cli/ergebnisspalten.h"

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

std::uint64_t Zehnerpotenz(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The slip's text of an amount: FestkommaText's two decimals without the blanks, and no sign on
// a zero.
TEST(Abrechnungsbetrag, ZweiStellenWieDerAbrechnungszettel) {
  // clang-format off
  const struct {
    long double betrag;
    const char* text;
  } faelle[] = {
      {2621.8199999999999998L, "2621.82"}, {-303.75000000000000003L, "-303.75"}, {52.274999999999999998L, "52.28"},
      {415.125L, "415.13"},  {-415.125L, "-415.13"}, {0.0L, "0.00"}, {-0.0L, "0.00"}, {-0.004L, "0.00"},
      {-0.005L, "-0.01"},    {0.15L, "0.15"},       {1e20L, "100000000000000000000.00"},
      {123456789012345678.9L, "123456789012345679.00"},
  };
  // clang-format on
  for (const auto& f : faelle) {
    EXPECT_EQ(Abrechnungsbetrag(f.betrag), f.text) << static_cast<double>(f.betrag);
    EXPECT_EQ(detail::AbrechnungsbetragAllgemein(f.betrag, '.'), f.text) << static_cast<double>(f.betrag);
  }
  EXPECT_EQ(Abrechnungsbetrag(2621.8199999999999998L, ','), "2621,82");
  EXPECT_EQ(Abrechnungsbetrag(-0.0L, ','), "0,00");
}

// The quick way against FestkommaText on amounts of every kind: whole pfennigs, halves of a
// pfennig and their neighbours (where the 18-digit text decides), tiny and large values.
TEST(Abrechnungsbetrag, SchnellWieAllgemein) {
  std::mt19937_64 zufall(22);
  for (int i = 0; i < 400000; ++i) {
    long double wert;
    switch (i % 5) {
      case 0: wert = static_cast<long double>(zufall() % 10000000000ULL) / 100.0L; break;
      case 1:  // half a pfennig, as a subsidy of half a premium has it
        wert = (static_cast<long double>(zufall() % 10000000000ULL) + 0.5L) / 100.0L;
        break;
      case 2: wert = static_cast<long double>(zufall() % 100000000ULL) / 8000.0L; break;
      case 3:
        wert = static_cast<long double>(zufall() % 1000) * std::pow(10.0L, static_cast<long double>(zufall() % 24) - 8);
        break;
      default: wert = static_cast<long double>(zufall()) / static_cast<long double>(1 + zufall() % 1000000); break;
    }
    switch (zufall() % 4) {
      case 0: wert = std::nextafterl(wert, 0.0L); break;
      case 1: wert = std::nextafterl(wert, 1e30L); break;
      default: break;
    }
    if (zufall() & 1) wert = -wert;
    ASSERT_EQ(Abrechnungsbetrag(wert), detail::AbrechnungsbetragAllgemein(wert, '.')) << static_cast<double>(wert);
  }
  // Around half a pfennig of every size, unit by unit in the last place: where the text's 18th
  // digit decides.
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t pfennige = zufall() % Zehnerpotenz(1 + static_cast<int>(zufall() % 16));
    const long double halb = (static_cast<long double>(pfennige) + 0.5L) / 100.0L;
    long double unten = halb;
    long double oben = halb;
    for (int j = 0; j < 40; ++j) {
      unten = std::nextafterl(unten, 0.0L);
      oben = std::nextafterl(oben, 1e30L);
      for (const long double wert : {unten, oben, -unten}) {
        ASSERT_EQ(Abrechnungsbetrag(wert), detail::AbrechnungsbetragAllgemein(wert, '.')) << static_cast<double>(wert);
      }
    }
  }
}

}  // namespace
}  // namespace salrix::cli
