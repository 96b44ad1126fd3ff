/*
 * Maps bytes of code page 850 to Unicode and back through one table of 128 code points. Reading a
 * byte indexes the table, while the way back searches it, so both directions agree by
 * construction. ASCII bypasses the table both ways. Upper-casing goes through Unicode too: byte to
 * code point, code point to capital, capital to byte.
 */
#include "platform/zeichensatz/cp850.h"
#include "platform/zeichensatz/utf8.h"

#include <array>

namespace plattform {
namespace {

// 0x80..0xFF: accented letters, the box-drawing set and a few signs.
constexpr std::array<char32_t, 128> kObereHaelfte = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The byte of a code point, or 0 where cp850 has none (U+0000 itself is not a name's).
unsigned char ZuCp850(char32_t z) {
  if (z < 0x80) return static_cast<unsigned char>(z);
  // The index found plus 0x80 is the byte: U+00C4 stands at index 14 and gives 0x8E.
  for (std::size_t i = 0; i < kObereHaelfte.size(); ++i)
    if (kObereHaelfte[i] == z) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// Latin-1 capitals lie 0x20 below their small letters, except for the sign U+00F7.
char32_t Gross(char32_t z) {
  if (z >= U'a' && z <= U'z') return z - 0x20;
  // U+00F7 less 0x20 would be the multiplication sign, which the table holds, so the division sign
  // would change. U+00FF is left out because 0x20 below it lies "ß", not its capital.
  if (z >= 0xE0 && z <= 0xFE && z != 0xF7) return z - 0x20;
  return z;
}

}  // namespace

char32_t Cp850Zeichen(unsigned char byte) {
  if (byte >= 0x80) return kObereHaelfte[byte - 0x80u];
  return byte;
}

std::string Cp850ZuUtf8(std::string_view text) {
  std::string ziel;
  ziel.reserve(text.size());
  for (char c : text) Utf8Anhaengen(ziel, Cp850Zeichen(static_cast<unsigned char>(c)));
  return ziel;
}

std::optional<std::string> Utf8ZuCp850(std::string_view text) {
  std::string ziel;
  ziel.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const TUtf8Zeichen z = Utf8Lesen(text, i);
    if (z.Laenge == 0) return std::nullopt;
    const unsigned char b = ZuCp850(z.Zeichen);
    // ZuCp850 gives 0 both for "no such byte" and for U+0000, so the character itself must tell
    // them apart.
    if (b == 0 && z.Zeichen != 0) return std::nullopt;
    ziel.push_back(static_cast<char>(b));
    i += z.Laenge;
  }
  return ziel;
}

char Cp850Gross(char byte) {
  const char32_t gross = Gross(Cp850Zeichen(static_cast<unsigned char>(byte)));
  const unsigned char b = ZuCp850(gross);
  // Byte 0x84 (ä) becomes U+00E4, then U+00C4, then 0x8E. Byte 0 yields 0 and is returned as it
  // came.
  return b != 0 ? static_cast<char>(b) : byte;
}

}  // namespace plattform
