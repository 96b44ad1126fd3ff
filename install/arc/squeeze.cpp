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

namespace {

// One symbol by the tree, bits taken from the least significant bit of each byte upwards.
// The bit state is passed by value and handed back, so that a loop keeps it in registers.
struct TBits {
  unsigned Zaehler;
  unsigned Byte;
};

inline int Zeichen(TArcZustand& z, const std::array<std::int16_t, 2>* baum, int knotenzahl, TBits& bits) {
  int knoten = 0;
  for (;;) {
    if (++bits.Zaehler > 7) {
      const int b = z.LiesDatenByte();
      if (b < 0) return -1;
      bits.Byte = static_cast<unsigned>(b);
      bits.Zaehler = 0;
    } else {
      bits.Byte >>= 1;
    }
    const int kind = baum[knoten][bits.Byte & 1u];
    if (kind < 0) {
      const int symbol = -(kind + 1);
      return symbol < kEndeSymbol ? symbol : -1;  // beyond 256 only in damaged trees
    }
    // Only the nodes this member stored may be reached; anything else is a damaged tree.
    if (kind >= knotenzahl) return -1;
    knoten = kind;
  }
}

}  // namespace

int HuffmanZeichen(TArcZustand& z) {
  THuffmanZustand& h = z.Huffman;
  TBits bits{h.Bitzaehler, h.Byte};
  const int symbol = Zeichen(z, h.Baum.get(), h.Knotenzahl, bits);
  h.Bitzaehler = static_cast<std::uint16_t>(bits.Zaehler);
  h.Byte = static_cast<std::uint8_t>(bits.Byte);
  return symbol;
}

void SqueezeEntpacken(TArcZustand& z) {
  HuffmanBaumLesen(z);
  THuffmanZustand& h = z.Huffman;
  const std::array<std::int16_t, 2>* baum = h.Baum.get();
  const int knotenzahl = h.Knotenzahl;
  TBits bits{h.Bitzaehler, h.Byte};
  while (!z.Voll()) {
    const int c = Zeichen(z, baum, knotenzahl, bits);
    if (c < 0) break;
    SchreibeRle(z, static_cast<std::uint8_t>(c));
  }
  h.Bitzaehler = static_cast<std::uint16_t>(bits.Zaehler);
  h.Byte = static_cast<std::uint8_t>(bits.Byte);
}

}  // namespace deplox::arc
