/*
 * Converts between system time and packed DOS fields through the C library's local time zone, so
 * both directions depend on the zone the process runs in.
 */
#include "install/arc/dos_zeit.h"

#include <chrono>

namespace deplox::arc {

TDosZeit DosZeitstempel(std::time_t zeit) {
  std::tm t{};
  // tm_year counts from 1900, so 80 is 1980; a failed conversion also gives 1 January 1980, 00:00.
  if (::localtime_r(&zeit, &t) == nullptr || t.tm_year < 80) return {(0 << 9) | (1 << 5) | 1, 0};
  if (t.tm_year > 207) return {(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
  return {static_cast<std::uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday),
          static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2))};
}

std::optional<std::time_t> DosOrtszeit(TDosZeit dos) {
  const int jahr = 1980 + (dos.Datum >> 9);
  const unsigned monat = (dos.Datum >> 5) & 15u;
  const unsigned tag = dos.Datum & 31u;
  const int stunde = dos.Zeit >> 11;
  const int minute = (dos.Zeit >> 5) & 63;
  const int sekunde = (dos.Zeit & 31) * 2;
  const std::chrono::year_month_day datum{std::chrono::year{jahr}, std::chrono::month{monat}, std::chrono::day{tag}};
  if (!datum.ok() || stunde > 23 || minute > 59 || sekunde > 59) return std::nullopt;
  std::tm t{};
  t.tm_year = jahr - 1900;
  t.tm_mon = static_cast<int>(monat) - 1;
  t.tm_mday = static_cast<int>(tag);
  t.tm_hour = stunde;
  t.tm_min = minute;
  t.tm_sec = sekunde;
  // Leaves it to mktime whether daylight saving time applies on that date.
  t.tm_isdst = -1;
  const std::time_t zeit = std::mktime(&t);
  // No DOS date is lost here: -1 is one second before 1970.
  if (zeit == static_cast<std::time_t>(-1)) return std::nullopt;
  return zeit;
}

}  // namespace deplox::arc
