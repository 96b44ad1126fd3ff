// Writes a seed corpus for a fuzz target: for reading (`lesen`, the default) small archives of
// every method made by the test encoders; for writing (`schreiben`) the contents themselves,
// each with a choice byte of every method and repetition (see kodier_fuzz.cpp).
#include <fstream>
#include <string>

#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/kodierer.h"

namespace {

void Schreiben(const std::string& pfad, const deplox::test::TBytes& daten) {
  std::ofstream(pfad, std::ios::binary)
      .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace deplox::test;
  const std::string ordner = argc > 1 ? argv[1] : ".";
  const std::string art = argc > 2 ? argv[2] : "lesen";
  const TBytes inhalte[] = {Text(600), BinaerMitNullen(700), Zufall(300), TBytes(500, 'A'), Markenreich(400), {}};
  int n = 0;
  if (art == "schreiben") {
    for (int wahl = 0; wahl < 64; ++wahl) {
      for (const TBytes& daten : inhalte) {
        TBytes eingabe{static_cast<std::uint8_t>(wahl)};
        eingabe.insert(eingabe.end(), daten.begin(), daten.end());
        Schreiben(ordner + "/saat" + std::to_string(n++), eingabe);
      }
    }
    return 0;
  }
  for (int methode = 1; methode <= 9; ++methode) {
    std::vector<TTestMitglied> alle;
    for (const TBytes& daten : inhalte) {
      TTestMitglied m = Kodiert(static_cast<std::uint8_t>(methode), "A.TXT", daten);
      alle.push_back(m);
      Schreiben(ordner + "/saat" + std::to_string(n++) + ".arc", Archiv({m}));
    }
    Schreiben(ordner + "/gesamt" + std::to_string(methode) + ".arc", Archiv(alle));
  }
  return 0;
}
