/*
 * Checks the conversion between cp1252 and UTF-8 in both directions and the case folding that
 * works directly on cp1252 bytes. Whole words come first, then the whole range of bytes, then text
 * that has no cp1252 form, where the mode kFragezeichen puts a question mark.
 */
#include "platform/zeichensatz/cp1252.h"

#include <gtest/gtest.h>

namespace {

using plattform::Cp1252ZuUtf8;
using plattform::Utf8ZuCp1252;
constexpr auto kFragezeichen = plattform::TUngueltigesUtf8::Fragezeichen;

TEST(Cp1252, UmlauteUndEuroHinUndZurueck) {
  // The octal escape for "ß" ends after three digits; a hex escape would take the following "e" as
  // one more digit.
  const std::string cp = "Empf\xE4nger Fontgr\366\337e \x80 \x84x\x93";
  const std::string utf8 = Cp1252ZuUtf8(cp);
  EXPECT_EQ(utf8, "Empfänger Fontgröße € „x“");
  EXPECT_EQ(Utf8ZuCp1252(utf8, kFragezeichen), cp);
}

TEST(Cp1252, JedesByteUeberlebtDenHinUndRueckweg) {
  std::string alle;
  // Starts at 1, so the zero byte is left out, while the five unassigned bytes must survive the
  // round trip too.
  for (int b = 1; b < 256; ++b) alle.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ZuCp1252(Cp1252ZuUtf8(alle), kFragezeichen), alle);
}

TEST(Cp1252, NurDieFuenfUnbelegtenBytesSindKeinText) {
  EXPECT_TRUE(plattform::Cp1252Belegt("M\xFCller \x80 \x9F\xFF"));
  EXPECT_TRUE(plattform::Cp1252Belegt(""));
  for (const char unbelegt : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
    EXPECT_FALSE(plattform::Cp1252Belegt(std::string("ab") + unbelegt)) << static_cast<int>(unbelegt);
  }
}

TEST(Cp1252, NichtDarstellbaresUndKaputtesUtf8WirdFragezeichen) {
  EXPECT_EQ(Utf8ZuCp1252("Ωx", kFragezeichen), "?x");
  EXPECT_EQ(Utf8ZuCp1252("a\xC3", kFragezeichen), "a?");
  EXPECT_EQ(Utf8ZuCp1252("\xFFz", kFragezeichen), "?z");
  // Four UTF-8 bytes make one character and so one question mark.
  EXPECT_EQ(Utf8ZuCp1252("😀", kFragezeichen), "?");
}

TEST(Cp1252, GrossUndKleinWieWindowsProfilnamen) {
  EXPECT_TRUE(plattform::Cp1252GleichOhneFall("Empf\xE4nger", "EMPF\xC4NGER"));
  EXPECT_TRUE(plattform::Cp1252GleichOhneFall("\x8A\x8C\x8E\x9F\xDE", "\x9A\x9C\x9E\xFF\xFE"));
  EXPECT_FALSE(plattform::Cp1252GleichOhneFall("\xD7", "\xF7")) << "multiplication and division sign";
  EXPECT_FALSE(plattform::Cp1252GleichOhneFall("Gr\366\337e", "GR\xD6SSE"));
  EXPECT_FALSE(plattform::Cp1252GleichOhneFall("ab", "abc"));
  EXPECT_EQ(plattform::Cp1252Gross("setup.arc=prog \xE4\xF6\xFC\xDF\x9A\x9C\x9E\xFF\xF7"),
            "SETUP.ARC=PROG \xC4\xD6\xDC\xDF\x8A\x8C\x8E\x9F\xF7");
}

}  // namespace
