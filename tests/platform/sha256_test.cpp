/*
 * Checks SHA-256 from four sides: known digests, input fed in random pieces, two block functions
 * against each other, and the conversion between a digest and its hex text. Once the one-call
 * Sha256 has been held against the known values, it serves as the reference for the incremental
 * TSha256. The random generators have fixed seeds, so a failure comes back with the same data.
 */
#include "platform/datei/sha256.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using plattform::Sha256;
using plattform::Sha256Text;

// The test vectors of FIPS 180-4's examples and of the NIST validation suite.
TEST(Sha256, Pruefvektoren) {
  struct TFall {
    std::string eingabe;
    const char* erwartet;
  };
  const TFall faelle[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
       "nopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The label is cut to 20 characters so that a failure of the last case does not print a million
  // letters.
  for (const TFall& f : faelle) EXPECT_EQ(Sha256Text(Sha256(f.eingabe)), f.erwartet) << f.eingabe.substr(0, 20);
}

// Any cut of the input into pieces gives the value of the whole, the padding's edges (55, 56
// and 64 bytes) included.
TEST(Sha256, StueckweiseWieAmStueck) {
  std::mt19937 zufall(256);
  std::string daten(700, '\0');
  for (char& c : daten) c = static_cast<char>(zufall());
  // Padding adds one marker byte and an 8-byte length, so 55 bytes still fit one block (55 + 1 + 8
  // = 64) while 56 need a second; 119 and 120 are the same edge one block later.
  for (std::size_t laenge : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 700u}) {
    const std::string ganz = daten.substr(0, laenge);
    plattform::TSha256 summe;
    for (std::size_t i = 0; i < laenge;) {
      // Pieces run from 0 to 69 bytes, so some are empty and some are longer than a 64-byte block.
      // An empty piece leaves i where it is, and the next draw moves on.
      const std::size_t n = std::min<std::size_t>(laenge - i, zufall() % 70);
      summe.Hinzufuegen(ganz.data() + i, n);
      i += n;
    }
    EXPECT_EQ(summe.Ergebnis(), Sha256(ganz)) << laenge;
  }
}

// The processor's SHA instructions give what the plain rounds give, block for block.
TEST(Sha256, ShaBefehleWieDieEinfachenRunden) {
  if (!plattform::sha256_detail::ShaBefehle()) GTEST_SKIP() << "Der Prozessor hat keine SHA-Befehle.";
  std::mt19937 zufall(180);
  std::vector<std::uint8_t> daten(std::size_t{64} * 40);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  for (std::size_t bloecke : {1u, 2u, 3u, 17u, 40u}) {
    std::uint32_t einfach[8];
    for (auto& w : einfach) w = static_cast<std::uint32_t>(zufall());
    std::uint32_t schnell[8];
    // Both functions change the eight state words in place, so the random start state is copied
    // before either runs.
    std::memcpy(schnell, einfach, sizeof einfach);
    plattform::sha256_detail::BloeckeEinfach(einfach, daten.data(), bloecke);
    plattform::sha256_detail::BloeckeShaBefehle(schnell, daten.data(), bloecke);
    EXPECT_EQ(std::memcmp(einfach, schnell, sizeof einfach), 0) << bloecke;
  }
}

TEST(Sha256, AlsText) {
  const plattform::TSha256Wert wert = Sha256("abc");
  EXPECT_EQ(plattform::Sha256AusText(Sha256Text(wert)), wert);
  EXPECT_EQ(plattform::Sha256AusText("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"), wert);
  // Refused are the empty text, 4, 63 and 65 characters, and 64 characters of which the first is
  // no hex digit.
  for (const char* falsch : {"", "ba78", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a",
                             "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015adx",
                             "ga7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"})
    EXPECT_FALSE(plattform::Sha256AusText(falsch)) << falsch;
}

}  // namespace
