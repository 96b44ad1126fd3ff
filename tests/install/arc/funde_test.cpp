// Damaged archives: what the fuzz target reached, kept as fixtures, and random stored data
// for every method. Each must end in time with its outputs inside their bounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

// A method 7 member, reduced from a fuzz input, whose codes chain entries into a loop: the
// character stack fills, "Stack overflow" is reported once and the member ends.
TEST(Funde, CrunchStapelLaeuftUeber) {
  const TBytes archiv = AusHex(
      "1a07410000000000000000000000000000080000000000000000009a009b009c0000000000000000000039ff00ff3400000000000000"
      "00000000000000003ff5000000000000002ed70000000000000000ffc70000000000000000000033ff00ff000000000023ff00ff0000"
      "0000000000000000fc7f0000000000000000b3ff00ff0000000000000000d3ff00ff000000009cff960000000000000000000000009c"
      "f5");
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, ::testing::ElementsAre("Stack overflow", "CRC-Fehler"));
  EXPECT_LT(lauf.Datei("A").size(), archiv.size() * 4096);
}

TEST(Funde, ZufallsdatenJederMethodeEndenImRahmen) {
  for (int methode = 3; methode <= 9; ++methode) {
    for (unsigned saat = 1; saat <= 4; ++saat) {
      TTestMitglied m;
      m.Methode = static_cast<std::uint8_t>(methode);
      m.Name = "M.DAT";
      m.Gespeichert = Zufall(65536, saat);
      if (methode == 4) m.Gespeichert[1] = 0;  // a node count the tree may have
      m.Laenge = 50'000'000;
      TLauf lauf;
      lauf.Extrahieren(Archiv({m, Kodiert(2, "B.TXT", Bytes("danach"))}));
      EXPECT_LE(lauf.Datei("M.DAT").size(), m.Laenge);
      EXPECT_EQ(lauf.Datei("B.TXT"), Bytes("danach")) << methode;
      EXPECT_EQ(lauf.Fs.OffeneDateien, 0);
    }
  }
}

}  // namespace
}  // namespace deplox::test
