#include "install/arc/lzw.h"

#include <cstring>

#include "install/arc/arc_zustand.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

constexpr unsigned kLoeschCode = 256;
constexpr int kStartBreite = 9;
constexpr unsigned kStartHoechsterCode = 511;
constexpr unsigned kErsterFreierCode = 257;
constexpr int kBreiteMethode8 = 12;  // the width byte a method 8 member starts with

// Codes lie in groups of `Breite` bytes. A new group is read after a clear code, when the
// group is used up, and whenever the width grows; the rest of the old group is dropped.
// False when no byte was left for it.
[[gnu::noinline]] bool GruppeLesen(TArcZustand& z) {
  TLzwZustand& l = z.Lzw;
  if (l.NaechsterFreier > l.HoechsterCode) {
    ++l.Breite;
    l.HoechsterCode = l.Breite == l.MaxBreite ? l.Grenze : (1u << l.Breite) - 1;
  }
  if (l.Loeschen == 1) {
    l.Breite = kStartBreite;
    l.HoechsterCode = kStartHoechsterCode;
    l.Loeschen = 0;
  }
  int n = 0;
  while (n < l.Breite) {
    const int b = z.LiesDatenByte();
    if (b < 0) break;
    l.Gruppe[n++] = static_cast<std::uint8_t>(b);
  }
  if (n == 0) return false;
  // A short last group: the first code is taken all the same, so its missing bits are 0.
  std::memset(l.Gruppe + n, 0, sizeof l.Gruppe - static_cast<std::size_t>(n));
  l.GruppenOffset = 0;
  l.GruppenGroesse = static_cast<std::int16_t>(8 * n - (l.Breite - 1));
  return true;
}

inline int CodeLesen(TArcZustand& z) {
  TLzwZustand& l = z.Lzw;
  if (l.Loeschen == 1 || l.GruppenOffset >= l.GruppenGroesse || l.NaechsterFreier > l.HoechsterCode) [[unlikely]] {
    if (!GruppeLesen(z)) return -1;
  }
  // Least significant bit first: bit k of the group is bit k mod 8 of byte k div 8. A code
  // of at most 13 bits starting at any bit lies within three bytes.
  const auto offset = static_cast<unsigned>(l.GruppenOffset);
  const std::uint8_t* p = l.Gruppe + (offset >> 3);
  const unsigned drei = p[0] | (p[1] << 8) | (p[2] << 16);
  const int code = static_cast<int>((drei >> (offset & 7u)) & ((1u << l.Breite) - 1));
  l.GruppenOffset = static_cast<std::int16_t>(l.GruppenOffset + l.Breite);
  return code;
}

template <bool kMitRle>
void Schreiben(TArcZustand& z, std::uint8_t b) {
  if constexpr (kMitRle)
    SchreibeRle(z, b);
  else
    z.SchreibeByte(b);
}

template <bool kMitRle>
void Entpacken(TArcZustand& z) {
  TLzwZustand& l = z.Lzw;
  std::uint16_t* praefix = l.Praefix.get();
  std::uint8_t* suffix = l.Suffix.get();
  std::uint8_t* stapel = l.Stapel.get();

  int code = CodeLesen(z);
  if (code < 0) return;
  unsigned alterCode = static_cast<unsigned>(code);
  auto endbyte = static_cast<std::uint8_t>(code);
  Schreiben<kMitRle>(z, endbyte);

  code = CodeLesen(z);
  while (code >= 0 && !z.Voll()) {
    if (static_cast<unsigned>(code) == kLoeschCode) {
      for (unsigned c = 0; c < 256; ++c) praefix[c] = 0;
      l.Loeschen = 1;
      l.NaechsterFreier = kLoeschCode;  // code 256 then takes one entry that is never used
      code = CodeLesen(z);
      if (code < 0) break;
    }
    const auto eingang = static_cast<unsigned>(code);
    auto c = static_cast<unsigned>(code);
    std::size_t sp = 0;
    if (c >= l.NaechsterFreier) {
      stapel[sp++] = endbyte;
      c = alterCode;
    }
    // Only a chain that does not end (damaged data) can fill the stack; that ends the member.
    while (c >= 256 && sp < kLzwStapel) {
      stapel[sp++] = suffix[c];
      c = praefix[c];
    }
    if (sp == kLzwStapel) break;
    endbyte = suffix[c];
    stapel[sp++] = endbyte;
    if constexpr (kMitRle) {
      SchreibeRleStapel(z, stapel, sp);
    } else {
      z.SchreibeUmgekehrt(stapel, sp);
    }

    if (l.NaechsterFreier < l.Grenze) {
      praefix[l.NaechsterFreier] = static_cast<std::uint16_t>(alterCode);
      suffix[l.NaechsterFreier] = endbyte;
      ++l.NaechsterFreier;
    }
    alterCode = eingang;
    code = CodeLesen(z);
  }
}

}  // namespace

void LzwEntpacken(TArcZustand& z, bool squash) {
  TLzwZustand& l = z.Lzw;
  l.MaxBreite = squash ? 13 : kBreiteMethode8;
  l.Grenze = 1u << l.MaxBreite;
  l.GruppenOffset = 0;
  l.GruppenGroesse = 0;
  if (!squash && z.LiesDatenByte() != kBreiteMethode8) z.ArcFehler(" ");  // decoded with 12 all the same
  l.Loeschen = 0;
  l.Breite = kStartBreite;
  l.HoechsterCode = kStartHoechsterCode;
  for (unsigned c = 0; c < 256; ++c) {
    l.Praefix[c] = 0;
    l.Suffix[c] = static_cast<std::uint8_t>(c);
  }
  l.NaechsterFreier = kErsterFreierCode;
  if (squash)
    Entpacken<false>(z);
  else
    Entpacken<true>(z);
}

}  // namespace deplox::arc
