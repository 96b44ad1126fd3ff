#pragma once
// UTF-8 of the code points the code pages hold: writing one, and reading one strictly.
#include <cstddef>
#include <string>
#include <string_view>

namespace plattform {

inline void Utf8Anhaengen(std::string& ziel, char32_t z) {
  if (z < 0x80) {
    ziel.push_back(static_cast<char>(z));
  } else if (z < 0x800) {
    ziel.push_back(static_cast<char>(0xC0 | (z >> 6)));
    ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  } else {
    ziel.push_back(static_cast<char>(0xE0 | (z >> 12)));
    ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
    ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  }
}

struct TUtf8Zeichen {
  char32_t Zeichen = 0;
  std::size_t Laenge = 0;  // bytes taken; 0 for a malformed sequence
};

// The code point that starts at `i`. Overlong forms, surrogates, code points past U+10FFFF
// and cut sequences are malformed.
inline TUtf8Zeichen Utf8Lesen(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return {b, 1};
  std::size_t folge = 0;
  char32_t z = 0;
  char32_t kleinste = 0;
  if ((b & 0xE0) == 0xC0) {
    folge = 1, z = b & 0x1Fu, kleinste = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    folge = 2, z = b & 0x0Fu, kleinste = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    folge = 3, z = b & 0x07u, kleinste = 0x10000;
  } else {
    return {};
  }
  if (i + folge >= text.size()) return {};
  for (std::size_t k = 1; k <= folge; ++k) {
    const auto f = static_cast<unsigned char>(text[i + k]);
    if ((f & 0xC0) != 0x80) return {};
    z = (z << 6) | (f & 0x3Fu);
  }
  if (z < kleinste || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return {};
  return {z, folge + 1};
}

}  // namespace plattform
