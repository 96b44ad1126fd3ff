#include "calc/cli/kuerzeste_zahl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "calc/cli/ausgabe.h"

namespace salrix::cli {
namespace {

// The text of the fast paths, or "(keiner)" where they give none.
std::string Schnell(long double wert) {
  char text[kMaxKuerzesteZahl];
  const char* ende = KuerzesteZahlSchreiben(text, wert);
  return ende ? std::string(static_cast<const char*>(text), ende) : "(keiner)";
}

std::string Allgemein(long double wert) {
  char text[kMaxKuerzesteZahl];
  const char* ende = detail::KuerzesteZahlAllgemein(text, wert);
  return ende ? std::string(static_cast<const char*>(text), ende) : "(keiner)";
}

// The value and its neighbours on both sides, of both signs: the ones that need every digit.
template <class F>
void MitNachbarn(long double wert, F&& pruefen) {
  for (const long double w : {wert, std::nextafterl(wert, 0.0L), std::nextafterl(wert, INFINITY)}) {
    pruefen(w);
    pruefen(-w);
  }
}

// Below 2^-13 the search gives no text where the fast path for four decimals does: there the
// standard library's text is the twin.
std::string Zwilling(long double wert) {
  std::string text = Allgemein(wert);
  if (text == "(keiner)" && Schnell(wert) != text) text = detail::ZahlStandard(wert);
  return text;
}

#define WIE_ALLGEMEIN(w) ASSERT_EQ(Schnell(w), Zwilling(w)) << static_cast<double>(w)

TEST(KuerzesteZahl, JederPfennigbetragWieDieSuche) {
  // Every amount up to 10 000 DM, cut to pfennig as the slip's figures are, and beside them.
  for (std::int64_t n = 0; n <= 1000000; ++n) {
    MitNachbarn(static_cast<long double>(n) / 100.0L, [](long double w) { WIE_ALLGEMEIN(w); });
  }
}

TEST(KuerzesteZahl, KurzeDezimalenJederGroesseWieDieSuche) {
  // n / 10^d for d up to 9 decimals, from below 1 to beyond 2^47, whole numbers with any number
  // of trailing zeros among them.
  std::mt19937_64 zufall(1996);
  for (int i = 0; i < 1000000; ++i) {
    const int d = static_cast<int>(zufall() % 10);
    const std::uint64_t n = zufall() >> (zufall() % 64);
    long double w = static_cast<long double>(n) / std::pow(10.0L, static_cast<long double>(d));
    if (i % 4 == 0)
      w = static_cast<long double>(zufall() % 100000) * std::pow(10.0L, static_cast<long double>(zufall() % 16));
    MitNachbarn(w, [](long double v) { WIE_ALLGEMEIN(v); });
  }
}

// Random significands at every exponent around the fast paths' ranges: powers of two (whose
// lower neighbour is nearer), all-ones, even and odd ones, halves.
TEST(KuerzesteZahl, JedesBitmusterWieDieSuche) {
  std::mt19937_64 zufall(1997);
  for (int i = 0; i < 4000000; ++i) {
    std::uint64_t signifikand = zufall() | (1ULL << 63);
    switch (i % 8) {
      case 0: signifikand = 1ULL << 63; break;
      case 1: signifikand = ~0ULL; break;
      case 2: signifikand = (1ULL << 63) | (zufall() & 0xFF); break;
      case 3: signifikand = (zufall() | (1ULL << 63)) & ~((1ULL << (zufall() % 63)) - 1); break;
      default: break;
    }
    const int e = static_cast<int>(zufall() % 76) - 22;
    long double w = std::ldexp(static_cast<long double>(signifikand), e - 63);
    if (zufall() & 1) w = -w;
    WIE_ALLGEMEIN(w);
  }
}

TEST(KuerzesteZahl, RaenderUndBesondereWerte) {
  const long double werte[] = {0.0L,
                               -0.0L,
                               1.0L,
                               0.5L,
                               0.25L,
                               1.5L,
                               2.0L,
                               1e-4L,
                               1e-5L,
                               0.0009999L,
                               100000.0L,
                               1000000.0L,
                               1200000.0L,
                               12000000.0L,
                               99999999999999.99L,
                               140737488355327.99L,
                               140737488355328.0L,
                               17592186044415.999999L,
                               std::ldexp(1.0L, 47),
                               std::ldexp(1.0L, 44),
                               std::ldexp(1.0L, -14),
                               std::ldexp(1.0L, -13),
                               1e300L,
                               1e-300L,
                               std::numeric_limits<long double>::max(),
                               std::numeric_limits<long double>::denorm_min(),
                               INFINITY,
                               NAN};
  for (const long double w : werte) MitNachbarn(w, [](long double v) { WIE_ALLGEMEIN(v); });
  EXPECT_EQ(Schnell(-0.0L), "-0");
  EXPECT_EQ(Schnell(1200000.0L), "1200000");
  EXPECT_EQ(Schnell(1000000.0L), "1e+06");
  EXPECT_EQ(Schnell(-23.1455L), "-23.1455");
  EXPECT_EQ(Schnell(std::nextafterl(-23.1455L, 0.0L)), "-23.145499999999999999");
  EXPECT_EQ(Schnell(INFINITY), "(keiner)");
  EXPECT_EQ(Schnell(NAN), "(keiner)");
}

}  // namespace
}  // namespace salrix::cli
