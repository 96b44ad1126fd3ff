#include "install/cli/anzeige.h"

#include <cstdio>

#include "platform/zeichensatz/cp850.h"

namespace deplox {
namespace {

// Length of the valid UTF-8 sequence at `i`, or 0.
std::size_t Utf8Laenge(std::string_view t, std::size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  std::size_t n = 0;
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) n = 2;
  else if (b >= 0xE0 && b <= 0xEF) n = 3;
  else if (b >= 0xF0 && b <= 0xF4) n = 4;
  else return 0;
  if (i + n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string AnzeigeText(std::string_view text) {
  std::string aus;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = Utf8Laenge(text, i);
    if (n > 0) {
      aus.append(text.substr(i, n));
      i += n;
    } else {
      aus += plattform::Cp850ZuUtf8(text.substr(i, 1));
      ++i;
    }
  }
  return aus;
}

std::string DosDatum(std::uint16_t datum) {
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "%02u.%02u.%04u", datum & 31u, (datum >> 5) & 15u, 1980u + (datum >> 9));
  return puffer;
}

std::string DosZeit(std::uint16_t zeit) {
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "%02u:%02u:%02u", zeit >> 11, (zeit >> 5) & 63u, (zeit & 31u) * 2);
  return puffer;
}

std::string Spalte(std::string_view text, std::size_t breite, bool rechts) {
  std::size_t zeichen = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++zeichen;
  const std::string fuell(zeichen < breite ? breite - zeichen : 0, ' ');
  return rechts ? fuell + std::string(text) : std::string(text) + fuell;
}

}  // namespace deplox
