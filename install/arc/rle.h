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
  for (unsigned i = 1; i < c && !z.Voll(); ++i) z.SchreibeByte(z.LetztesByte);
}

}  // namespace deplox::arc
