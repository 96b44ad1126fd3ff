#pragma once
// Methods 8 and 9: LZW with codes growing from 9 to 12 or 13 bits and a clear code, read in
// groups of bytes.
#include <cstdint>
#include <memory>

#include "install/arc/arc_format.h"
#include "install/arc/bekannte_strings.h"

namespace deplox::arc {

class TArcZustand;

struct TLzwZustand {
  std::unique_ptr<std::uint16_t[]> Praefix;  // 8192 entries
  std::unique_ptr<std::uint8_t[]> Suffix;    // 8192
  std::unique_ptr<std::uint8_t[]> Stapel;    // 8192
  // The strings of entries made since the last clear code from entries that count themselves:
  // only these never change while they are used. Entries past the next free code are never
  // kept, so a clear forgets just the entries below it.
  std::unique_ptr<TBekannteStringsSpeicher> Bekannt;
  int MaxBreite = static_cast<int>(kLzwBreiteCrunch);
  unsigned Grenze = 1u << kLzwBreiteCrunch;
  int Breite = static_cast<int>(kLzwStartBreite);
  unsigned HoechsterCode = (1u << kLzwStartBreite) - 1;
  unsigned NaechsterFreier = kLzwErsterFreier;
  int Loeschen = 0;
  // A group holds at most 13 bytes; the spare bytes let a code be taken as one 24-bit read.
  std::uint8_t Gruppe[16] = {};
  std::int16_t GruppenOffset = 0;
  std::int16_t GruppenGroesse = 0;
};

// Decodes and writes a whole member: method 8 (false) through the run-length layer,
// method 9 (true) plain.
void LzwEntpacken(TArcZustand& z, bool squash);

}  // namespace deplox::arc
