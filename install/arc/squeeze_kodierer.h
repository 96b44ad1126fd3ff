#pragma once
// The encoder of method 4: a Huffman code over the run-length layer's bytes and the end
// symbol, stored as a tree of at most 256 nodes at the start of the member.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "install/arc/kodier_puffer.h"

namespace deplox::arc {

inline constexpr std::size_t kHuffmanSymbole = 257;  // bytes 0 to 255 and the end symbol
// Codes are kept to 16 bits, which every reader of the format takes.
inline constexpr unsigned kHuffmanHoechsteCodeLaenge = 16;

class THuffmanHaeufigkeiten {
 public:
  void Zaehlen(const std::uint8_t* daten, std::size_t n);
  std::array<std::uint64_t, 256> Bytes() const;

 private:
  // Four tables side by side, so that runs of one byte do not wait on one counter.
  std::array<std::array<std::uint64_t, 256>, 4> zaehler_{};
};

struct THuffmanCode {
  std::array<std::uint8_t, kHuffmanSymbole> Laenge{};  // 0: the symbol does not occur
  std::array<std::uint32_t, kHuffmanSymbole> Bits{};   // the code, its first bit lowest
  std::vector<std::array<std::int16_t, 2>> Baum;       // as stored: node 0 is the root
  std::uint64_t Datenbits = 0;                         // the bytes' codes and the end code
  // Stored size of the member: node count, nodes, and the bits in whole bytes.
  std::uint64_t Gespeichert() const { return 2 + 4 * Baum.size() + (Datenbits + 7) / 8; }
};

// The shortest code for these counts and one end symbol whose codes are at most 16 bits
// long. The end code is written whole: arc cuts it at the last whole byte, and readers that
// wait for it then fail.
THuffmanCode HuffmanCodeBauen(const std::array<std::uint64_t, 256>& haeufigkeiten);

class TSqueezeKodierer {
 public:
  explicit TSqueezeKodierer(const THuffmanCode& code) : code_(code) {}
  // The node count and the nodes.
  void BaumSchreiben(TKodierPuffer& aus) const;
  void Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus);
  void Abschliessen(TKodierPuffer& aus);

 private:
  const THuffmanCode& code_;
  std::uint64_t puffer_ = 0;
  unsigned bits_ = 0;
};

}  // namespace deplox::arc
