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
    ASSERT_EQ(deplox::arc::Crc16Tabelle(teil, start), deplox::arc::Crc16Bytes(teil, start)) << laenge;
    ASSERT_EQ(Crc16(teil, start), deplox::arc::Crc16Bytes(teil, start)) << laenge;
  }
  EXPECT_EQ(Crc16(daten), deplox::arc::Crc16Bytes(daten));
}

// Both foldings give what one byte at a time gives: every alignment of the first byte, lengths
// about the steps of 16, 64 and 256 bytes and the switch from the tables, random lengths, and
// every start value.
TEST(Crc16, FaltenWieByteweise) {
  using deplox::arc::Crc16Bytes;
  struct Weg {
    const char* Name;
    bool Moeglich;
    std::uint16_t (*Crc)(std::span<const std::uint8_t>, std::uint16_t);
  };
  const Weg wege[] = {{"128 Bit", deplox::arc::Crc16FaltenMoeglich(), deplox::arc::Crc16Falten},
                      {"512 Bit", deplox::arc::Crc16Falten512Moeglich(), deplox::arc::Crc16Falten512}};
  std::mt19937 zufall(64);
  std::vector<std::uint8_t> daten(70000);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  std::vector<std::size_t> laengen;
  for (const std::size_t kante : {std::size_t{16}, std::size_t{64}, std::size_t{128}, deplox::arc::kCrcFaltenAb,
                                  std::size_t{512}, std::size_t{4096}, std::size_t{65000}})
    for (std::size_t d = 0; d <= 17; ++d) laengen.insert(laengen.end(), {kante + d, kante - std::min(d, kante)});
  for (std::size_t laenge = 0; laenge < 1100; ++laenge) laengen.push_back(laenge);
  for (int i = 0; i < 200; ++i) laengen.push_back(zufall() % 69000);
  bool geprueft = false;
  for (const Weg& weg : wege) {
    if (!weg.Moeglich) continue;
    geprueft = true;
    for (const std::size_t laenge : laengen) {
      for (std::size_t versatz = 0; versatz<64; versatz += laenge> 5000 ? 13 : 1) {
        const auto start = static_cast<std::uint16_t>(zufall());
        const std::span<const std::uint8_t> teil(daten.data() + versatz, laenge);
        ASSERT_EQ(weg.Crc(teil, start), Crc16Bytes(teil, start)) << weg.Name << ", " << laenge << " ab " << versatz;
      }
    }
    const std::span<const std::uint8_t> teil(daten.data() + 3, 300);
    for (unsigned start = 0; start <= 0xFFFF; ++start)
      ASSERT_EQ(weg.Crc(teil, static_cast<std::uint16_t>(start)), Crc16Bytes(teil, static_cast<std::uint16_t>(start)))
          << weg.Name << ", " << start;
    // Bytes of all ones and zeros, where a lost carry of the products would show.
    for (const std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      const std::vector<std::uint8_t> gleich(1000, b);
      EXPECT_EQ(weg.Crc(gleich, 0xFFFF), Crc16Bytes(gleich, 0xFFFF)) << weg.Name;
    }
  }
  if (!geprueft) GTEST_SKIP() << "ohne Multiplikation ohne Übertrag";
}

TEST(Crc16, LaeuftUeberTeileWeiter) {
  EXPECT_EQ(Crc16({reinterpret_cast<const std::uint8_t*>("6789"), 4}, CrcVon("12345")), 0xBB3D);
}

}  // namespace
