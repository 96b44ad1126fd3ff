#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR.
#include <array>
#include <cstddef>
#include <cstdint>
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

inline constexpr std::uint16_t CrcByte(std::uint16_t crc, std::uint8_t byte) {
  return static_cast<std::uint16_t>(kCrcTabelle[(crc ^ byte) & 0xFFu] ^ (crc >> 8));
}

inline constexpr std::uint16_t Crc16(std::span<const std::uint8_t> daten, std::uint16_t crc = 0) {
  for (std::uint8_t b : daten) crc = CrcByte(crc, b);
  return crc;
}

}  // namespace deplox::arc
