#include "calc/engine/zahlen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace salrix {
namespace {

// Same value and, for zeros, the same sign.
::testing::AssertionResult Gleich(long double ist, long double soll) {
  if (ist == soll && std::signbit(ist) == std::signbit(soll)) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "ist %.21Lg, soll %.21Lg", ist, soll);
  return ::testing::AssertionFailure() << text;
}

struct TLesefall {
  const char* text;
  long double wert;
  int fehlerposition;
};

TEST(DezimalLesen, GrammatikWertUndFehlerposition) {
  // clang-format off
  const TLesefall faelle[] = {
      {"4500", 4500.0L, 0},     {" 4500", 4500.0L, 0},    {"4500 ", 0.0L, 5},     {"", 0.0L, 1},
      {"   ", 0.0L, 4},         {"+1.5", 1.5L, 0},        {"-0", -0.0L, 0},       {"-0.00", -0.0L, 0},
      {".", 0.0L, 0},           {"-.", -0.0L, 0},         {"1.", 1.0L, 0},        {".5", 0.5L, 0},
      {"1e3", 1000.0L, 0},      {"1E-2", 0.01L, 0},       {"2.5e+1", 25.0L, 0},   {"1e", 0.0L, 3},
      {"1e+", 0.0L, 4},         {"1ex", 0.0L, 3},         {"e5", 0.0L, 1},        {"inf", 0.0L, 1},
      {"nan", 0.0L, 1},         {"0x10", 0.0L, 2},        {"--1", 0.0L, 2},       {"+", 0.0L, 2},
      {"4.500.00", 0.0L, 6},    {"45,0", 0.0L, 3},        {"\t1", 0.0L, 1},       {"1e4998", 0.0L, 7}, {"1e4931", 1e4931L, 0},
      {"1e4999", 0.0L, 3},      {"1e-5000", 0.0L, 4},     {"0.1", 0.1L, 0},       {"86.63", 86.63L, 0},
      {"000000000000000000000012.5", 12.5L, 0},
      // Too large for 80 bits: invalid, the whole text was read.
      {"1e4950", 0.0L, 7},      {"-2e4940", 0.0L, 8},
  };
  // clang-format on
  for (const auto& f : faelle) {
    const TDezimalGelesen g = DezimalLesen(f.text);
    EXPECT_EQ(g.Fehlerposition, f.fehlerposition) << '"' << f.text << '"';
    EXPECT_TRUE(Gleich(g.Wert, f.wert)) << '"' << f.text << '"';
  }
}

TEST(DezimalLesen, LangeTexteSindDerNaechste80BitWert) {
  // More digits than 64 bits hold, tiny and huge exponents: the correctly rounded value.
  for (const char* text : {"12345678901234567890123.456", "0.1000000000000000000000000001", "3.14159265358979323846264",
                           "1e-4930", "9.99999999999999999999e4931", "123456789e-40", "7e30"}) {
    const TDezimalGelesen g = DezimalLesen(text);
    EXPECT_EQ(g.Fehlerposition, 0) << text;
    EXPECT_TRUE(Gleich(g.Wert, std::strtold(text, nullptr))) << text;
  }
}

TEST(DezimalLesen, SchnellerWegGleichDemGenauenLeser) {
  std::mt19937_64 zufall(7);
  for (int i = 0; i < 20000; ++i) {
    char text[64];
    const auto ganz = zufall() % 100000000000ULL;
    const auto bruch = zufall() % 1000000ULL;
    std::snprintf(text, sizeof text, "%llu.%06llue%d", static_cast<unsigned long long>(ganz),
                  static_cast<unsigned long long>(bruch), static_cast<int>(zufall() % 40) - 20);
    ASSERT_TRUE(Gleich(DezimalLesen(text).Wert, std::strtold(text, nullptr))) << text;
  }
}

// Plain cells and their near misses, with a point, a comma, both or two: the quick way for plain
// digits gives what the whole grammar gives, value, sign of zero and error position alike.
TEST(DezimalLesen, SchlichteZiffernWieDieGanzeGrammatik) {
  std::mt19937_64 zufall(1997);
  const char kZeichen[] = "0000123456789..,, +-e";
  for (int i = 0; i < 2000000; ++i) {
    std::string text;
    const std::size_t laenge = zufall() % 24;
    for (std::size_t j = 0; j < laenge; ++j) {
      text += zufall() % 4 == 0 ? kZeichen[zufall() % (sizeof kZeichen - 1)] : static_cast<char>('0' + zufall() % 10);
    }
    const TDezimalGelesen schnell = DezimalLesen(text);
    const TDezimalGelesen allgemein = detail::DezimalLesenAllgemein(text);
    ASSERT_EQ(schnell.Fehlerposition, allgemein.Fehlerposition) << '"' << text << '"';
    ASSERT_TRUE(Gleich(schnell.Wert, allgemein.Wert)) << '"' << text << '"';
    const TDezimalGelesen komma = KommaDezimalLesen(text);
    const TDezimalGelesen kommaAllgemein = detail::DezimalLesenAllgemein(KommaZuPunkt(text));
    ASSERT_EQ(komma.Fehlerposition, kommaAllgemein.Fehlerposition) << '"' << text << '"';
    ASSERT_TRUE(Gleich(komma.Wert, kommaAllgemein.Wert)) << '"' << text << '"';
  }
  long double wert;
  EXPECT_TRUE(detail::SchlichtLesen("1234567890123456789", '.', wert));
  EXPECT_FALSE(detail::SchlichtLesen("12345678901234567890", '.', wert));
  EXPECT_TRUE(detail::SchlichtLesen("1234567890.123456789", ',', wert));
  EXPECT_FALSE(detail::SchlichtLesen("1,5", '.', wert));
  EXPECT_FALSE(detail::SchlichtLesen(".", ',', wert));
}

TEST(KommaZuPunkt, NurDasErsteKomma) {
  EXPECT_EQ(KommaZuPunkt("45,0"), "45.0");
  EXPECT_EQ(KommaZuPunkt("1.234,5"), "1.234.5");
  EXPECT_EQ(KommaZuPunkt("1,2,3"), "1.2,3");
  EXPECT_EQ(KommaZuPunkt(""), "");
}

TEST(TextZuZahl, UngueltigerTextGibtSeinenGueltigenAnfang) {
  const std::pair<const char*, long double> faelle[] = {
      {"2 Kinder", 2.0L}, {"1,5", 1.5L}, {"x", 0.0L},     {"", 0.0L},       {"-2", -2.0L},
      {"3abc", 3.0L},     {"1e", 0.0L},  {"4,5,6", 4.5L}, {"1e4950", 0.0L}, {"12.5 DM", 12.5L},
  };
  for (const auto& [text, wert] : faelle) EXPECT_TRUE(Gleich(TextZuZahl(text), wert)) << text;
}

TEST(Int, SchneidetZurNullHinUndBehaeltDasVorzeichenDerNull) {
  const long double knappUnter2hoch63 = std::nextafterl(9223372036854775808.0L, 0.0L);
  // clang-format off
  const std::pair<long double, long double> faelle[] = {
      {2.999999L, 2.0L},  {-2.5L, -2.0L},     {-0.3L, -0.0L},    {0.3L, 0.0L},      {-0.0L, -0.0L},
      {888.96L, 888.0L},  {1e30L, 1e30L},     {-1e300L, -1e300L},
      // 2^63 - 0.5: the sum with 2^63 rounds up to 2^64, one more than the whole part.
      {knappUnter2hoch63, 9223372036854775807.0L}, {4503599627370496.5L, 4503599627370496.0L},
  };
  // clang-format on
  for (const auto& [wert, soll] : faelle) {
    EXPECT_TRUE(Gleich(Int(wert), soll)) << static_cast<double>(wert);
    EXPECT_TRUE(Gleich(Int(wert), std::truncl(wert))) << static_cast<double>(wert);
  }
  std::mt19937_64 zufall(3);
  for (int i = 0; i < 100000; ++i) {
    const long double wert = static_cast<long double>(static_cast<std::int64_t>(zufall())) /
                             std::pow(2.0L, static_cast<long double>(zufall() % 70));
    ASSERT_TRUE(Gleich(Int(wert), std::truncl(wert)));
  }
}

TEST(AufHalbeRunden, ZuHalbenEinheiten) {
  const std::pair<long double, long double> faelle[] = {
      {1.2L, 1.0L}, {1.25L, 1.5L}, {1.74L, 1.5L}, {1.75L, 2.0L},
      {0.0L, 0.0L}, {3.0L, 3.0L},  {0.24L, 0.0L}, {2.5L, 2.5L},
  };
  for (const auto& [wert, soll] : faelle) EXPECT_TRUE(Gleich(AufHalbeRunden(wert), soll)) << static_cast<double>(wert);
}

TEST(GanzzahlLesen, DezimalHexadezimalUndBereich) {
  // clang-format off
  const std::pair<const char*, std::optional<std::int32_t>> faelle[] = {
      {"1", 1},           {" 3", 3},          {"+3", 3},          {"-3", -3},        {"01", 1},
      {"$10", 16},        {"$ff", 255},       {"-$A", -10},       {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},       {"2147483648", std::nullopt},       {"$80000000", std::nullopt},
      {"3a", std::nullopt}, {"1 ", std::nullopt}, {"", std::nullopt}, {"I", std::nullopt},
      {"0x10", std::nullopt}, {"$", std::nullopt}, {"-", std::nullopt}, {"1.0", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  // clang-format on
  for (const auto& [text, soll] : faelle) EXPECT_EQ(GanzzahlLesen(text), soll) << '"' << text << '"';
}

TEST(AbschneidenStellen, SchneidetDenDezimaltextZurNullHin) {
  EXPECT_TRUE(Gleich(AbschneidenStellen(2.89L, 1), 2.8L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(-1.29L, 1), -1.2L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(868.0833333333333333L, 2), 868.08L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(-0.0L, 2), -0.0L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(-0.004L, 2), -0.0L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(1e20L, 2), 1e20L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(311.08833L, 3), 311.088L));
}

TEST(AbschneidenStellen, EinWertKnappUnterDemSchnittBleibtGanz) {
  // The 18-digit text of a value a few units below 2.3 reads "2.30000000000000000": cutting
  // gives 2.3 itself, where cutting the binary value would give 2.2.
  long double knappDarunter = 2.3L;
  for (int i = 0; i < 3; ++i) knappDarunter = std::nextafterl(knappDarunter, 0.0L);
  EXPECT_TRUE(Gleich(AbschneidenStellen(knappDarunter, 1), 2.3L));
  EXPECT_TRUE(Gleich(AbschneidenStellen(std::nextafterl(65.1L, 0.0L), 2), 65.1L));
  // 10417 * 0.075 / 12 is 65.10625 whatever its last bit; the cut is 65.10.
  EXPECT_TRUE(Gleich(AbschneidenStellen(10417.0L * 0.075L / 12.0L, 2), 65.1L));
}

TEST(FestkommaText, RundetHalbVonNullWegUndSchneidetNie) {
  const struct {
    long double wert;
    int breite;
    int stellen;
    const char* text;
  } faelle[] = {
      {2.5L, 4, 0, "   3"},
      {-2.5L, 4, 0, "  -3"},
      {-0.0L, 10, 2, "     -0.00"},
      {0.0L, 10, 2, "      0.00"},
      {-0.001L, 10, 2, "     -0.00"},
      {1234.5L, 3, 2, "1234.50"},
      {868.08L, 10, 2, "    868.08"},
      {-303.75L, 10, 2, "   -303.75"},
      // The binary values of 1.005 and 2.675 lie below them, and 0.125 is a tie: the 18-digit
      // text decides, half away from zero (printf gives 1.00, 2.67 and 0.12).
      {1.005L, 0, 2, "1.01"},
      {2.675L, 0, 2, "2.68"},
      {0.125L, 0, 2, "0.13"},
      {-0.125L, 0, 2, "-0.13"},
      {9.995L, 6, 2, " 10.00"},
      {1e20L, 0, 2, "100000000000000000000.00"},
      {123456789.123L, 12, 0, "   123456789"},
  };
  for (const auto& f : faelle) EXPECT_EQ(FestkommaText(f.wert, f.breite, f.stellen), f.text);
}

TEST(Dezimaltext18, AchtzehnStellenUndDieRegelUnterEinemZehntel) {
  EXPECT_EQ(detail::Dezimaltext18(4500.15L), "4500.150000000000000000");
  EXPECT_EQ(detail::Dezimaltext18(-0.0L), "-0.000000000000000000");
  EXPECT_EQ(detail::Dezimaltext18(0.1L), "0.100000000000000000");
  // Below 0.1 the 18-digit form has more than 18 decimals: half away from zero at the 18th.
  EXPECT_EQ(detail::Dezimaltext18(0.0123456789012345678L), "0.012345678901234568");
  EXPECT_EQ(detail::Dezimaltext18(1e-20L), "0.000000000000000000");
  EXPECT_EQ(detail::Dezimaltext18(5e-19L), "0.000000000000000001");
}

// The fast path must give exactly the text and the value of the exact path.
TEST(Dezimaltext18, SchnellerWegGleichDemGenauen) {
  std::mt19937_64 zufall(1996);
  std::uniform_real_distribution<long double> mantisse(1.0L, 10.0L);
  for (int i = 0; i < 200000; ++i) {
    long double wert;
    switch (i % 4) {
      case 0:  // any magnitude from 1e-12 to 1e17
        wert = mantisse(zufall) * std::pow(10.0L, static_cast<long double>(static_cast<int>(zufall() % 30) - 12));
        break;
      case 1:  // pfennig amounts and their neighbours, as the engine produces them
        wert = static_cast<long double>(zufall() % 100000000) / 100.0L;
        for (auto k = zufall() % 5; k > 0; --k) wert = std::nextafterl(wert, (zufall() & 1) ? 0.0L : 1e30L);
        break;
      case 2:  // quotients like the tax / 12 and the products of the tariff
        wert = static_cast<long double>(zufall() % 200000) * 0.075L / 12.0L;
        break;
      default:  // ties of the text: n + 0.5 at some decimal
        wert = (static_cast<long double>(zufall() % 1000000) + 0.5L) /
               std::pow(10.0L, static_cast<long double>(zufall() % 6));
        break;
    }
    if (zufall() & 1) wert = -wert;
    for (int stellen : {0, 2, 3}) {
      ASSERT_TRUE(Gleich(AbschneidenStellen(wert, stellen), detail::AbschneidenStellenGenau(wert, stellen)))
          << detail::Dezimaltext18(wert) << " stellen " << stellen;
      ASSERT_EQ(FestkommaText(wert, 10, stellen), detail::FestkommaTextGenau(wert, 10, stellen))
          << detail::Dezimaltext18(wert);
    }
  }
}

// Just below a cut's next step, where the 18-digit text may round up to it: the amounts' own way
// against the text's, up to 2^47 and at every number of decimals that it takes.
TEST(AbschneidenStellen, KnappUnterDerNaechstenStufeWieDerText) {
  std::mt19937_64 zufall(1997);
  for (int i = 0; i < 400000; ++i) {
    const int stellen = static_cast<int>(zufall() % 5);
    const long double stufe = std::pow(10.0L, static_cast<long double>(-stellen));
    const auto groesse = static_cast<long double>(zufall() >> (17 + zufall() % 47));
    long double wert = (groesse + 1.0L) * stufe;
    // From one to a few thousand units in the last place below it, and a few above.
    int exponent;
    std::frexp(wert, &exponent);
    const auto schritte = static_cast<long double>(1 + zufall() % (i % 2 ? 4 : 4000));
    wert += std::ldexp(zufall() % 8 ? -schritte : schritte, exponent - 64);
    if (zufall() & 1) wert = -wert;
    ASSERT_TRUE(Gleich(AbschneidenStellen(wert, stellen), detail::AbschneidenStellenGenau(wert, stellen)))
        << detail::Dezimaltext18(wert) << " stellen " << stellen;
  }
}

}  // namespace
}  // namespace salrix
