#include "install/arc/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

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

TEST(Crc16, LaeuftUeberTeileWeiter) {
  EXPECT_EQ(Crc16({reinterpret_cast<const std::uint8_t*>("6789"), 4}, CrcVon("12345")), 0xBB3D);
}

}  // namespace
