// libFuzzer target over the archive writer: the input gives up to three files, each archived
// with the best method, with squash, or by one method forced, and the archive is extracted by
// the unit and decoded by the models (vorlage.h). Any crash, sanitizer report or hang is a
// fault; so is a file that does not come back bit for bit, a report, and a member that the
// unit's decoders and the models read differently.
//
// Input: byte 0 the choice (low three bits: best, squash, 2, 3, 4, 8, 9; the next two bits:
// each file repeated 1, 8, 64 or 4096 times, so that LZW tables fill, clear and cross blocks;
// the next one: garbled by a password); then the files, separated by the bytes "|||".
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/arc_schreiben.h"
#include "install/arc/passwort.h"
#include "tests/install/arc/speicher_dateisystem.h"
#include "tests/install/arc/speicher_ports.h"
#include "tests/install/arc/vorlage.h"

namespace {

using deplox::test::TBytes;

class TNieFragen : public deplox::TArcNachfrage {
 public:
  deplox::TArcAntwort Fragen(const deplox::TArcFrage&) override { return deplox::TArcAntwort::OK; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  deplox::TArcSchreibwahl wahl;
  static const std::uint8_t kMethoden[] = {0, 0, 2, 3, 4, 8, 9, 0};
  if (const std::uint8_t m = kMethoden[daten[0] & 7]; m != 0) wahl.Methode = m;
  wahl.Squash = (daten[0] & 7) == 1;
  static const std::size_t kWiederholung[] = {1, 8, 64, 4096};
  const std::size_t mal = kWiederholung[(daten[0] >> 3) & 3];
  if (daten[0] & 0x20) wahl.Passwort = "Geheim";

  std::vector<TBytes> dateien;
  const std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  for (std::size_t anfang = 0; dateien.size() < 3;) {
    const std::size_t ende = std::min(rest.find("|||", anfang), rest.size());
    TBytes d;
    for (std::size_t i = 0; i < mal; ++i)
      d.insert(d.end(), rest.begin() + static_cast<std::ptrdiff_t>(anfang),
               rest.begin() + static_cast<std::ptrdiff_t>(ende));
    dateien.push_back(std::move(d));
    if (ende == rest.size()) break;
    anfang = ende + 3;
  }

  std::vector<std::unique_ptr<deplox::test::TSpeicherQuelle>> quellen;
  std::vector<deplox::TArcNeueDatei> neu;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    quellen.push_back(std::make_unique<deplox::test::TSpeicherQuelle>(dateien[i]));
    neu.push_back({"D" + std::to_string(i) + ".DAT", 0, 0, quellen.back().get()});
  }
  deplox::test::TSpeicherAusgabe aus;
  const std::vector<deplox::TArcMitglied> mitglieder = deplox::ArcSchreiben(neu, aus, wahl);

  const std::string archiv = "A:\\F.ARC";
  const std::string ziel = "C:\\Z\\";
  deplox::test::TSpeicherDateisystem fs;
  fs.Dateien[archiv] = aus.Daten;
  TNieFragen frage;
  const deplox::arc::TArcPasswort passwort(wahl.Passwort);
  deplox::arc::TPasswortDateisystem lesen(fs, archiv, mitglieder, passwort);
  if (deplox::ArcExtrahieren(archiv, ziel, true, {lesen, frage, nullptr}).Fehler()) std::abort();
  for (std::size_t i = 0; i < dateien.size(); ++i)
    if (fs.Dateien.at(ziel + "D" + std::to_string(i) + ".DAT") != dateien[i]) std::abort();

  std::vector<deplox::test::TProbeMitglied> folge;
  for (const deplox::TArcMitglied& m : mitglieder) {
    if (m.Methode < 4) continue;
    const auto anfang = aus.Daten.begin() + static_cast<std::ptrdiff_t>(m.Position);
    TBytes gespeichert(anfang, anfang + m.Eintrag.Groesse);
    passwort.Anwenden(gespeichert.data(), gespeichert.size(), 0);
    folge.push_back({m.Methode, std::move(gespeichert), m.Eintrag.Laenge});
  }
  if (!folge.empty() && deplox::test::FolgeDekodieren(folge, false) != deplox::test::FolgeDekodieren(folge, true))
    std::abort();
  return 0;
}
