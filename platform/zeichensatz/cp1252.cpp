/*
 * Converts text between cp1252 and UTF-8 and handles the case of letters directly on cp1252 bytes,
 * independent of any locale. One table covers the range where the code page departs from Latin-1:
 * reading indexes it, writing searches it. The walk over the text is left to CodepageInUtf8 and
 * Utf8InCodepage, which get the single-character functions from here as callbacks.
 */
#include "platform/zeichensatz/cp1252.h"

#include <array>

#include "platform/zeichensatz/utf8.h"

namespace plattform {
namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1.
constexpr std::array<char32_t, 32> kObereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points 0x80 to 0x9F must go through the table: U+0081 is found there and returns to byte
// 0x81, while U+0080 is not and becomes '?', since byte 0x80 is the euro sign.
char ZuCp1252(char32_t z) {
  if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) return static_cast<char>(z);
  for (std::size_t i = 0; i < kObereSteuerzeichen.size(); ++i) {
    if (kObereSteuerzeichen[i] == z) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

char32_t Cp1252Zeichen(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kObereSteuerzeichen[byte - 0x80u];
  return byte;
}

char Cp1252Klein(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  // Capitals lie 0x20 below their small letters: 0xC4 (Ä) gives 0xE4 (ä). 0xD7 is the
  // multiplication sign and has no case.
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
    return static_cast<char>(b + 0x20);
  }
  switch (b) {
    case 0x8A: return '\x9A';  // Š
    case 0x8C: return '\x9C';  // Œ
    case 0x8E: return '\x9E';  // Ž
    case 0x9F: return '\xFF';  // Ÿ
    default: return byte;
  }
}

char Cp1252Gross(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  // 0xF7 is the division sign. 0xFF (ÿ) is kept out of the range because subtracting 0x20 would
  // give 0xDF, the ß; its capital is in the switch.
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
    return static_cast<char>(b - 0x20);
  }
  switch (b) {
    case 0x9A: return '\x8A';  // š
    case 0x9C: return '\x8C';  // œ
    case 0x9E: return '\x8E';  // ž
    case 0xFF: return '\x9F';  // ÿ
    default: return byte;
  }
}

std::string Cp1252Gross(std::string_view text) {
  std::string gross(text);
  for (char& c : gross) c = Cp1252Gross(c);
  return gross;
}

bool Cp1252GleichOhneFall(std::string_view a, std::string_view b) {
  // One byte is one character here, so texts of different length cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Cp1252Klein(a[i]) != Cp1252Klein(b[i])) return false;
  }
  return true;
}

bool Cp1252Belegt(std::string_view text) {
  for (const char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0x81:
      case 0x8D:
      case 0x8F:
      case 0x90:
      case 0x9D: return false;
      default: break;
    }
  }
  return true;
}

std::string Cp1252ZuUtf8(std::string_view text) { return CodepageInUtf8(text, Cp1252Zeichen); }

std::string Utf8ZuCp1252(std::string_view text, TUngueltigesUtf8 regel) {
  return Utf8InCodepage(text, ZuCp1252, regel);
}

}  // namespace plattform
