// The deplox program as a user and a script see it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/install/arc/kodierer.h"
#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using testhilfe::Ausfuehren;
using testhilfe::TLaufArt;

const std::string kDeplox = DEPLOX_PROGRAMM;

TEST(Deplox, StandardausgabeDieNichtAnkommt) {
  testhilfe::TTempOrdner ordner;
  const std::string archiv = (ordner.Pfad() / "t.arc").string();
  const TBytes inhalt = Archiv({Kodiert(2, "A.TXT", Bytes("Inhalt von A"))});
  std::ofstream(archiv, std::ios::binary).write(reinterpret_cast<const char*>(inhalt.data()),
                                                static_cast<std::streamsize>(inhalt.size()));
  TLaufArt voll, geschlossen;
  voll.AusgabeNach = "/dev/full";
  geschlossen.AusgabeGeschlossen = true;
  for (const TLaufArt& art : {voll, geschlossen}) {
    for (const std::vector<std::string>& befehl : std::vector<std::vector<std::string>>{
             {"arc", "l", archiv}, {"arc", "t", archiv}, {"arc", "x", "-o", archiv, (ordner.Pfad() / "z").string()},
             {"--help"}}) {
      const auto lauf = Ausfuehren(kDeplox, befehl, "", art);
      EXPECT_EQ(lauf.Rueckgabe, 2) << befehl[0] << " " << befehl.back();
      EXPECT_EQ(lauf.Fehler, "deplox: Kann nicht nach der Standardausgabe schreiben\n");
    }
    // The member is written whole all the same, and no progress line has found its way into it.
    EXPECT_EQ(testhilfe::DateiLesen((ordner.Pfad() / "z" / "A.TXT").string()), "Inhalt von A");
  }
}

TEST(Deplox, FalscherAufrufNenntEinenAufrufDerGeht) {
  const struct {
    std::vector<std::string> argumente;
    const char* fehler;
  } faelle[] = {
      {{"installieren"}, "deplox: Unbekannter Befehl: installieren\nHilfe: deplox --help\n"},
      {{"--versio"}, "deplox: Unbekannte Option: --versio\nHilfe: deplox --help\n"},
      {{"--version", "x"}, "deplox: Unerwartetes Argument: x\nHilfe: deplox --help\n"},
      {{""}, "deplox: Unbekannter Befehl: \"\"\nHilfe: deplox --help\n"},
      {{"arc", "x", "a.arc", "--ziel=z"}, "deplox: Unbekannte Option: --ziel\nHilfe: deplox arc --help\n"},
  };
  for (const auto& f : faelle) {
    const auto lauf = Ausfuehren(kDeplox, f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2);
    EXPECT_EQ(lauf.Fehler, f.fehler);
    EXPECT_EQ(lauf.Ausgabe, "");
  }
}

}  // namespace
}  // namespace deplox::test
