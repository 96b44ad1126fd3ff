#include "install/arc/kopieren.h"

#include <algorithm>

#include "install/arc/arc_format.h"
#include "install/arc/arc_zustand.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

// Once `Laenge` bytes of a packed member are out, the rest may hold only what writes nothing:
// a repeat count of 1, or a marker at the very end.
bool RleSchreibtNoch(TArcZustand& z) {
  bool nachMarke = z.NachMarke;
  for (int c = z.LiesDatenByte(); c >= 0; c = z.LiesDatenByte()) {
    if (!nachMarke && c == kWiederholMarke)
      nachMarke = true;
    else if (nachMarke && c == 1)
      nachMarke = false;
    else
      return true;
  }
  return false;
}

}  // namespace

void GespeichertKopieren(TArcZustand& z) {
  while (!z.Voll()) {
    // Once the read buffer is used up, whole stretches go from the archive straight into the
    // output buffer: one copy less, and reads as large as the writes.
    const TArcZustand::TPufferPlatz platz = z.AusgabePlatz();
    if (z.GeleseneDaten().empty() && std::min<std::size_t>(platz.Platz, z.Rest) >= kLeseBlock) {
      const std::size_t n = z.DatenDirektLesen(platz.Ziel, platz.Platz);
      if (n > 0) {
        z.Uebernehmen(n);
        continue;
      }
    }
    const std::span<const std::uint8_t> block = z.DatenBlock();
    if (block.empty()) break;
    const std::size_t n = std::min<std::size_t>(block.size(), z.Offen);
    z.SchreibeBlock(block.data(), n);
    z.Verbrauchen(n);
  }
}

void GepacktKopieren(TArcZustand& z) {
  while (!z.Voll()) {
    const std::span<const std::uint8_t> block = z.DatenBlock();
    if (block.empty()) break;
    z.Verbrauchen(SchreibeRleBlock(z, block.data(), block.size()));
  }
  z.Ueberschuss = z.Voll() && RleSchreibtNoch(z);
}

}  // namespace deplox::arc
