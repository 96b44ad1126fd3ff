// Member masks: DOS 8.3 matching without regard to case, and the masks of one command.
#include "install/arc/maske.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace deplox::test {
namespace {

using arc::MaskePasst;

// Name and extension are compared apart, so "R*" takes README but refuses README.TXT, and
// "README." takes README. A "?" also stands for a missing character at the end of a part: "A?.DAT"
// takes A.DAT, but not ABC.DAT, which has one character too many.
TEST(Maske, FaelleDerMasken) {
  struct Fall {
    const char* Maske;
    const char* Name;
    bool Passt;
  };
  // clang-format off
  const Fall faelle[] = {
      {"*.*", "README.TXT", true},     {"*.*", "MAKEFILE", true},         {"*.*", "a.b.c", true},
      {"*.TXT", "README.TXT", true},   {"*.TXT", "readme.txt", true},     {"*.txt", "README.TXT", true},
      {"*.TXT", "README.DOC", false},  {"*.TXT", "README", false},        {"*.T*", "NOTIZ.TX", true},
      {"A?.DAT", "AB.DAT", true},      {"A?.DAT", "A.DAT", true},         {"A?.DAT", "ABC.DAT", false},
      {"A?.DAT", "B1.DAT", false},     {"???.*", "ABCD.X", false},        {"???.*", "AB", true},
      {"R*", "README", true},          {"R*", "README.TXT", false},       {"*", "MAKEFILE", true},
      {"README", "README", true},      {"README", "README.TXT", false},   {"README.", "README", true},
      {"SALRIX.EXE", "salrix.exe", true}, {"SALRIX.EXE", "SALRIX.EX", false}, {"*.", "A", true},
      {"\x84*.TXT", "\x8E" "RGER.TXT", true},  // ä*.TXT takes ÄRGER.TXT (cp850)
      {"*.?", "A.B", true},            {"*.?", "A.BC", false},            {"?", "", true},
      {"A*B.TXT", "AXYZ.TXT", true},   // the rest of a part after "*" is not compared
  };
  // clang-format on
  for (const Fall& f : faelle) EXPECT_EQ(MaskePasst(f.Maske, f.Name), f.Passt) << f.Maske << " " << f.Name;
}

// A mask counts as used once it has taken a name, so Unbenutzt tells something only after the
// calls of Waehlt. Without masks a name is taken anyway, and there is none to report.
TEST(Maske, AuswahlMerktSichUnbenutzteMasken) {
  arc::TArcAuswahl alle;
  EXPECT_TRUE(alle.Alle());
  EXPECT_TRUE(alle.Waehlt("X.Y"));
  EXPECT_THAT(alle.Unbenutzt(), ::testing::IsEmpty());

  arc::TArcAuswahl auswahl({"*.TXT", "A?.DAT", "*.EXE"});
  EXPECT_TRUE(auswahl.Waehlt("LIES.TXT"));
  EXPECT_FALSE(auswahl.Waehlt("B.DAT"));
  EXPECT_TRUE(auswahl.Waehlt("A1.DAT"));
  // LIES.TXT used the first mask and A1.DAT the second; no name asked for ended in EXE.
  EXPECT_THAT(auswahl.Unbenutzt(), ::testing::ElementsAre("*.EXE"));
}

}  // namespace
}  // namespace deplox::test
