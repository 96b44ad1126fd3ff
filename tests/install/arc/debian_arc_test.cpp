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
#include <optional>
#include <random>
#include <set>

#include "install/arc/arc_inhalt.h"
#include "install/arc/arc_schreiben.h"
#include "install/arc/passwort.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/speicher_ports.h"
#include "tests/install/arc/testlauf.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;

bool Vorhanden(const std::string& programm) {
  const char* pfad = std::getenv("PATH");
  std::string rest = pfad ? pfad : "/usr/bin:/bin";
  std::size_t anfang = 0;
  while (anfang <= rest.size()) {
    const std::size_t ende = std::min(rest.find(':', anfang), rest.size());
    const fs::path kandidat = fs::path(rest.substr(anfang, ende - anfang)) / programm;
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
    if (!Vorhanden("arc")) GTEST_SKIP() << "Debians arc ist nicht installiert";
  }

  // Runs arc (or another peer) in `in` (which the caller made empty or fills with exactly
  // the inputs).
  int Arc(const fs::path& in, const std::string& argumente, const std::string& programm = "arc") {
    const std::string befehl =
        "cd '" + in.string() + "' && timeout 120 " + programm + " " + argumente + " </dev/null >/dev/null 2>&1";
    const int status = std::system(befehl.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void Schreiben(const fs::path& p, const TBytes& daten) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
  }
  static TBytes Lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
  }

  // nomarch writes the names in small letters.
  static TBytes Ausgepackt(const fs::path& in, const std::string& name) {
    if (fs::exists(in / name)) return Lesen(in / name);
    std::string klein = name;
    for (char& c : klein) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Lesen(in / klein);
  }

  testhilfe::TTempOrdner temp;
  fs::path ordner = temp.Pfad();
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
      for (int i = 0; i < 4; ++i)
        archiv[laengeFeld + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mehr >> (8 * i));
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

// Garbled members both ways: arc's "g" archives read through the password, ours read by arc.
TEST_F(DebianArc, PasswortWieArcG) {
  const std::vector<TInhalt> inhalte = Inhalte();
  const fs::path quelle = ordner / "quelle_g";
  fs::create_directories(quelle);
  std::string namen;
  for (const TInhalt& i : inhalte) {
    Schreiben(quelle / i.Name, i.Daten);
    namen += " " + i.Name;
  }
  ASSERT_EQ(Arc(quelle, "agGeheim seins.arc" + namen), 0);
  TLauf lauf;
  lauf.Fs.Dateien[kArchiv] = Lesen(quelle / "seins.arc");
  const arc::TArcPasswort passwort("geheim");
  arc::TPasswortDateisystem fs(lauf.Fs, kArchiv, ArcInhalt(kArchiv, lauf.Fs).Mitglieder, passwort);
  EXPECT_THAT(ArcExtrahieren(kArchiv, kZiel, true, {fs, lauf.Frage, nullptr}).Meldungen, ::testing::IsEmpty());
  for (const TInhalt& i : inhalte) EXPECT_EQ(lauf.Datei(i.Name), i.Daten) << i.Name;

  std::vector<std::unique_ptr<TSpeicherQuelle>> quellen;
  std::vector<TArcNeueDatei> dateien;
  for (const TInhalt& i : inhalte) {
    quellen.push_back(std::make_unique<TSpeicherQuelle>(i.Daten));
    dateien.push_back({i.Name, 0x5D94, 0x4309, quellen.back().get()});
  }
  TSpeicherAusgabe aus;
  ArcSchreiben(dateien, aus, {false, {}, "Geheim"});
  Schreiben(ordner / "unsers.arc", aus.Daten);
  const fs::path ausgepackt = ordner / "aus_g";
  fs::create_directories(ausgepackt);
  Arc(ausgepackt, "xgGeheim " + (ordner / "unsers.arc").string());
  for (const TInhalt& i : inhalte) EXPECT_EQ(Lesen(ausgepackt / i.Name), i.Daten) << i.Name;
}

// Archives of the unit's own writer, every method and the chosen one, read by the three
// peers. unar goes wrong on arc's own archives when a crunched member with clear codes
// follows another member, so it gets one archive per member; and it fails every member whose
// stored bytes outnumber its decoded ones, which only a forced method makes: those are
// counted, not failed.
TEST_F(DebianArc, UnsereArchiveLesenArcNomarchUndUnar) {
  if (!Vorhanden("nomarch") || !Vorhanden("unar")) GTEST_SKIP() << "nomarch oder unar ist nicht installiert";
  std::vector<TInhalt> inhalte = Inhalte();
  inhalte.push_back({"SCHIEF.DAT", Schief(20000, 1)});
  inhalte.push_back({"NULL.DAT", TBytes(65000, 0)});
  inhalte.push_back({"ZUFALL2.BIN", [] {
                       TBytes t(130001);
                       std::mt19937 z(3);
                       for (auto& b : t) b = static_cast<std::uint8_t>(z());
                       return t;
                     }()});
  int unarFehler = 0;
  struct Art {
    std::optional<std::uint8_t> Methode;
    bool Squash;
  };
  for (const Art& art :
       {Art{2, false}, Art{3, false}, Art{4, false}, Art{8, false}, Art{9, true}, Art{{}, false}, Art{{}, true}}) {
    const std::string wozu = art.Methode ? Nummeriert("m", *art.Methode, "") : (art.Squash ? "wahl_q" : "wahl");
    auto schreiben = [&](const std::vector<TInhalt>& welche) {
      std::vector<std::unique_ptr<TSpeicherQuelle>> quellen;
      std::vector<TArcNeueDatei> dateien;
      for (const TInhalt& i : welche) {
        quellen.push_back(std::make_unique<TSpeicherQuelle>(i.Daten));
        dateien.push_back({i.Name, 0x5D94, 0x4309, quellen.back().get()});
      }
      TSpeicherAusgabe aus;
      const std::vector<TArcMitglied> mitglieder = ArcSchreiben(dateien, aus, {art.Squash, art.Methode, {}});
      return std::pair(aus.Daten, mitglieder);
    };
    const fs::path archiv = ordner / (wozu + ".arc");
    Schreiben(archiv, schreiben(inhalte).first);
    for (const std::string programm : {"arc x", "nomarch"}) {
      const fs::path aus = ordner / (wozu + "_" + programm.substr(0, 3));
      fs::create_directories(aus);
      Arc(aus, archiv.string(), programm);
      for (const TInhalt& i : inhalte)
        EXPECT_EQ(Ausgepackt(aus, i.Name), i.Daten) << programm << " " << wozu << " " << i.Name;
    }
    for (const TInhalt& i : inhalte) {
      const fs::path einzeln = ordner / (wozu + "_" + i.Name + ".arc");
      const auto [bytes, mitglieder] = schreiben({i});
      Schreiben(einzeln, bytes);
      const fs::path aus = ordner / (wozu + "_unar_" + i.Name);
      Arc(ordner, "-q -D -o '" + aus.string() + "' '" + einzeln.string() + "'", "unar");
      const TArcEintrag& e = mitglieder.at(0).Eintrag;
      if (e.Groesse <= e.Laenge) {
        EXPECT_EQ(Ausgepackt(aus, i.Name), i.Daten) << "unar " << wozu << " " << i.Name;
      } else if (Ausgepackt(aus, i.Name) != i.Daten) {
        ++unarFehler;
      }
    }
  }
  RecordProperty("unar_fehler", unarFehler);
}

}  // namespace
}  // namespace deplox::test
