// The deplox program as a user and a script see it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/install/arc/kodierer.h"
#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using testhilfe::Ausfuehren;
using testhilfe::TLaufArt;
using testhilfe::TLaufenderProzess;

// The macro must give the path of the built program as a string; both tests start it as a process
// of its own.
const std::string kDeplox = DEPLOX_PROGRAMM;

TEST(Deplox, StandardausgabeDieNichtAnkommt) {
  testhilfe::TTempOrdner ordner;
  const std::string archiv = (ordner.Pfad() / "t.arc").string();
  const TBytes inhalt = Archiv({Kodiert(2, "A.TXT", Bytes("Inhalt von A"))});
  std::ofstream(archiv, std::ios::binary)
      .write(reinterpret_cast<const char*>(inhalt.data()), static_cast<std::streamsize>(inhalt.size()));
  TLaufArt voll, geschlossen;
  voll.AusgabeNach = "/dev/full";
  geschlossen.AusgabeGeschlossen = true;
  for (const TLaufArt& art : {voll, geschlossen}) {
    for (const std::vector<std::string>& befehl :
         std::vector<std::vector<std::string>>{{"arc", "l", archiv},
                                               {"arc", "t", archiv},
                                               {"arc", "x", "-o", archiv, (ordner.Pfad() / "z").string()},
                                               {"--help"}}) {
      const auto lauf = Ausfuehren(kDeplox, befehl, "", art);
      EXPECT_EQ(lauf.Rueckgabe, 2) << befehl[0] << " " << befehl.back();
      EXPECT_EQ(lauf.Fehler, "deplox: Kann nicht nach der Standardausgabe schreiben\n");
    }
    // The member is written whole all the same, and no progress line has found its way into it.
    EXPECT_EQ(testhilfe::DateiLesen((ordner.Pfad() / "z" / "A.TXT").string()), "Inhalt von A");
  }
}

// The help's paragraphs fill their lines: none longer than 92 characters, and none that the next
// line's first word would still fit on.
TEST(Deplox, HilfeFuelltIhreZeilen) {
  constexpr std::size_t kBreite = 92;
  const auto zeichen = [](const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  const auto lauf = Ausfuehren(kDeplox, {"--help"});
  ASSERT_EQ(lauf.Rueckgabe, 0);
  std::vector<std::vector<std::string>> absaetze(1);
  std::istringstream text(lauf.Ausgabe);
  for (std::string zeile; std::getline(text, zeile);) {
    if (zeile.empty())
      absaetze.emplace_back();
    else
      absaetze.back().push_back(zeile);
  }
  std::size_t prosa = 0;
  for (const auto& absatz : absaetze) {
    // Prose: the lines of a paragraph that begins neither indented nor as the call's synopsis.
    if (absatz.size() < 2 || absatz[0][0] == ' ' || absatz[0].rfind("Aufruf:", 0) == 0 || absatz[0].back() == ':')
      continue;
    ++prosa;
    for (std::size_t i = 0; i < absatz.size(); ++i) {
      EXPECT_LE(zeichen(absatz[i]), kBreite) << absatz[i];
      if (i + 1 == absatz.size()) continue;
      const std::string wort = absatz[i + 1].substr(0, absatz[i + 1].find(' '));
      EXPECT_GT(zeichen(absatz[i]) + 1 + zeichen(wort), kBreite) << absatz[i] << "\n… " << wort;
    }
  }
  EXPECT_GE(prosa, 4u);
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

// A text of `laenge` bytes that LZW packs, different for each `saat`.
std::string Zeilen(std::size_t laenge, int saat) {
  std::string t;
  for (int i = 0; t.size() < laenge; ++i)
    t += "Zeile " + std::to_string(static_cast<long>(i) * 7919 % 100003 + saat) + ": Lohnsteuer " +
         std::to_string(saat) + "\r\n";
  t.resize(laenge);
  return t;
}

// deplox started in the background as a shell would, its output and messages into files.
std::vector<std::string> ImHintergrund(const std::vector<std::string>& argumente, const std::string& ausgabe,
                                       const std::string& fehler) {
  std::string befehl = "exec '" + kDeplox + "'";
  for (const std::string& a : argumente) befehl += " '" + a + "'";
  return {"-c", befehl + " >'" + ausgabe + "' 2>'" + fehler + "'"};
}

// The member's bytes as `deplox arc p` gives them; none when it is not in the archive.
std::optional<std::string> Mitglied(const std::string& archiv, const std::string& name) {
  const auto lauf = Ausfuehren(kDeplox, {"arc", "p", archiv, name});
  if (lauf.Rueckgabe != 0) return std::nullopt;
  return lauf.Ausgabe;
}

// Two real runs that change one archive at once, a new one and an existing one: the second
// waits for the first, so every file ends up in the archive, and m deletes it only then.
TEST(DeploxArc, ZweiAenderungenZugleichVerlierenNichts) {
  testhilfe::TTempOrdner ordner;
  const std::string archiv = (ordner.Pfad() / "t.arc").string();
  int saat = 0;
  for (int runde = 0; runde < 3; ++runde) {
    for (const std::string befehl : {"m", "a"}) {
      std::vector<std::pair<std::string, std::string>> dateien;  // host path, content
      for (const char* name : {"a", "b"}) {
        const std::string pfad =
            (ordner.Pfad() / (std::string(name) + std::to_string(runde) + befehl + ".dat")).string();
        dateien.emplace_back(pfad, Zeilen(8'000'000, ++saat));
        testhilfe::DateiSchreiben(pfad, dateien.back().second);
      }
      const std::string fehler1 = (ordner.Pfad() / "fehler1").string();
      const std::string fehler2 = (ordner.Pfad() / "fehler2").string();
      const std::string ausgabe = (ordner.Pfad() / "ausgabe").string();
      TLaufenderProzess erster("/bin/sh",
                               ImHintergrund({"arc", befehl, archiv, dateien[0].first}, ausgabe + "1", fehler1));
      TLaufenderProzess zweiter("/bin/sh",
                                ImHintergrund({"arc", befehl, archiv, dateien[1].first}, ausgabe + "2", fehler2));
      erster.EingabeSchliessen();
      zweiter.EingabeSchliessen();
      EXPECT_EQ(erster.Warten(), 0) << testhilfe::DateiLesen(fehler1);
      EXPECT_EQ(zweiter.Warten(), 0) << testhilfe::DateiLesen(fehler2);
      for (const auto& [pfad, inhalt] : dateien) {
        std::string name = fs::path(pfad).filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool imArchiv = Mitglied(archiv, name) == inhalt;
        const bool aufDerPlatte = fs::exists(pfad);
        EXPECT_TRUE(imArchiv || aufDerPlatte) << befehl << " " << name << ": verloren";
        EXPECT_TRUE(imArchiv) << befehl << " " << name;
        EXPECT_EQ(aufDerPlatte, befehl == "a") << befehl << " " << name;
      }
    }
  }
}

// While another run changes the archive (here: the test holds its lock as such a run does), a
// run waits and says so, or with --nicht-warten gives up and changes nothing. A reader's lock
// keeps writers out, not other readers; a new archive is locked through its folder.
TEST(DeploxArc, WartetAufEinenAnderenOderGibtAuf) {
  testhilfe::TTempOrdner ordner;
  const std::string archiv = (ordner.Pfad() / "t.arc").string();
  const std::string datei = (ordner.Pfad() / "neu.txt").string();
  testhilfe::DateiSchreiben((ordner.Pfad() / "alt.txt").string(), "alt");
  ASSERT_EQ(Ausfuehren(kDeplox, {"arc", "a", archiv, (ordner.Pfad() / "alt.txt").string()}).Rueckgabe, 0);
  testhilfe::DateiSchreiben(datei, "neu");
  const std::string vorher = testhilfe::DateiLesen(archiv);
  const auto halten = [](const std::string& pfad, int art) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(fd, art), 0);
    return fd;
  };

  int fd = halten(archiv, LOCK_SH);
  auto lauf = Ausfuehren(kDeplox, {"arc", "m", archiv, datei, "--nicht-warten"});
  EXPECT_EQ(lauf.Rueckgabe, 1);
  EXPECT_EQ(lauf.Fehler, "deplox: Das Archiv " + archiv + " wird gerade geändert; nichts geändert (--nicht-warten)\n");
  EXPECT_EQ(Ausfuehren(kDeplox, {"arc", "l", archiv, "--nicht-warten"}).Rueckgabe, 0);
  ::close(fd);

  fd = halten(archiv, LOCK_EX);
  lauf = Ausfuehren(kDeplox, {"arc", "l", archiv, "--nicht-warten"});
  EXPECT_EQ(lauf.Rueckgabe, 1);
  EXPECT_EQ(lauf.Ausgabe, "");
  EXPECT_EQ(lauf.Fehler, "deplox: Das Archiv " + archiv + " wird gerade geändert; nichts gelesen (--nicht-warten)\n");
  EXPECT_EQ(testhilfe::DateiLesen(archiv), vorher);
  EXPECT_TRUE(fs::exists(datei));

  const std::string fehler = (ordner.Pfad() / "fehler").string();
  TLaufenderProzess wartet("/bin/sh", ImHintergrund({"arc", "m", archiv, datei}, fehler + ".aus", fehler));
  wartet.EingabeSchliessen();
  testhilfe::WartenBis([&] { return !testhilfe::DateiLesen(fehler).empty(); }, std::chrono::seconds(30));
  EXPECT_EQ(testhilfe::DateiLesen(fehler), "deplox: Warte auf das Archiv " + archiv + ", das gerade geändert wird\n");
  EXPECT_TRUE(fs::exists(datei));
  ::close(fd);
  EXPECT_EQ(wartet.Warten(), 0);
  EXPECT_EQ(Mitglied(archiv, "NEU.TXT"), "neu");
  EXPECT_FALSE(fs::exists(datei));

  const std::string neu = (ordner.Pfad() / "neu.arc").string();
  fd = halten(ordner.Pfad().string(), LOCK_EX);
  EXPECT_EQ(Ausfuehren(kDeplox, {"arc", "a", neu, archiv, "--nicht-warten"}).Rueckgabe, 1);
  EXPECT_FALSE(fs::exists(neu));
  ::close(fd);
}

}  // namespace
}  // namespace deplox::test
