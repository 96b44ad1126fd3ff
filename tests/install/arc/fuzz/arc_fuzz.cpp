// libFuzzer target over the whole archive unit: the input is the archive, extracted into an
// in-memory file system. Any crash, sanitizer report or hang is a fault; so is an output file
// longer than its member's `Laenge` or one outside the target folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_inhalt.h"
#include "tests/install/arc/speicher_dateisystem.h"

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
  const std::string archiv = "A:\\F.ARC";
  const std::string ziel = "C:\\Z\\";
  deplox::test::TSpeicherDateisystem fs;
  fs.Dateien[archiv] = TBytes(daten, daten + groesse);
  fs.Dateien[ziel + "A.TXT"] = TBytes{1, 2, 3};  // an existing file for the question

  const deplox::TArcInhalt inhalt = deplox::ArcInhalt(archiv, fs);
  std::uint64_t groessteLaenge = 0;
  for (const auto& m : inhalt.Mitglieder) groessteLaenge = std::max<std::uint64_t>(groessteLaenge, m.Eintrag.Laenge);

  TAbwechselnd frage;
  deplox::ArcExtrahieren(archiv, ziel, false, {fs, frage, nullptr});

  for (const auto& [pfad, inhaltDatei] : fs.Dateien) {
    if (pfad == archiv) continue;
    if (pfad.rfind(ziel, 0) != 0 || pfad.find_first_of("/\\:", ziel.size()) != std::string::npos) std::abort();
    if (inhaltDatei.size() > groessteLaenge && pfad != ziel + "A.TXT") std::abort();
  }
  if (fs.OffeneDateien != 0) std::abort();
  return 0;
}
