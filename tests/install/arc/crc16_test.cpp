#include "install/arc/crc16.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace {

using deplox::arc::Crc16;
using deplox::arc::kCrcTabelle;

std::uint16_t CrcVon(std::string_view text) {
  return Crc16({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(Crc16, PrueftwertUndTabelle) {
  EXPECT_EQ(CrcVon("123456789"), 0xBB3D);  // the check value of CRC-16/ARC
  EXPECT_EQ(CrcVon(""), 0x0000);
  EXPECT_EQ(kCrcTabelle[1], 0xC0C1);
  EXPECT_EQ(kCrcTabelle[128], 0xA001);
  EXPECT_EQ(kCrcTabelle[255], 0x4040);
}

// Sixteen bytes at a time give what one byte at a time gives, at every length and start value.
TEST(Crc16, BlockweiseWieByteweise) {
  std::mt19937 zufall(16);
  std::vector<std::uint8_t> daten(5000);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  for (std::size_t laenge = 0; laenge < 300; ++laenge) {
    const auto start = static_cast<std::uint16_t>(zufall());
    const std::size_t versatz = zufall() % 16;
    const std::span<const std::uint8_t> teil(daten.data() + versatz, laenge);
    ASSERT_EQ(Crc16(teil, start), deplox::arc::Crc16Bytes(teil, start)) << laenge;
  }
  EXPECT_EQ(Crc16(daten), deplox::arc::Crc16Bytes(daten));
}

TEST(Crc16, LaeuftUeberTeileWeiter) {
  EXPECT_EQ(Crc16({reinterpret_cast<const std::uint8_t*>("6789"), 4}, CrcVon("12345")), 0xBB3D);
}

}  // namespace
