#pragma once
// The run-length layer of methods 3, 4, 6, 7 and 8: 0x90 n repeats the last plain byte so
// that it stands n times in all; 0x90 0 is a literal 0x90.
#include <algorithm>
#include <cstdint>
#include <cstring>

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

// SchreibeRle over the bytes, until the member's `Laenge` is written; the number of bytes taken.
// The plain bytes between two markers write one byte each, so they go out as one block: the
// next marker is found with memchr instead of looking at every byte.
inline std::size_t SchreibeRleBlock(TArcZustand& z, const std::uint8_t* daten, std::size_t anzahl) {
  std::size_t i = 0;
  while (i < anzahl && !z.Voll()) {
    if (z.NachMarke) {
      const std::uint8_t c = daten[i++];
      z.NachMarke = false;
      if (c == 0)
        z.SchreibeByte(kWiederholMarke);  // the last byte stays what it was
      else
        z.SchreibeWiederholt(z.LetztesByte, c - 1u);
      continue;
    }
    const void* marke = std::memchr(daten + i, kWiederholMarke, anzahl - i);
    const std::size_t ende = marke ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(marke) - daten) : anzahl;
    // As many of them as the member still takes.
    const std::size_t n = std::min<std::size_t>(ende - i, z.Offen);
    if (n > 0) {
      z.SchreibeBlock(daten + i, n);
      z.LetztesByte = daten[i + n - 1];
      i += n;
    }
    if (i == ende && i < anzahl && !z.Voll()) {
      z.NachMarke = true;
      ++i;
    }
  }
  return i;
}

}  // namespace deplox::arc
