/*
 * Decodes UTF-8 strictly, one character at a time, and builds the error search, the visible form
 * and the conversion to a code page on that. Utf8Lesen returns the number of bytes it used, or 0
 * for an invalid sequence, and each caller decides what 0 means: Utf8Fehlerstelle reports the
 * position, Sichtbar writes the byte in hex, and Utf8InCodepage throws or substitutes.
 * CodepageInUtf8 goes the other way and has no invalid input to handle, as its callback maps
 * single bytes.
 */
#include "platform/zeichensatz/utf8.h"

namespace plattform {

// The message counts bytes from 1, while stelle_ keeps the offset from 0.
EUngueltigesUtf8::EUngueltigesUtf8(std::size_t stelle)
    : std::runtime_error("kein g\xC3\xBCltiges UTF-8 (Byte " + std::to_string(stelle + 1) + ")"), stelle_(stelle) {}

// `position` must be less than text.size(), because the lead byte is read without a check.
// `zeichen` is written only on success.
std::size_t Utf8Lesen(std::string_view text, std::size_t position, char32_t& zeichen) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
  const unsigned char b = byte(0);
  if (b < 0x80) {
    zeichen = b;
    return 1;
  }
  // The lead byte gives the length and the smallest value that needs it; C0, C1 and F5..FF lead
  // nothing but overlong forms or values beyond U+10FFFF.
  std::size_t laenge = 0;
  char32_t z = 0;
  char32_t kleinster = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    laenge = 2;
    z = b & 0x1Fu;
    kleinster = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    laenge = 3;
    z = b & 0x0Fu;
    kleinster = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    laenge = 4;
    z = b & 0x07u;
    kleinster = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; this must be checked before the
  // following bytes are read.
  if (text.size() - position < laenge) return 0;
  for (std::size_t i = 1; i < laenge; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: for C3 BC, z starts as 3 and becomes (3 << 6) | 0x3C =
    // 0xFC, the ü.
    z = (z << 6) | (byte(i) & 0x3Fu);
  }
  // E0 80 80 passes the checks above but yields 0, less than 0x800, and is refused as overlong.
  // D800 to DFFF are UTF-16 surrogates, not characters.
  if (z < kleinster || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return 0;
  zeichen = z;
  return laenge;
}

std::size_t Utf8Fehlerstelle(std::string_view text) {
  std::size_t i = 0;
  char32_t z = 0;
  while (i < text.size()) {
    const std::size_t n = Utf8Lesen(text, i, z);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

std::string Sichtbar(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto hex = [](std::string& ziel, unsigned char b) {
    ziel.append("\\x");
    ziel.push_back(kHex[b >> 4]);
    ziel.push_back(kHex[b & 0xF]);
  };
  std::string ziel;
  ziel.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t z = 0;
    const std::size_t n = Utf8Lesen(text, i, z);
    if (n == 0) {
      // Only one byte is skipped, so a valid character right after a stray byte is still
      // recognised.
      hex(ziel, static_cast<unsigned char>(text[i++]));
      continue;
    }
    if (z == '\r') {
      ziel.append("\\r");
    } else if (z == '\n') {
      ziel.append("\\n");
    } else if (z == '\t') {
      ziel.append("\\t");
    } else if (z < 0x20 || (z >= 0x7F && z < 0xA0)) {
      // Control characters from 0x80 up take two bytes, and both are shown: U+0085 becomes
      // \xc2\x85.
      for (std::size_t k = 0; k < n; ++k) hex(ziel, static_cast<unsigned char>(text[i + k]));
    } else {
      ziel.append(text.substr(i, n));
    }
    i += n;
  }
  return ziel;
}

std::string Utf8InCodepage(std::string_view text, char (*zeichen)(char32_t), TUngueltigesUtf8 regel) {
  std::string ziel;
  ziel.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t z = 0;
    const std::size_t n = Utf8Lesen(text, i, z);
    if (n == 0) {
      if (regel == TUngueltigesUtf8::Fehler) throw EUngueltigesUtf8(i);
      // One '?' stands for each byte that fails, not for each broken sequence: a lone E2 82 at the
      // end gives two.
      ziel.push_back('?');
      ++i;
      continue;
    }
    ziel.push_back(zeichen(z));
    i += n;
  }
  return ziel;
}

std::string CodepageInUtf8(std::string_view text, char32_t (*zeichen)(unsigned char)) {
  std::string ziel;
  ziel.reserve(text.size());
  for (char c : text) Utf8Anhaengen(ziel, zeichen(static_cast<unsigned char>(c)));
  return ziel;
}

}  // namespace plattform
