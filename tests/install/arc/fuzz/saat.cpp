// Writes a seed corpus for the fuzz target: small archives of every method made by the test
// encoders.
#include <fstream>
#include <string>

#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/kodierer.h"

int main(int argc, char** argv) {
  using namespace deplox::test;
  const std::string ordner = argc > 1 ? argv[1] : ".";
  const TBytes inhalte[] = {Text(600), BinaerMitNullen(700), Zufall(300), TBytes(500, 'A'), Markenreich(400), {}};
  int n = 0;
  for (int methode = 1; methode <= 9; ++methode) {
    std::vector<TTestMitglied> alle;
    for (const TBytes& daten : inhalte) {
      TTestMitglied m = Kodiert(static_cast<std::uint8_t>(methode), "A.TXT", daten);
      alle.push_back(m);
      std::ofstream(ordner + "/saat" + std::to_string(n++) + ".arc", std::ios::binary)
          .write(reinterpret_cast<const char*>(Archiv({m}).data()), static_cast<std::streamsize>(Archiv({m}).size()));
    }
    const TBytes gesamt = Archiv(alle);
    std::ofstream(ordner + "/gesamt" + std::to_string(methode) + ".arc", std::ios::binary)
        .write(reinterpret_cast<const char*>(gesamt.data()), static_cast<std::streamsize>(gesamt.size()));
  }
  return 0;
}
