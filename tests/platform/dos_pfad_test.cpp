#include "platform/dos/dos_pfad.h"

#include <gtest/gtest.h>

namespace {

using plattform::DosMaskePasst;
using plattform::DosPfadText;
using plattform::DosPfadZerlegen;
using plattform::TDosPfad;
using plattform::TDosStandort;

TEST(DosPfad, AbsolutRelativUndMitLaufwerk) {
  TDosStandort hier;
  hier.Laufwerk = 'D';
  // The current folders are indexed by letter, D being 3. They complete paths without a root:
  // C:DATEN becomes APPKIT, DATEN on C:, and ..\..\..\X drops TEXTE, then stays at the root and
  // gives X.
  hier.Ordner['D' - 'A'] = {"TEXTE"};
  hier.Ordner['C' - 'A'] = {"APPKIT"};
  struct Fall {
    const char* text;
    std::optional<TDosPfad> pfad;
  } const faelle[] = {
      {"C:\\APPKIT\\SALRIX.EXE", TDosPfad{'C', {"APPKIT", "SALRIX.EXE"}}},
      {"c:/appkit/daten/", TDosPfad{'C', {"appkit", "daten"}}},
      {"C:\\\\A\\.\\B", TDosPfad{'C', {"A", "B"}}},
      {"C:\\", TDosPfad{'C', {}}},
      {"C:", TDosPfad{'C', {"APPKIT"}}},
      {"C:DATEN", TDosPfad{'C', {"APPKIT", "DATEN"}}},
      {"\\DATEN", TDosPfad{'D', {"DATEN"}}},
      {"LIESMICH.TXT", TDosPfad{'D', {"TEXTE", "LIESMICH.TXT"}}},
      {"..\\..\\..\\X", TDosPfad{'D', {"X"}}},
      {"C:\\A\\..\\..\\B", TDosPfad{'C', {"B"}}},
      {"Z:\\M\xDCLL", TDosPfad{'Z', {"M\xDCLL"}}},
      {"", std::nullopt},
      {"1:\\X", std::nullopt},
      {"C:\\A:B", std::nullopt},
  };
  for (const Fall& f : faelle) EXPECT_EQ(DosPfadZerlegen(f.text, hier), f.pfad) << f.text;
  // The length 6 is given because a plain C string would end at the NUL.
  EXPECT_FALSE(DosPfadZerlegen(std::string_view("C:\\A\0B", 6), hier)) << "a NUL byte inside";
}

TEST(DosPfad, TextMitWurzel) {
  EXPECT_EQ(DosPfadText({'C', {}}), "C:\\");
  EXPECT_EQ(DosPfadText({'Z', {"TMP", "DISK1"}}), "Z:\\TMP\\DISK1");
}

TEST(DosPfad, Masken) {
  struct Fall {
    const char* maske;
    const char* name;
    bool passt;
  } const faelle[] = {
      {"*.*", "README", true},          {"*.*", "setup.arc", true},
      {"SETUP.ARC", "setup.arc", true}, {"SETUP.ARC", "SETUP.AR", false},
      {"*.TXT", "liesmich.txt", true},  {"*.TXT", "a.doc", false},
      {"A?.DAT", "AB.DAT", true},       {"A?.DAT", "A.DAT", false},
      {"M\xDC*", "m\xFCll.txt", true},  {"*", "", true},
      {"a*b*c", "aXbYbZc", true},       {"a*b*c", "aXbYbZ", false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(DosMaskePasst(f.maske, f.name), f.passt) << f.maske << " " << f.name;
}

}  // namespace
