// libFuzzer target over the whole archive unit: the input is the archive, extracted into an
// in-memory file system. Any crash, sanitizer report or hang is a fault; so is an output file
// longer than its member's `Laenge` (a stored member's `Groesse`) or one outside the target
// folder, and so is a member of
// methods 2 to 9 that the unit's decoder and its model (vorlage.h) decode differently, or a CRC
// of the input that a folding and the byte-wise reference give differently.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/crc16.h"
#include "tests/install/arc/speicher_dateisystem.h"
#include "tests/install/arc/vorlage.h"

namespace {

using deplox::test::TBytes;

class TAbwechselnd : public deplox::TArcNachfrage {
 public:
  deplox::TArcAntwort Fragen(const deplox::TArcFrage&) override {
    static const deplox::TArcAntwort kReihe[] = {deplox::TArcAntwort::OK, deplox::TArcAntwort::Nein,
                                                 deplox::TArcAntwort::Alles};
    return kReihe[n_++ % 3];
  }

 private:
  unsigned n_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (deplox::arc::Crc16FaltenMoeglich() && groesse >= 2) {
    const auto start = static_cast<std::uint16_t>(daten[0] | daten[1] << 8);
    const std::span<const std::uint8_t> rest(daten + 2, groesse - 2);
    const std::uint16_t erwartet = deplox::arc::Crc16Bytes(rest, start);
    if (deplox::arc::Crc16Falten(rest, start) != erwartet) std::abort();
    if (deplox::arc::Crc16Falten512Moeglich() && deplox::arc::Crc16Falten512(rest, start) != erwartet) std::abort();
  }

  const std::string archiv = "A:\\F.ARC";
  const std::string ziel = "C:\\Z\\";
  deplox::test::TSpeicherDateisystem fs;
  fs.Dateien[archiv] = TBytes(daten, daten + groesse);
  fs.Dateien[ziel + "A.TXT"] = TBytes{1, 2, 3};  // an existing file for the question

  const deplox::TArcInhalt inhalt = deplox::ArcInhalt(archiv, fs);
  std::uint64_t groessteLaenge = 0;
  for (const auto& m : inhalt.Mitglieder) {
    const std::uint32_t laenge = m.Methode == 2 ? m.Eintrag.Groesse : m.Eintrag.Laenge;  // stored: copied whole
    groessteLaenge = std::max<std::uint64_t>(groessteLaenge, laenge);
  }

  TAbwechselnd frage;
  deplox::ArcExtrahieren(archiv, ziel, false, {fs, frage, nullptr});

  for (const auto& [pfad, inhaltDatei] : fs.Dateien) {
    if (pfad == archiv) continue;
    if (pfad.rfind(ziel, 0) != 0 || pfad.find_first_of("/\\:", ziel.size()) != std::string::npos) std::abort();
    if (inhaltDatei.size() > groessteLaenge && pfad != ziel + "A.TXT") std::abort();
  }
  if (fs.OffeneDateien != 0) std::abort();

  // The members one after the other in one state, so that damaged members meet old tables.
  std::vector<deplox::test::TProbeMitglied> folge;
  for (const auto& m : inhalt.Mitglieder) {
    if (m.Methode < 2 || m.Methode > 9 || m.Position > groesse) continue;
    const std::size_t n = std::min<std::size_t>(m.Eintrag.Groesse, groesse - m.Position);
    folge.push_back(
        {m.Methode, TBytes(daten + m.Position, daten + m.Position + n), std::min(m.Eintrag.Laenge, 1u << 20)});
  }
  if (!folge.empty() && deplox::test::FolgeDekodieren(folge, false) != deplox::test::FolgeDekodieren(folge, true))
    std::abort();
  return 0;
}
