#pragma once
// The run-length layer of methods 3, 4, 6, 7 and 8: 0x90 n repeats the last plain byte so
// that it stands n times in all; 0x90 0 is a literal 0x90.
#include <cstdint>

#include "install/arc/arc_zustand.h"

namespace deplox::arc {

inline void SchreibeRle(TArcZustand& z, std::uint8_t c) {
  if (!z.NachMarke) {
    if (c == kWiederholMarke) {
      z.NachMarke = true;
      return;
    }
    z.LetztesByte = c;
    z.SchreibeByte(c);
    return;
  }
  z.NachMarke = false;
  if (c == 0) {
    z.SchreibeByte(kWiederholMarke);  // the last byte stays what it was
    return;
  }
  z.SchreibeWiederholt(z.LetztesByte, c - 1u);
}

namespace rle_detail {

// SchreibeRle over `anzahl` bytes, the k-th being `byte(k)`, with the layer's state held
// locally; stops early once the member's `Laenge` is written. The number of bytes taken.
template <typename TByte>
inline std::size_t Block(TArcZustand& z, std::size_t anzahl, TByte byte) {
  bool nachMarke = z.NachMarke;
  std::uint8_t letztes = z.LetztesByte;
  std::size_t i = 0;
  for (; i < anzahl && !z.Voll(); ++i) {
    const std::uint8_t c = byte(i);
    if (!nachMarke) {
      if (c == kWiederholMarke) {
        nachMarke = true;
      } else {
        letztes = c;
        z.SchreibeByte(c);
      }
      continue;
    }
    nachMarke = false;
    if (c == 0)
      z.SchreibeByte(kWiederholMarke);
    else
      z.SchreibeWiederholt(letztes, c - 1u);
  }
  z.NachMarke = nachMarke;
  z.LetztesByte = letztes;
  return i;
}

}  // namespace rle_detail

inline std::size_t SchreibeRleBlock(TArcZustand& z, const std::uint8_t* daten, std::size_t anzahl) {
  return rle_detail::Block(z, anzahl, [daten](std::size_t i) { return daten[i]; });
}

}  // namespace deplox::arc
