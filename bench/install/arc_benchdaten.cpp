// Writes the benchmark's archives m1.arc to m9.arc and their original files into a folder,
// for the comparison with other ARC extractors (bench/install/vergleich.sh).
#include <fstream>
#include <iostream>
#include <string>

#include "bench/install/benchinhalt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: arc_benchdaten ORDNER\n";
    return 2;
  }
  const std::string ordner = argv[1];
  auto schreiben = [](const std::string& pfad, const deplox::bench::TBytes& daten) {
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
  };
  for (const deplox::test::TInhalt& i : deplox::bench::BenchInhalte()) schreiben(ordner + "/" + i.Name, i.Daten);
  for (int methode = 1; methode <= 9; ++methode)
    schreiben(ordner + "/m" + std::to_string(methode) + ".arc", deplox::bench::BenchArchiv(methode));
  return 0;
}
