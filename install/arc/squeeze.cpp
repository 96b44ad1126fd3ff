#include "install/arc/squeeze.h"

#include "install/arc/arc_zustand.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

constexpr std::int16_t kEndeBlatt = -257;  // leaf of the end symbol 256
constexpr int kEndeSymbol = 256;

// A signed 16-bit little-endian number of the stored data; false when the data ends first.
bool Lies16(TArcZustand& z, std::int16_t& wert) {
  const int lo = z.LiesDatenByte();
  if (lo < 0) return false;
  const int hi = z.LiesDatenByte();
  if (hi < 0) return false;
  wert = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  return true;
}

}  // namespace

void HuffmanBaumLesen(TArcZustand& z) {
  THuffmanZustand& h = z.Huffman;
  h.Bitzaehler = 99;  // the first bit request reads a byte
  std::int16_t anzahl = 0;
  if (!Lies16(z, anzahl)) anzahl = 0;  // too short for its tree: decodes as empty
  if (anzahl < 0 || anzahl > static_cast<std::int16_t>(kHuffmanKnoten - 1)) {
    z.ArcFehler("Datei hat einen ungültigen Dekodierbaum");
    anzahl = 0;
  }
  h.Baum[0] = {kEndeBlatt, kEndeBlatt};
  h.Knotenzahl = 0;
  for (std::int16_t i = 0; i < anzahl; ++i) {
    std::int16_t kind0 = 0;
    std::int16_t kind1 = 0;
    if (!Lies16(z, kind0) || !Lies16(z, kind1)) break;  // the bit reads then end the member
    h.Baum[static_cast<std::size_t>(i)] = {kind0, kind1};
    h.Knotenzahl = static_cast<std::int16_t>(i + 1);
  }
}

int HuffmanZeichen(TArcZustand& z) {
  THuffmanZustand& h = z.Huffman;
  std::int16_t knoten = 0;
  for (;;) {
    if (++h.Bitzaehler > 7) {
      const int b = z.LiesDatenByte();
      if (b < 0) return -1;
      h.Byte = static_cast<std::uint8_t>(b);
      h.Bitzaehler = 0;
    } else {
      h.Byte = static_cast<std::uint8_t>(h.Byte >> 1);
    }
    const std::int16_t kind = h.Baum[static_cast<std::size_t>(knoten)][h.Byte & 1u];
    if (kind < 0) {
      const int symbol = -(kind + 1);
      return symbol < kEndeSymbol ? symbol : -1;  // beyond 256 only in damaged trees
    }
    // Only the nodes this member stored may be reached; anything else is a damaged tree.
    if (kind >= h.Knotenzahl) return -1;
    knoten = kind;
  }
}

void SqueezeEntpacken(TArcZustand& z) {
  HuffmanBaumLesen(z);
  while (!z.Voll()) {
    const int c = HuffmanZeichen(z);
    if (c < 0) break;
    SchreibeRle(z, static_cast<std::uint8_t>(c));
  }
}

}  // namespace deplox::arc
