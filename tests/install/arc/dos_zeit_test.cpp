// A header's DOS date and time as the time it stands for, and back.
#include "install/arc/dos_zeit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace deplox::test {
namespace {

// Packs the years since 1980 from bit 9, the month from bit 5 and the day below, unchecked, so
// that month 13 or day 0 can be built: 20.12.1996 gives 8192 + 384 + 20 = 8596.
std::uint16_t Datum(int jahr, int monat, int tag) {
  return static_cast<std::uint16_t>(((jahr - 1980) << 9) | (monat << 5) | tag);
}
// Seconds are kept in steps of two, so an odd one is lost; 31:63:62 fills all sixteen bits.
std::uint16_t Zeit(int stunde, int minute, int sekunde) {
  return static_cast<std::uint16_t>((stunde << 11) | (minute << 5) | (sekunde / 2));
}

// The expected values count seconds in UTC, so the local zone is set to it before any conversion.
TEST(DosOrtszeit, MoeglicheUndUnmoeglicheZeiten) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  struct Fall {
    const char* Wozu;
    arc::TDosZeit Dos;
    std::optional<std::time_t> Zeit;
  };
  // The 2107 row has the highest year seven bits hold, 127, and needs a `time_t` wider than 32
  // bits.
  const Fall faelle[] = {
      {"20.12.1996 14:03:22", {Datum(1996, 12, 20), Zeit(14, 3, 22)}, 851090602},
      {"29.02.2024 23:59:58", {Datum(2024, 2, 29), Zeit(23, 59, 58)}, 1709251198},
      {"31.12.2107 23:59:58", {Datum(2107, 12, 31), Zeit(23, 59, 58)}, 4354819198},
      {"Monat 13", {Datum(1996, 13, 20), Zeit(14, 3, 22)}, std::nullopt},
      {"Monat 0 (kein Datum)", {0, 0}, std::nullopt},
      {"Tag 0", {Datum(1996, 12, 0), Zeit(14, 3, 22)}, std::nullopt},
      {"29.02.2025", {Datum(2025, 2, 29), Zeit(14, 3, 22)}, std::nullopt},
      {"31.04.1996", {Datum(1996, 4, 31), Zeit(14, 3, 22)}, std::nullopt},
      {"31:63:62", {Datum(1996, 12, 20), Zeit(31, 63, 62)}, std::nullopt},
      {"24:00:00", {Datum(1996, 12, 20), Zeit(24, 0, 0)}, std::nullopt},
      {"23:60:00", {Datum(1996, 12, 20), Zeit(23, 60, 0)}, std::nullopt},
      {"23:59:60", {Datum(1996, 12, 20), Zeit(23, 59, 60)}, std::nullopt},
  };
  for (const Fall& f : faelle) EXPECT_EQ(arc::DosOrtszeit(f.Dos), f.Zeit) << f.Wozu;

  // The odd 1709251199 comes back as 1709251198; 315532800 is the first second of 1980, where DOS
  // dates begin.
  for (const std::time_t t : {std::time_t{851090602}, std::time_t{1709251199}, std::time_t{315532800}})
    EXPECT_EQ(arc::DosOrtszeit(arc::DosZeitstempel(t)), t - t % 2) << t;
}

}  // namespace
}  // namespace deplox::test
