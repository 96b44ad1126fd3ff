/*
 * Checks the monthly wage tax table in two forms: as finished text lines and as cells passed one
 * by one to a callback. A start wage settles the first step, and 41 steps of six tax classes
 * follow below three heading lines. Counting steps and classes from 0, class k of step s therefore
 * stands at index 3 + 6 * s + k. The civil servant table puts one more line in front, which moves
 * each of these indices up by one.
 */
#include "calc/reports/lohnsteuertabelle.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace salrix {
namespace {

constexpr const char* kKopf1 =
    "Lohn/   |     |       | 0 Kinderfreibetr\xE4ge    | 0,5 Kinderfreibetr\xE4ge  | 1,0 Kinderfreibetr\xE4ge  |"
    " 1,5 Kinderfreibetr\xE4ge  | 2,0 Kinderfreibetr\xE4ge  | 2,5 Kinderfreibetr\xE4ge  |  3,0 Kinderfreibetr\xE4ge |";

// 249 lines are 3 headings and 41 steps of 6 classes. Steps lie 4.50 apart: 4500.15 + 40 * 4.50 =
// 4680.15. Amounts are cut after two decimals, not rounded: 10417 * 0.08 / 12 = 69.4466 prints as
// 69.44.
TEST(Lohnsteuertabelle, AufbauUndZeilenlaengen) {
  const auto zeilen = LohnsteuertabelleZeilen("4500", false, 1997);
  ASSERT_EQ(zeilen.size(), 249u);
  EXPECT_EQ(zeilen[0], kKopf1);
  EXPECT_EQ(zeilen[1].substr(0, 48), "Gehalt  |St.- | Lohn- |SolZ.     Kirchensteuer |");
  EXPECT_EQ(zeilen[2].substr(0, 48), "bis DM  klasse|steuer |   7,5%     8%      9%  |");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(zeilen[static_cast<std::size_t>(i)].size(), 198u);
  for (std::size_t i = 3; i < zeilen.size(); ++i) {
    const std::size_t klasse = (i - 3) % 6;  // 0 = class I
    // The first 48 characters end with the block for no child allowance; six blocks of 25 for 0.5
    // to 3.0 follow, and 48 + 6 * 25 = 198. Classes V and VI stop after the first block.
    EXPECT_EQ(zeilen[i].size(), klasse < 4 ? 198u : 48u) << i;
  }
  EXPECT_EQ(zeilen[3].substr(0, 15), " 4500.15| I   |");
  EXPECT_EQ(zeilen[4].substr(0, 15), "        | II  |");
  EXPECT_EQ(zeilen[7].substr(0, 15), "        | V   |");
  EXPECT_EQ(zeilen[8].substr(0, 15), "        | VI  |");
  EXPECT_EQ(zeilen[3 + 40 * 6].substr(0, 15), " 4680.15| I   |");
  // Checked by hand: wage tax 10417 / 12, surcharge 10417 * 0.075 / 12, church tax 8 % and 9 %.
  EXPECT_EQ(zeilen[3].substr(0, 48), " 4500.15| I   | 868.08|   65.10   69.44   78.12|");
}

TEST(Lohnsteuertabelle, BeamtenzeileVorDenKoepfen) {
  const auto zeilen = LohnsteuertabelleZeilen("4500", true, 1997);
  ASSERT_EQ(zeilen.size(), 250u);
  EXPECT_EQ(zeilen[0], "    Besondere Lohnsteuertabelle f\xFCr Beamte");
  EXPECT_EQ(zeilen[1], kKopf1);
  // The reduced lump sum: more wage tax than the general table.
  EXPECT_EQ(zeilen[4].substr(0, 23), " 4500.15| I   | 913.08|");
}

TEST(Lohnsteuertabelle, Startwerte) {
  // The start drops to a multiple of 4.50 and gains 0.15: 4501.99 holds 1000 whole steps, so
  // 4500.15. The comma counts as a decimal sign, since 4 alone would give 0.15, and text without a
  // number counts as 0.
  const std::pair<const char*, const char*> faelle[] = {
      {"4500", " 4500.15"}, {"4501,99", " 4500.15"},   {"4,5", "    4.65"},
      {"abc", "    0.15"},  {"4503.5 DM", " 4500.15"},
  };
  for (const auto& [start, ersterLohn] : faelle) {
    EXPECT_EQ(LohnsteuertabelleZeilen(start, false, 1997)[3].substr(0, 8), ersterLohn) << start;
  }
  EXPECT_EQ(TabellenErsterLohn(4500.0L), 4500.15L);
}

TEST(Lohnsteuertabelle, ZuBreiteBetraegeVerlaengernDieZeile) {
  const auto zeilen = LohnsteuertabelleZeilen("123456789", false, 1997);
  // The wage needs 12 characters in a column of 8 and is printed in full, which pushes the rest of
  // the line to the right.
  EXPECT_EQ(zeilen[3].substr(0, 14), "123456789.15| ");
  EXPECT_GT(zeilen[3].size(), 198u);
}

TEST(Lohnsteuertabelle, ZellenSindFolgerichtig) {
  int zellen = 0;
  TabellenzellenDurchlaufen("1500", false, 1996,
                            [&](long double, std::uint8_t klasse, long double kinder, const TTabellenzelle& z) {
                              ++zellen;
                              EXPECT_GE(z.Kirchensteuer9, z.Kirchensteuer8);
                              if (klasse >= 5) {
                                EXPECT_EQ(kinder, 0.0L);
                              }
                            });
  EXPECT_EQ(zellen, 41 * 30);
  // Class III at a wage with an annual tax below 2664 pays no surcharge.
  const TTabellenzelle iii = Tabellenzelle(3000.15L, 3, 0.0L, false, 1997);
  EXPECT_EQ(iii.Solidaritaetszuschlag, 0.0L);
  EXPECT_GT(iii.Kirchensteuer8, 0.0L);
}

}  // namespace
}  // namespace salrix
