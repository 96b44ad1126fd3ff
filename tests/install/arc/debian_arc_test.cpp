// Real archives that nobody here wrote: Debian's arc makes them from varied content, the unit
// extracts them, and every file is compared with its original. The other way round, the test
// encoders' archives are extracted by arc, which proves the fixtures against a real peer.
// arc has faults of its own, so its output is compared with the originals, never used as
// the reference; it runs only in empty folders, with no input and under a timeout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "install/arc/arc_inhalt.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;

bool ArcVorhanden() {
  const char* pfad = std::getenv("PATH");
  std::string rest = pfad ? pfad : "/usr/bin:/bin";
  std::size_t anfang = 0;
  while (anfang <= rest.size()) {
    const std::size_t ende = std::min(rest.find(':', anfang), rest.size());
    const fs::path kandidat = fs::path(rest.substr(anfang, ende - anfang)) / "arc";
    if (::access(kandidat.c_str(), X_OK) == 0) return true;
    anfang = ende + 1;
  }
  return false;
}

// Few symbols, very unequal: static Huffman wins over LZW, so arc squeezes.
TBytes Schief(std::size_t laenge, unsigned saat) {
  std::mt19937 zufall(saat);
  std::geometric_distribution<int> verteilung(0.4);
  TBytes t(laenge);
  for (auto& b : t) b = static_cast<std::uint8_t>('A' + std::min(verteilung(zufall), 40));
  return t;
}

class DebianArc : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ArcVorhanden()) GTEST_SKIP() << "Debians arc ist nicht installiert";
    ordner = fs::temp_directory_path() / ("deplox_arc_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner);
  }
  void TearDown() override {
    if (!ordner.empty()) fs::remove_all(ordner);
  }

  // Runs arc in `in` (which the caller made empty or fills with exactly the inputs).
  int Arc(const fs::path& in, const std::string& argumente) {
    const std::string befehl =
        "cd '" + in.string() + "' && timeout 120 arc " + argumente + " </dev/null >/dev/null 2>&1";
    const int status = std::system(befehl.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void Schreiben(const fs::path& p, const TBytes& daten) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
  }
  static TBytes Lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
  }

  fs::path ordner;
};

// Pieced together by appending: GCC 12 warns falsely on "x" + std::to_string(n) + "y".
std::string Nummeriert(const char* vorn, int n, const char* hinten) {
  std::string name = vorn;
  name += std::to_string(n);
  name += hinten;
  return name;
}

std::map<std::string, TBytes> Originale() {
  std::map<std::string, TBytes> dateien;
  for (const TInhalt& i : Inhalte()) {
    std::string name = i.Name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dateien[name] = i.Daten;
  }
  for (unsigned n = 0; n < 16; ++n) {
    dateien[Nummeriert("schief", static_cast<int>(n), ".dat")] = Schief(50 + n * 397, n);
  }
  dateien["schief.big"] = Schief(200000, 99);
  return dateien;
}

TEST_F(DebianArc, SeineArchiveKommenBitGenauHeraus) {
  const std::map<std::string, TBytes> originale = Originale();
  struct Art {
    std::string Befehl;
    std::set<int> Methoden;  // what arc writes in this mode
  };
  int abgeschnittenAlle = 0;
  for (const Art& art : {Art{"a", {2, 3, 4, 8}}, Art{"aq", {2, 3, 4, 9}}}) {
    const fs::path quelle = ordner / ("quelle_" + art.Befehl);
    fs::create_directories(quelle);
    std::string namen;
    for (const auto& [name, daten] : originale) {
      Schreiben(quelle / name, daten);
      namen += " " + name;
    }
    ASSERT_EQ(Arc(quelle, art.Befehl + " test.arc" + namen), 0) << art.Befehl;

    TLauf lauf;
    lauf.Fs.Dateien[kArchiv] = Lesen(quelle / "test.arc");
    EXPECT_THAT(lauf.Extrahieren(kArchiv, kZiel, false).Meldungen, ::testing::IsEmpty()) << art.Befehl;
    for (const auto& [name, daten] : originale) EXPECT_EQ(lauf.Datei(name), daten) << art.Befehl << " " << name;

    std::set<int> methoden;
    const TArcInhalt inhalt = ArcInhalt(kArchiv, lauf.Fs);
    for (const TArcMitglied& m : inhalt.Mitglieder) methoden.insert(m.MethodeImArchiv);
    EXPECT_EQ(methoden, art.Methoden) << art.Befehl;

    // Squeezed members whose end code arc cut off: one more symbol would follow from the
    // padding bits, and the unit stops at `Laenge` instead.
    int abgeschnitten = 0;
    for (const TArcMitglied& m : inhalt.Mitglieder) {
      if (m.Methode != 4) continue;
      TBytes archiv = lauf.Fs.Dateien[kArchiv];
      const std::size_t laengeFeld = m.Position - 4;
      const std::uint32_t mehr = m.Eintrag.Laenge + 1;
      for (int i = 0; i < 4; ++i) archiv[laengeFeld + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mehr >> (8 * i));
      TLauf probe;
      probe.Extrahieren(archiv);
      if (probe.Datei(NameText(m.Eintrag)).size() > m.Eintrag.Laenge) ++abgeschnitten;
    }
    abgeschnittenAlle += abgeschnitten;
    RecordProperty("ohne_endcode_" + art.Befehl, abgeschnitten);
  }
  EXPECT_GT(abgeschnittenAlle, 0);
}

TEST_F(DebianArc, ArcXLiestDieArchiveDerTestkodierer) {
  const std::vector<TInhalt> inhalte = Inhalte();
  for (int methode = 1; methode <= 9; ++methode) {
    std::vector<TTestMitglied> mitglieder;
    for (const TInhalt& i : inhalte) mitglieder.push_back(Kodiert(static_cast<std::uint8_t>(methode), i.Name, i.Daten));
    const fs::path archiv = ordner / Nummeriert("m", methode, ".arc");
    Schreiben(archiv, Archiv(mitglieder));
    const fs::path aus = ordner / Nummeriert("aus", methode, "");
    fs::create_directories(aus);
    Arc(aus, "x " + archiv.string());  // its exit code says nothing: it also fails on its own faults
    for (const TInhalt& i : inhalte) {
      // arc writes one byte for a method 5 member whose first code is already the end.
      if (methode == 5 && i.Daten.empty()) continue;
      EXPECT_EQ(Lesen(aus / i.Name), i.Daten) << "Methode " << methode << " " << i.Name;
    }
  }
}

}  // namespace
}  // namespace deplox::test
