/*
 * Tests the conversion between Windows-1252 bytes and Qt's Unicode strings in both directions.
 */
#include "platform/fenster/text.h"

#include <gtest/gtest.h>

#include "tests/platform/qt_druck.h"

namespace {

using plattform::AusCp1252;
using plattform::NachCp1252;

TEST(Textgrenze, UmlauteUndEuroKommenAlsUnicodeAn) {
  EXPECT_EQ(AusCp1252("Empf\xE4nger \x80 Gr\366\337e"), QStringLiteral("Empfänger € Größe"));
  EXPECT_EQ(NachCp1252(QStringLiteral("Müller €")), "M\xFCller \x80");
}

TEST(Textgrenze, JedesByteUeberlebtDieControls) {
  std::string alle;
  // Starts at 1, leaving NUL out, and includes the bytes to which Windows-1252 assigns no
  // character, such as 0x81; they must come back unchanged as well.
  for (int b = 1; b < 256; ++b) alle.push_back(static_cast<char>(b));
  EXPECT_EQ(NachCp1252(AusCp1252(alle)), alle);
}

// The emoji takes two UTF-16 units in a QString but gives one question mark, so the result has
// three characters, not four.
TEST(Textgrenze, NichtDarstellbaresWirdFragezeichen) { EXPECT_EQ(NachCp1252(QStringLiteral("Ω😀x")), "??x"); }

}  // namespace
