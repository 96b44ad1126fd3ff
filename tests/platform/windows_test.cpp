/*
 * Checks the Windows call layer in two ways: directly on a TWindowsAufrufe object, and through the
 * Windows() accessor while a recorder stands in for it. A recorder takes over the accessor for its
 * own lifetime, so scope order decides which object answers. Message boxes are observed through a
 * TMeldungsSkript, created before the calls it watches.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/windows/windows_aufrufe.h"
#include "tests/platform/attrappen/meldungs_skript.h"
#include "tests/platform/attrappen/windows_aufzeichnung.h"

namespace {

using plattform::TWindowsAufrufe;
using testhilfe::TWindowsAufzeichnung;

// Major goes in the low byte, minor in the next one: 3.10 becomes 3 | (10 << 8) = 0x0A03. Nothing
// is masked, so both parts must stay below 256.
constexpr std::uint32_t Version(unsigned haupt, unsigned neben) { return haupt | (neben << 8); }

TEST(Windows, VersionAusText) {
  const struct {
    const char* text;
    // A single minor digit counts as tens, so "3.1" equals "3.10", not 3.01. nullopt marks
    // rejected text.
    std::optional<std::uint32_t> version;
  } faelle[] = {
      {"3.10", Version(3, 10)}, {"3.1", Version(3, 10)}, {"3.95", Version(3, 95)}, {"3.00", Version(3, 0)},
      {"4.0", Version(4, 0)},   {"3", Version(3, 0)},    {"", std::nullopt},       {"3.", std::nullopt},
      {".95", std::nullopt},    {"3.100", std::nullopt}, {"-3.1", std::nullopt},   {"Windows 3.1", std::nullopt},
      {"256.0", std::nullopt},  {"3,10", std::nullopt},
  };
  for (const auto& fall : faelle) EXPECT_EQ(plattform::VersionAusText(fall.text), fall.version) << fall.text;
}

// The desktop here behaves like the newer shell.
TEST(Windows, GetVersionMeldet395) {
  TWindowsAufrufe windows;
  EXPECT_EQ(windows.GetVersion(), Version(3, 95));
}

TEST(Windows, SetErrorModeWirdNurGemerkt) {
  TWindowsAufrufe windows;
  const unsigned vorher = windows.SetErrorMode(plattform::kSemFailCriticalErrors);
  // The return value is the previous mode, which proves the first call was stored.
  EXPECT_EQ(windows.SetErrorMode(vorher), plattform::kSemFailCriticalErrors);
}

// Without a window there is no desktop session to ask; the user is told, nothing is ended.
TEST(Windows, OhneSitzungsverwaltungNurEineInformation) {
  testhilfe::TMeldungsSkript skript;
  TWindowsAufrufe windows;
  EXPECT_FALSE(windows.ExitWindows(0, 0));
  ASSERT_EQ(skript.Meldungen().size(), 1u);
  EXPECT_EQ(skript.Meldungen()[0].art, plattform::TMeldungsart::Information);
  EXPECT_EQ(skript.Meldungen()[0].text, plattform::kSitzungNichtBeendbar);
  EXPECT_EQ(skript.Meldungen()[0].knoepfe, std::vector<plattform::TKnopf>{plattform::TKnopf::OK});
}

TEST(Windows, AufzeichnungAntwortetSolangeSieLebt) {
  testhilfe::TMeldungsSkript skript;
  {
    TWindowsAufzeichnung aussen(Version(3, 10));
    {
      // Hides the outer recorder until this block ends; then 3.10 must be reported again.
      TWindowsAufzeichnung innen;
      EXPECT_EQ(plattform::Windows().GetVersion(), Version(3, 95));
      plattform::Windows().MessageBeep(plattform::kMbIconQuestion);
      EXPECT_EQ(innen.Toene(), std::vector<unsigned>{0x20});
    }
    EXPECT_EQ(plattform::Windows().GetVersion(), Version(3, 10));
    EXPECT_EQ(plattform::Windows().SetErrorMode(1), 0u);
    EXPECT_EQ(plattform::Windows().SetErrorMode(0), 1u);
    EXPECT_TRUE(plattform::Windows().ExitWindows(0, 0));
    EXPECT_EQ(aussen.Fehlermodi(), (std::vector<unsigned>{1, 0}));
    EXPECT_EQ(aussen.Beendigungen().size(), 1u);
    // The beep went to the inner recorder alone.
    EXPECT_TRUE(aussen.Toene().empty());
  }
  EXPECT_TRUE(skript.Meldungen().empty()) << "the fake ends nothing and shows nothing";
}

}  // namespace
