// The question before a removal in the window module's boxes, answered by the script.
#include "install/window/entfernen_fragen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fenster/dialoge.h"
#include "tests/platform/attrappen/dialog_skript.h"

namespace deplox::test {
namespace {

using plattform::TKnopf;
using plattform::TMeldungsart;

const std::string kFrage =
    "SALRIX Nettolohnrechner und seine Dateien entfernen?\r\n\r\n/home/u/.local/share/deplox/c/SALRIX";

// EntfernenFragen shows the question, runs the callback once on Ja, shows the text it returned as
// an information box and returns true. The callback does the removal and supplies the report, so
// the report can't appear before the work is done.
TEST(EntfernenFragen, JaEntferntUndZeigtDenBericht) {
  testhilfe::TDialogSkript skript;
  skript.Knopf(TKnopf::Ja);
  int entfernt = 0;
  EXPECT_TRUE(EntfernenFragen(kFrage, [&] {
    ++entfernt;
    return std::string("Geändert, bleibt: C:\\SALRIX\\SALRIX.INI\r\n\r\n5 Dateien entfernt, 1 geändert und behalten, 1 "
                       "Ordner entfernt");
  }));
  EXPECT_EQ(entfernt, 1);
  // ASSERT, not EXPECT, because the lines below index into the list.
  ASSERT_EQ(skript.Meldungen().size(), 2u);
  const plattform::TMeldung& frage = skript.Meldungen()[0];
  EXPECT_EQ(frage.art, TMeldungsart::Bestaetigung);
  EXPECT_EQ(frage.text, kFrage);
  EXPECT_EQ(frage.knoepfe, (std::vector<TKnopf>{TKnopf::Ja, TKnopf::Nein}));
  const plattform::TMeldung& bericht = skript.Meldungen()[1];
  EXPECT_EQ(bericht.art, TMeldungsart::Information);
  EXPECT_THAT(bericht.text, ::testing::StartsWith("Geändert, bleibt: C:\\SALRIX\\SALRIX.INI\r\n"));
  EXPECT_EQ(bericht.knoepfe, (std::vector<TKnopf>{TKnopf::OK}));
  // Just Ja was put into the script, and the question used it up, so the second box found no
  // prepared answer and counts as unanswered.
  EXPECT_EQ(skript.Unbeantwortet(), 1) << "the report's OK";
}

// Nein means false, no callback and no report box; the returned "x" would show up as a second
// message if the callback ran after all.
TEST(EntfernenFragen, NeinEntferntNichts) {
  testhilfe::TDialogSkript skript;
  skript.Knopf(TKnopf::Nein);
  bool entfernt = false;
  EXPECT_FALSE(EntfernenFragen(kFrage, [&] {
    entfernt = true;
    return std::string("x");
  }));
  EXPECT_FALSE(entfernt);
  EXPECT_EQ(skript.Meldungen().size(), 1u);
}

// Started from the menu for a group that is not recorded: the message in a box, not on a
// terminal no one sees.
TEST(EntfernenFragen, FehlerImKasten) {
  testhilfe::TDialogSkript skript;
  EntfernenFehlerZeigen("Keine Installation der Gruppe SALRIX verzeichnet; deplox --liste zeigt die verzeichneten.");
  // One box with nothing to choose, and no answer was prepared for it.
  ASSERT_EQ(skript.Meldungen().size(), 1u);
  EXPECT_EQ(skript.Meldungen()[0].art, TMeldungsart::Fehler);
  EXPECT_EQ(skript.Meldungen()[0].knoepfe, (std::vector<TKnopf>{TKnopf::OK}));
  EXPECT_THAT(skript.Meldungen()[0].text, ::testing::StartsWith("Keine Installation der Gruppe SALRIX"));
}

}  // namespace
}  // namespace deplox::test
