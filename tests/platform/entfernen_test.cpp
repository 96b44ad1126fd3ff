#include "platform/datei/entfernen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/datei/pruefsumme.h"
#include "tests/platform/temp_ordner.h"

namespace {

namespace fs = std::filesystem;
using plattform::TEntfernt;

void Anlegen(const fs::path& p, const std::string& inhalt) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << inhalt;
}

plattform::TPruefsumme Summe(const std::string& inhalt) { return {inhalt.size(), plattform::Sha256(inhalt)}; }

class Entfernen : public ::testing::Test {
 protected:
  fs::path P(const char* name) const { return ordner_.Pfad() / name; }
  testhilfe::TTempOrdner ordner_;
};

TEST_F(Entfernen, DateiNurWennSieNochDieGeschriebeneIst) {
  Anlegen(P("gleich"), "inhalt");
  Anlegen(P("anders"), "inhalT");
  Anlegen(P("laenger"), "inhalt!");
  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("gleich"), Summe("inhalt")).Art, TEntfernt::Entfernt);
  EXPECT_FALSE(fs::exists(P("gleich")));
  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("anders"), Summe("inhalt")).Art, TEntfernt::Geaendert);
  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("laenger"), Summe("inhalt")).Art, TEntfernt::Geaendert);
  EXPECT_TRUE(fs::exists(P("anders")));
  EXPECT_TRUE(fs::exists(P("laenger")));
  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("gleich"), Summe("inhalt")).Art, TEntfernt::Fehlt);
  EXPECT_EQ(plattform::DateiEntfernen(P("anders")).Art, TEntfernt::Entfernt) << "a menu file goes whatever it holds";
}

// A link stands where the file was: the link goes, the file it names stays, even one of the same
// content; a link on the way leads nowhere.
TEST_F(Entfernen, FolgtKeinerVerknuepfung) {
  Anlegen(P("ziel/datei"), "inhalt");
  Anlegen(P("ziel/leer/.x"), "");
  fs::remove(P("ziel/leer/.x"));
  fs::create_directory(P("echt"));
  fs::create_symlink(P("ziel/datei"), P("echt/datei"));
  fs::create_directory_symlink(P("ziel"), P("ordnerlink"));
  fs::create_directory_symlink(P("ziel/leer"), P("echt/leerlink"));

  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("echt/datei"), Summe("inhalt")).Art, TEntfernt::Verknuepfung);
  EXPECT_FALSE(fs::is_symlink(P("echt/datei")));
  EXPECT_TRUE(fs::is_regular_file(P("ziel/datei")));

  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("ordnerlink/datei"), Summe("inhalt")).Art,
            TEntfernt::UeberVerknuepfung);
  EXPECT_EQ(plattform::DateiEntfernen(P("ordnerlink/datei")).Art, TEntfernt::UeberVerknuepfung);
  EXPECT_EQ(plattform::OrdnerEntfernenWennLeer(P("ordnerlink/leer")).Art, TEntfernt::UeberVerknuepfung);
  EXPECT_TRUE(fs::is_regular_file(P("ziel/datei")));
  EXPECT_TRUE(fs::is_directory(P("ziel/leer")));

  EXPECT_EQ(plattform::OrdnerEntfernenWennLeer(P("echt/leerlink")).Art, TEntfernt::Verknuepfung);
  EXPECT_TRUE(fs::is_directory(P("ziel/leer")));
}

TEST_F(Entfernen, OrdnerNurWennErLeerIst) {
  Anlegen(P("voll/datei"), "x");
  fs::create_directories(P("leer"));
  EXPECT_EQ(plattform::OrdnerEntfernenWennLeer(P("voll")).Art, TEntfernt::NichtLeer);
  EXPECT_TRUE(fs::exists(P("voll/datei")));
  EXPECT_EQ(plattform::OrdnerEntfernenWennLeer(P("leer")).Art, TEntfernt::Entfernt);
  EXPECT_EQ(plattform::OrdnerEntfernenWennLeer(P("leer")).Art, TEntfernt::Fehlt);
  EXPECT_EQ(plattform::OrdnerEntfernenWennLeer(P("voll/datei")).Art, TEntfernt::AndereArt);
  EXPECT_EQ(plattform::DateiEntfernenWennGleich(P("voll"), Summe("x")).Art, TEntfernt::AndereArt);
  EXPECT_EQ(plattform::DateiEntfernen(P("voll")).Art, TEntfernt::AndereArt);
  EXPECT_EQ(plattform::DateiEntfernen(P("fehlt/datei")).Art, TEntfernt::Fehlt);
}

TEST_F(Entfernen, NurSchlichteAbsolutePfade) {
  Anlegen(P("a/datei"), "x");
  for (const fs::path& pfad : {fs::path("a/datei"), P("a") / ".." / "a" / "datei", P("a") / "." / "datei", P("a") / ""})
    EXPECT_EQ(plattform::DateiEntfernen(pfad).Art, TEntfernt::Ungueltig) << pfad;
  EXPECT_TRUE(fs::exists(P("a/datei")));
}

TEST_F(Entfernen, FehlerDesSystems) {
  if (::geteuid() == 0) GTEST_SKIP() << "root darf in jeden Ordner schreiben.";
  Anlegen(P("gesperrt/datei"), "x");
  fs::permissions(P("gesperrt"), fs::perms::owner_read | fs::perms::owner_exec);
  const plattform::TEntfernergebnis e = plattform::DateiEntfernenWennGleich(P("gesperrt/datei"), Summe("x"));
  fs::permissions(P("gesperrt"), fs::perms::owner_all);
  EXPECT_EQ(e.Art, TEntfernt::Fehler);
  EXPECT_EQ(e.Fehlernummer, EACCES);
}

// Sums on threads are those of one thread, each for the file given under its number.
TEST(Pruefsummen, AufThreadsWieEinzeln) {
  testhilfe::TTempOrdner ordner;
  std::vector<fs::path> dateien;
  for (int i = 0; i < 40; ++i) {
    dateien.push_back(ordner.Pfad() / ("d" + std::to_string(i)));
    Anlegen(dateien.back(), std::string(static_cast<std::size_t>(i) * 37000, static_cast<char>('a' + i % 26)));
  }
  fs::create_symlink(dateien[0], ordner.Pfad() / "link");
  for (unsigned threads : {0u, 1u, 4u}) {
    plattform::TPruefsummenRechner rechner(threads);
    for (const fs::path& d : dateien) rechner.Geben(d);
    rechner.Geben(ordner.Pfad() / "link");
    rechner.Geben(ordner.Pfad() / "fehlt");
    const auto& ergebnisse = rechner.Abwarten();
    ASSERT_EQ(ergebnisse.size(), dateien.size() + 2);
    for (std::size_t i = 0; i < dateien.size(); ++i) {
      ASSERT_TRUE(ergebnisse[i].Summe) << i;
      EXPECT_EQ(*ergebnisse[i].Summe, Summe(std::string(i * 37000, static_cast<char>('a' + i % 26)))) << i;
    }
    EXPECT_EQ(ergebnisse[dateien.size()].Fehlernummer, ELOOP) << "a link is not read through";
    EXPECT_EQ(ergebnisse[dateien.size() + 1].Fehlernummer, ENOENT);
  }
}

}  // namespace
