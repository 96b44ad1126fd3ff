#include "install/arc/dos_zeit.h"

namespace deplox::arc {

TDosZeit DosZeitstempel(std::time_t zeit) {
  std::tm t{};
  if (::localtime_r(&zeit, &t) == nullptr || t.tm_year < 80) return {(0 << 9) | (1 << 5) | 1, 0};
  if (t.tm_year > 207) return {(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
  return {static_cast<std::uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday),
          static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2))};
}

}  // namespace deplox::arc
