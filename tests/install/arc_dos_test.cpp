// The archive unit's DOS file system reads its archive ahead: the unit's blocks come out as the
// file has them wherever it moves, with far fewer reads of the system, and a place that cannot be
// read costs no more of the file than before.
#include "install/arc_dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include "platform/dos/ea_fehler.h"
#include "tests/platform/temp_ordner.h"

namespace deplox {
namespace {

constexpr std::size_t kBlock = 4096;  // what the unit asks for

// The DOS layer with one byte of the file that cannot be read: a read that would reach it fails.
class TSchlechteStelle : public plattform::TDosDateisystem {
 public:
  explicit TSchlechteStelle(plattform::TLaufwerke l) : TDosDateisystem(std::move(l)) {}
  std::size_t Lesen(plattform::TDosDatei datei, std::uint8_t* ziel, std::size_t anzahl) override {
    ++Lesezahl;
    std::uint64_t& stelle = stellen_[datei];
    if (Schlecht && *Schlecht >= stelle && *Schlecht < stelle + anzahl)
      throw plattform::EEAFehler(EIO, "Lesen", "A.ARC");
    const std::size_t n = TDosDateisystem::Lesen(datei, ziel, anzahl);
    stelle += n;
    return n;
  }
  void Positionieren(plattform::TDosDatei datei, std::uint64_t position) override {
    TDosDateisystem::Positionieren(datei, position);
    stellen_[datei] = position;
  }
  std::optional<std::uint64_t> Schlecht;
  int Lesezahl = 0;

 private:
  std::map<plattform::TDosDatei, std::uint64_t> stellen_;
};

class DosArcDateisystem : public ::testing::Test {
 protected:
  DosArcDateisystem() {
    std::mt19937 zufall(64);
    inhalt_.resize(300000);
    for (auto& b : inhalt_) b = static_cast<std::uint8_t>(zufall());
    std::filesystem::create_directories(ordner_.Pfad() / "c");
    std::ofstream(ordner_.Pfad() / "c" / "A.ARC", std::ios::binary)
        .write(reinterpret_cast<const char*>(inhalt_.data()), static_cast<std::streamsize>(inhalt_.size()));
    laufwerke_.Setzen('C', ordner_.Pfad() / "c");
  }

  testhilfe::TTempOrdner ordner_;
  plattform::TLaufwerke laufwerke_;
  std::vector<std::uint8_t> inhalt_;
};

TEST_F(DosArcDateisystem, BloeckeWieInDerDateiWohinEsAuchGeht) {
  TSchlechteStelle dos(laufwerke_);
  TDosArcDateisystem fs(dos, "C:\\A.ARC", "C:\\");
  const TDateiNummer datei = fs.Oeffnen(fs.ArchivFuerDieEinheit());
  ASSERT_NE(datei, kKeineDatei);

  // Front to back, as the unit walks an archive.
  std::vector<std::uint8_t> gelesen;
  std::vector<std::uint8_t> block(kBlock);
  for (std::size_t n; (n = fs.Lesen(datei, block.data(), kBlock)) > 0;)
    gelesen.insert(gelesen.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
  EXPECT_EQ(gelesen, inhalt_);
  EXPECT_LE(dos.Lesezahl, 7) << "pieces of 64 KiB, not 74 blocks";

  // Moves within the piece read, before it, behind it and past the end, each followed by reads.
  std::mt19937 zufall(7);
  std::uint64_t stelle = 0;
  for (int i = 0; i < 2000; ++i) {
    if (zufall() % 3 == 0) {
      stelle = zufall() % 4 == 0 ? stelle + zufall() % 9000 : zufall() % (inhalt_.size() + 5000);
      fs.Positionieren(datei, stelle);
    }
    const std::size_t n = fs.Lesen(datei, block.data(), kBlock);
    if (stelle >= inhalt_.size()) {
      ASSERT_EQ(n, 0u) << stelle;
      continue;
    }
    ASSERT_GT(n, 0u) << stelle;
    ASSERT_TRUE(std::equal(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n),
                           inhalt_.begin() + static_cast<std::ptrdiff_t>(stelle)))
        << stelle;
    stelle += n;
  }
  fs.Schliessen(datei);
}

// A stored member's stretches of 65000 bytes take what the piece holds and the rest from the
// file, one read of the system each, and keep their length wherever they start.
TEST_F(DosArcDateisystem, LangeStreckenBehaltenIhreLaenge) {
  constexpr std::size_t kStrecke = 65000;
  for (const std::size_t vorweg : {std::size_t{0}, std::size_t{1}, std::size_t{16}}) {
    TSchlechteStelle dos(laufwerke_);
    TDosArcDateisystem fs(dos, "C:\\A.ARC", "C:\\");
    const TDateiNummer datei = fs.Oeffnen(fs.ArchivFuerDieEinheit());
    std::vector<std::uint8_t> block(kStrecke);
    std::vector<std::uint8_t> gelesen;
    for (std::size_t i = 0; i < vorweg; ++i) {  // blocks as for a header first
      const std::size_t n = fs.Lesen(datei, block.data(), kBlock);
      gelesen.insert(gelesen.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    int strecken = 0;
    for (std::size_t n; (n = fs.Lesen(datei, block.data(), kStrecke)) > 0; ++strecken) {
      EXPECT_EQ(n, std::min(kStrecke, inhalt_.size() - gelesen.size())) << vorweg;
      gelesen.insert(gelesen.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    EXPECT_EQ(gelesen, inhalt_) << vorweg;
    EXPECT_LE(dos.Lesezahl, strecken + (vorweg > 0 ? 2 : 1)) << vorweg;
    fs.Schliessen(datei);
  }
}

TEST_F(DosArcDateisystem, EineSchlechteStelleKostetNichtMehrAlsVorher) {
  for (const std::uint64_t schlecht : {std::uint64_t{0}, std::uint64_t{5}, std::uint64_t{4096}, std::uint64_t{70000},
                                       std::uint64_t{131071}, std::uint64_t{299999}}) {
    TSchlechteStelle dos(laufwerke_);
    dos.Schlecht = schlecht;
    TDosArcDateisystem fs(dos, "C:\\A.ARC", "C:\\");
    const TDateiNummer datei = fs.Oeffnen(fs.ArchivFuerDieEinheit());
    std::vector<std::uint8_t> block(kBlock);
    std::uint64_t stelle = 0;
    for (std::size_t n; (n = fs.Lesen(datei, block.data(), kBlock)) > 0; stelle += n) {
      ASSERT_TRUE(std::equal(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n),
                             inhalt_.begin() + static_cast<std::ptrdiff_t>(stelle)));
    }
    // The blocks before the one with the bad byte, and never the bad byte itself.
    EXPECT_GE(stelle, schlecht / kBlock * kBlock) << schlecht;
    EXPECT_LE(stelle, schlecht) << schlecht;
    fs.Schliessen(datei);
  }
}

}  // namespace
}  // namespace deplox
