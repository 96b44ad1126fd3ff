#pragma once
// UTF-8 is the host's encoding: file names, the command line, CSV files, the terminal. It is read
// strictly (RFC 3629): an overlong form, a surrogate or a value above U+10FFFF is no character, so
// "\xC0\xAF" never passes for "/" and "\xC0\x80" never becomes NUL.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plattform {

// What a sequence that is not UTF-8 gives, one rule for every conversion into a code page: a text
// read from the user is refused, a host name that is only shown gets "?" for each such byte.
enum class TUngueltigesUtf8 { Fehler, Fragezeichen };

// A text read from the user is not UTF-8. The text, "kein gültiges UTF-8 (Byte 3)", names the
// first bad byte counted from 1 and is meant to follow "… ist ": the caller names the text.
class EUngueltigesUtf8 : public std::runtime_error {
 public:
  explicit EUngueltigesUtf8(std::size_t stelle);
  // Offset of the first bad byte, from 0.
  std::size_t Stelle() const { return stelle_; }

 private:
  std::size_t stelle_;
};

// The length (1 to 4) of the character at `position` with its code point in `zeichen`, or 0 when
// the bytes there are no complete shortest-form sequence of a Unicode scalar value.
std::size_t Utf8Lesen(std::string_view text, std::size_t position, char32_t& zeichen);

// Offset of the first byte that begins no valid sequence; npos for valid UTF-8.
std::size_t Utf8Fehlerstelle(std::string_view text);

// Appends the UTF-8 of a Unicode scalar value.
inline void Utf8Anhaengen(std::string& ziel, char32_t z) {
  if (z < 0x80) {
    ziel.push_back(static_cast<char>(z));
  } else if (z < 0x800) {
    ziel.push_back(static_cast<char>(0xC0 | (z >> 6)));
    ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  } else if (z < 0x10000) {
    ziel.push_back(static_cast<char>(0xE0 | (z >> 12)));
    ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
    ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  } else {
    ziel.push_back(static_cast<char>(0xF0 | (z >> 18)));
    ziel.push_back(static_cast<char>(0x80 | ((z >> 12) & 0x3F)));
    ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
    ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  }
}

// Text for a message on the terminal or in a file: valid characters stay, control characters
// (C0, DEL, C1) become "\r", "\n", "\t" or "\x1b", bytes that are not UTF-8 "\xff", so nothing a
// user or an archive gave can move the cursor, ring or rewrite the screen.
std::string Sichtbar(std::string_view text);

// UTF-8 into a one-byte code page by `zeichen` (a character it cannot hold gives '?'), with
// `regel` for sequences that are not UTF-8. Throws EUngueltigesUtf8 under TUngueltigesUtf8::Fehler.
std::string Utf8InCodepage(std::string_view text, char (*zeichen)(char32_t), TUngueltigesUtf8 regel);

// A one-byte code page into UTF-8 by `zeichen`, which gives every byte its character.
std::string CodepageInUtf8(std::string_view text, char32_t (*zeichen)(unsigned char));

}  // namespace plattform
