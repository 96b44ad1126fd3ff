#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR, through the standard
// 256-entry table of that polynomial. Blocks are taken sixteen bytes at a time through fifteen
// more tables derived from it, which gives the same value as one byte at a time: the sixteen
// lookups of a step depend on the CRC before it only through the first two bytes. Where the
// processor multiplies without carry, long blocks are folded instead (crc16.cpp).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace deplox::arc {

inline constexpr std::array<std::uint16_t, 256> kCrcTabelle = [] {
  std::array<std::uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    t[i] = static_cast<std::uint16_t>(crc);
  }
  return t;
}();

// kCrcSechzehnfach[k][b]: the CRC of byte b followed by k zero bytes.
inline constexpr std::array<std::array<std::uint16_t, 256>, 16> kCrcSechzehnfach = [] {
  std::array<std::array<std::uint16_t, 256>, 16> t{};
  t[0] = kCrcTabelle;
  for (std::size_t k = 1; k < 16; ++k)
    for (std::size_t b = 0; b < 256; ++b)
      t[k][b] = static_cast<std::uint16_t>((t[k - 1][b] >> 8) ^ kCrcTabelle[t[k - 1][b] & 0xFFu]);
  return t;
}();

inline constexpr std::uint16_t CrcByte(std::uint16_t crc, std::uint8_t byte) {
  return static_cast<std::uint16_t>(kCrcTabelle[(crc ^ byte) & 0xFFu] ^ (crc >> 8));
}

namespace crc_detail {

inline std::size_t Byte(std::uint64_t v, int i) { return static_cast<std::size_t>((v >> (8 * i)) & 0xFF); }

// Sixteen bytes (little-endian machines only).
inline std::uint16_t Sechzehn(std::uint16_t crc, const std::uint8_t* p) {
  const auto& t = kCrcSechzehnfach;
  std::uint64_t v;
  std::uint64_t w;
  std::memcpy(&v, p, 8);
  std::memcpy(&w, p + 8, 8);
  v ^= crc;
  return static_cast<std::uint16_t>(t[15][Byte(v, 0)] ^ t[14][Byte(v, 1)] ^ t[13][Byte(v, 2)] ^ t[12][Byte(v, 3)] ^
                                    t[11][Byte(v, 4)] ^ t[10][Byte(v, 5)] ^ t[9][Byte(v, 6)] ^ t[8][Byte(v, 7)] ^
                                    t[7][Byte(w, 0)] ^ t[6][Byte(w, 1)] ^ t[5][Byte(w, 2)] ^ t[4][Byte(w, 3)] ^
                                    t[3][Byte(w, 4)] ^ t[2][Byte(w, 5)] ^ t[1][Byte(w, 6)] ^ t[0][Byte(w, 7)]);
}

}  // namespace crc_detail

// One byte after the other: the reference of Crc16.
inline std::uint16_t Crc16Bytes(std::span<const std::uint8_t> daten, std::uint16_t crc = 0) {
  for (const std::uint8_t b : daten) crc = CrcByte(crc, b);
  return crc;
}

// Sixteen bytes a step through the tables: the path of every processor, and the twin that the
// folding is held to.
inline std::uint16_t Crc16Tabelle(std::span<const std::uint8_t> daten, std::uint16_t crc = 0) {
  using namespace crc_detail;
  const std::uint8_t* p = daten.data();
  std::size_t n = daten.size();
  if constexpr (std::endian::native == std::endian::little) {
    for (; n >= 16; n -= 16, p += 16) crc = Sechzehn(crc, p);
  }
  for (; n > 0; --n) crc = CrcByte(crc, *p++);
  return crc;
}

// Carry-less multiplication folds 64 bytes a step into four 128-bit remainders, or 256 bytes a
// step into four 512-bit ones; each is true where the processor has it. Either may only be
// called then, and gives what Crc16Tabelle gives.
bool Crc16FaltenMoeglich();
bool Crc16Falten512Moeglich();
std::uint16_t Crc16Falten(std::span<const std::uint8_t> daten, std::uint16_t crc = 0);
std::uint16_t Crc16Falten512(std::span<const std::uint8_t> daten, std::uint16_t crc = 0);
// The widest of the three this processor has.
std::uint16_t Crc16Lang(std::span<const std::uint8_t> daten, std::uint16_t crc = 0);

// Below this length the tables are as quick as the folding's set-up.
inline constexpr std::size_t kCrcFaltenAb = 256;

inline std::uint16_t Crc16(std::span<const std::uint8_t> daten, std::uint16_t crc = 0) {
  if (daten.size() >= kCrcFaltenAb) return Crc16Lang(daten, crc);
  return Crc16Tabelle(daten, crc);
}

}  // namespace deplox::arc
