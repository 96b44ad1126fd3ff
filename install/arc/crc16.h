#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR, through the standard
// 256-entry table of that polynomial. Blocks are taken eight bytes at a time through seven
// more tables derived from it, which gives the same value as one byte at a time.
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

// kCrcAchtfach[k][b]: the CRC of byte b followed by k zero bytes.
inline constexpr std::array<std::array<std::uint16_t, 256>, 8> kCrcAchtfach = [] {
  std::array<std::array<std::uint16_t, 256>, 8> t{};
  t[0] = kCrcTabelle;
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t b = 0; b < 256; ++b)
      t[k][b] = static_cast<std::uint16_t>((t[k - 1][b] >> 8) ^ kCrcTabelle[t[k - 1][b] & 0xFFu]);
  return t;
}();

inline constexpr std::uint16_t CrcByte(std::uint16_t crc, std::uint8_t byte) {
  return static_cast<std::uint16_t>(kCrcTabelle[(crc ^ byte) & 0xFFu] ^ (crc >> 8));
}

inline std::uint16_t Crc16(std::span<const std::uint8_t> daten, std::uint16_t crc = 0) {
  const std::uint8_t* p = daten.data();
  std::size_t n = daten.size();
  const auto& t = kCrcAchtfach;
  for (; std::endian::native == std::endian::little && n >= 8; n -= 8, p += 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v ^= crc;
    crc = static_cast<std::uint16_t>(t[7][v & 0xFF] ^ t[6][(v >> 8) & 0xFF] ^ t[5][(v >> 16) & 0xFF] ^
                                     t[4][(v >> 24) & 0xFF] ^ t[3][(v >> 32) & 0xFF] ^ t[2][(v >> 40) & 0xFF] ^
                                     t[1][(v >> 48) & 0xFF] ^ t[0][v >> 56]);
  }
  for (; n > 0; --n) crc = CrcByte(crc, *p++);
  return crc;
}

}  // namespace deplox::arc
