#include "install/arc/rle_kodierer.h"

#include <cstring>

#include "install/arc/arc_format.h"

namespace deplox::arc {
namespace {

// One marker repeats the last byte at most 254 more times (0x90 255).
constexpr std::uint32_t kMarkeMehr = 254;

// A rest of one or two repeats is as short or shorter as the literal bytes; the last byte
// stays the run's byte either way. Never a marker right after a literal 0x90: readers
// differ on which byte it would repeat.
std::uint8_t* RestSchreiben(std::uint8_t* p, std::uint8_t byte, std::uint32_t mehr) {
  if (mehr <= 2) {
    for (std::uint32_t i = 0; i < mehr; ++i) *p++ = byte;
  } else {
    *p++ = kWiederholMarke;
    *p++ = static_cast<std::uint8_t>(mehr + 1);
  }
  return p;
}

// Bytes equal to `b` from `p` on, at most `n`.
std::size_t Gleiche(const std::uint8_t* p, std::size_t n, std::uint8_t b) {
  const std::uint64_t muster = 0x0101010101010101u * b;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (const std::uint64_t x = w ^ muster; x != 0) return i + static_cast<std::size_t>(__builtin_ctzll(x) / 8);
  }
  while (i < n && p[i] == b) ++i;
  return i;
}

// Where the plain copying stops: the first k from `i` on with daten[k] == 0x90, or with
// daten[k] == daten[k + 1] inside the block; n if there is none. Eight bytes at a step: the
// lowest flagged byte of a zero-byte test is always a true one.
std::size_t Besonders(const std::uint8_t* daten, std::size_t i, std::size_t n) {
  constexpr std::uint64_t kEins = 0x0101010101010101u;
  constexpr std::uint64_t kHoch = 0x8080808080808080u;
  auto nullbytes = [](std::uint64_t x) { return (x - kEins) & ~x & kHoch; };
  for (; i + 9 <= n; i += 8) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, daten + i, 8);
    std::memcpy(&b, daten + i + 1, 8);
    if (const std::uint64_t z = nullbytes(a ^ b) | nullbytes(a ^ (kEins * kWiederholMarke)); z != 0)
      return i + static_cast<std::size_t>(__builtin_ctzll(z) / 8);
  }
  for (; i < n; ++i)
    if (daten[i] == kWiederholMarke || (i + 1 < n && daten[i] == daten[i + 1])) return i;
  return n;
}

}  // namespace

void TRleKodierer::Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus) {
  std::uint8_t* const anfang = aus.Platz(2 * n + 2);  // + the rest of a run from the last block
  std::uint8_t* p = anfang;
  std::size_t i = 0;
  // The run carried over from the last block goes on while its byte does.
  if (lauf_ >= 0 && lauf_ != kWiederholMarke) {
    std::size_t gleich = Gleiche(daten, n, static_cast<std::uint8_t>(lauf_));
    i = gleich;
    for (mehr_ += static_cast<std::uint32_t>(gleich); mehr_ >= kMarkeMehr; mehr_ -= kMarkeMehr) {
      *p++ = kWiederholMarke;
      *p++ = kMarkeMehr + 1;
    }
  }
  while (i < n) {
    p = RestSchreiben(p, static_cast<std::uint8_t>(lauf_), mehr_);
    mehr_ = 0;
    // Most bytes neither repeat nor are the marker: they go out as they are.
    if (const std::size_t k = Besonders(daten, i, n); k > i) {
      std::memcpy(p, daten + i, k - i);
      p += k - i;
      lauf_ = daten[k - 1];
      i = k;
      if (i == n) break;
    }
    const std::uint8_t c = daten[i++];
    lauf_ = c;
    if (c == kWiederholMarke) {
      *p++ = kWiederholMarke;
      *p++ = 0;
      continue;
    }
    *p++ = c;
    if (i < n && daten[i] != c) continue;
    const std::size_t gleich = Gleiche(daten + i, n - i, c);
    i += gleich;
    for (mehr_ = static_cast<std::uint32_t>(gleich); mehr_ >= kMarkeMehr; mehr_ -= kMarkeMehr) {
      *p++ = kWiederholMarke;
      *p++ = kMarkeMehr + 1;
    }
  }
  aus.Dazu(static_cast<std::size_t>(p - anfang));
}

void TRleKodierer::Abschliessen(TKodierPuffer& aus) {
  std::uint8_t* const anfang = aus.Platz(2);
  std::uint8_t* p = RestSchreiben(anfang, static_cast<std::uint8_t>(lauf_), mehr_);
  aus.Dazu(static_cast<std::size_t>(p - anfang));
  lauf_ = -1;
  mehr_ = 0;
}

}  // namespace deplox::arc
