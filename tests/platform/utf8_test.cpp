#include "platform/zeichensatz/utf8.h"

#include <gtest/gtest.h>

#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/cp850.h"

namespace {

using plattform::TUngueltigesUtf8;

TEST(Utf8, NurKuerzesteFormenVonUnicodeWerten) {
  const struct {
    const char* bytes;
    std::size_t fehlerstelle;  // npos: valid
  } faelle[] = {
      {"", std::string::npos},
      {"/a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", std::string::npos},  // 1, 2, 3 and 4 bytes
      {"\xF4\x8F\xBF\xBF", std::string::npos},                        // U+10FFFF
      {"\xED\x9F\xBF", std::string::npos},                            // U+D7FF, below the surrogates
      {"\xC0\xAF", 0},                                                // "/" overlong
      {"\xC0\x80", 0},                                                // NUL overlong
      {"x\xC1\xBF", 1},                                               // U+007F overlong
      {"\xE0\x80\xAF", 0},                                            // "/" in three bytes
      {"\xE0\x9F\xBF", 0},                                            // U+07FF in three bytes
      {"\xF0\x80\x80\xAF", 0},                                        // "/" in four bytes
      {"\xF0\x8F\xBF\xBF", 0},                                        // U+FFFF in four bytes
      {"ab\xED\xA0\x80", 2},                                          // U+D800, a surrogate
      {"\xED\xBF\xBF", 0},                                            // U+DFFF
      {"\xF4\x90\x80\x80", 0},                                        // U+110000
      {"\xF5\x80\x80\x80", 0},                                        // no lead byte any more
      {"\xFF", 0},
      {"\x80", 0},   // a continuation byte alone
      {"a\xC3", 1},  // cut off
      {"\xE2\x82", 0},
      {"\xE2\x82x", 0},  // continuation missing
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(plattform::Utf8Fehlerstelle(f.bytes), f.fehlerstelle) << plattform::Sichtbar(f.bytes);
  }
}

TEST(Utf8, EinRegelFuerUngueltigeFolgen) {
  // Read from the user: refused, with the place of the first bad byte.
  try {
    plattform::Utf8ZuCp1252("Gr\u00F6\u00DFe \xC0\xAF", TUngueltigesUtf8::Fehler);
    FAIL() << "no error";
  } catch (const plattform::EUngueltigesUtf8& f) {
    EXPECT_EQ(f.Stelle(), 8u);
    EXPECT_STREQ(f.what(), "kein gültiges UTF-8 (Byte 9)");
  }
  EXPECT_THROW(plattform::Utf8ZuCp850("\xED\xA0\x80", TUngueltigesUtf8::Fehler), plattform::EUngueltigesUtf8);
  // Only shown: each bad byte is a "?", and an overlong "/" or NUL stays no "/" or NUL.
  EXPECT_EQ(plattform::Utf8ZuCp1252("a\300\257b\xC0\x80", TUngueltigesUtf8::Fragezeichen), "a??b??");
  EXPECT_EQ(plattform::Utf8ZuCp850("\xF4\x90\x80\x80", TUngueltigesUtf8::Fragezeichen), "????");
  // A valid character that the code page lacks is one "?" under both rules.
  EXPECT_EQ(plattform::Utf8ZuCp1252("€😀", TUngueltigesUtf8::Fehler), "\x80?");
}

TEST(Utf8, Cp850HinUndZurueck) {
  std::string alle;
  for (int b = 1; b < 256; ++b) alle.push_back(static_cast<char>(b));
  EXPECT_EQ(plattform::Utf8ZuCp850(plattform::Cp850ZuUtf8(alle), TUngueltigesUtf8::Fehler), alle);
  EXPECT_EQ(plattform::Utf8ZuCp850("ÜBERSICHT.TXT €", TUngueltigesUtf8::Fehler), "\232BERSICHT.TXT ?");
}

TEST(Utf8, SichtbarMaskiertSteuerzeichenUndFremdeBytes) {
  const struct {
    std::string roh;
    const char* sichtbar;
  } faelle[] = {
      {"Müller, Erika €", "Müller, Erika €"},
      {"a\rb\nc\td", "a\\rb\\nc\\td"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"\x1b[31mrot", "\\x1b[31mrot"},
      {"\x7f", "\\x7f"},
      {"\302\2332J", "\\xc2\\x9b2J"},  // U+009B, the one-byte CSI of C1
      {"\xFF\xC0\xAF", "\\xff\\xc0\\xaf"},
      {"C:\\DOS\\X", "C:\\DOS\\X"},  // backslashes stay as they are
  };
  for (const auto& f : faelle) EXPECT_EQ(plattform::Sichtbar(f.roh), f.sichtbar) << f.sichtbar;
}

}  // namespace
