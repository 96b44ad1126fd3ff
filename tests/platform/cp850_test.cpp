#include "platform/zeichensatz/cp850.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using plattform::Cp850Gross;

// Every byte as DOS upper-cases file names: the letters of the code page that have a capital
// in it, and nothing else.
TEST(Cp850, GrossbuchstabenWieDosSieSchreibt) {
  std::map<unsigned char, unsigned char> gross = {
      {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F}, {0x88, 0xD2},
      {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7}, {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99},
      {0x95, 0xE3}, {0x96, 0xEA}, {0x97, 0xEB}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0}, {0xA3, 0xE9},
      {0xA4, 0xA5}, {0xC6, 0xC7}, {0xD0, 0xD1}, {0xE4, 0xE5}, {0xE7, 0xE8}, {0xEC, 0xED},
  };
  for (unsigned char c = 'a'; c <= 'z'; ++c) gross[c] = static_cast<unsigned char>(c - 'a' + 'A');
  // ß, ÿ (whose capital the code page lacks), µ and the dotless i stay as they are.
  for (int c : {0xE1, 0x98, 0xE6, 0xD5}) ASSERT_EQ(gross.count(static_cast<unsigned char>(c)), 0u);
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    const auto erwartet = gross.count(c) ? gross[c] : c;
    EXPECT_EQ(static_cast<unsigned char>(Cp850Gross(static_cast<char>(c))), erwartet) << std::hex << b;
  }
}

}  // namespace
