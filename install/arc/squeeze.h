#pragma once
// Method 4: static Huffman coding with the tree stored at the start of the member.
#include <array>
#include <cstdint>
#include <memory>

namespace deplox::arc {

class TArcZustand;

struct THuffmanZustand {
  // Two children per node, child 0 for a 0 bit. A child c >= 0 is a node index; c < 0 is
  // the leaf of symbol -(c + 1), so -257 stands for the end symbol 256.
  std::unique_ptr<std::array<std::int16_t, 2>[]> Baum;
  // The tree read 12 bits at a time (squeeze.cpp), built anew for each member.
  std::unique_ptr<std::uint16_t[]> Tabelle;
  std::int16_t Knotenzahl = 0;
  std::uint16_t Bitzaehler = 0;
  std::uint8_t Byte = 0;
};

inline constexpr unsigned kHuffmanTabellenBits = 12;

// A whole squeezed member, tree and bits, through the run-length layer.
void SqueezeEntpacken(TArcZustand& z);

}  // namespace deplox::arc
