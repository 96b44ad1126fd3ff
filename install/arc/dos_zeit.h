#pragma once
// The DOS date and time of a member header: local time, two-second steps, 1980 to 2107.
#include <cstdint>
#include <ctime>
#include <optional>

namespace deplox::arc {

struct TDosZeit {
  std::uint16_t Datum = 0;  // (year - 1980) << 9 | month << 5 | day
  std::uint16_t Zeit = 0;   // hour << 11 | minute << 5 | second / 2
};

// Times before 1980 become its first second, times after 2107 its last.
TDosZeit DosZeitstempel(std::time_t zeit);

// The time a header's date and time stand for; none for an impossible one (month 13, 31:63:62,
// 29.02.2025), which mktime would turn into some other time.
std::optional<std::time_t> DosOrtszeit(TDosZeit dos);

}  // namespace deplox::arc
