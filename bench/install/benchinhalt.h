#pragma once
// The archives of the benchmark: the same 8 MiB of mixed content (text, binary with zero
// runs, skewed bytes, random bytes) stored by each method 1 to 9.
#include <cstdint>
#include <random>
#include <vector>

#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/kodierer.h"

namespace deplox::bench {

using test::TBytes;

inline TBytes Schief(std::size_t laenge) {
  std::mt19937 zufall(99);
  std::geometric_distribution<int> verteilung(0.4);
  TBytes t(laenge);
  for (auto& b : t) b = static_cast<std::uint8_t>('A' + std::min(verteilung(zufall), 40));
  return t;
}

inline std::vector<test::TInhalt> BenchInhalte() {
  constexpr std::size_t kMiB = 1 << 20;
  return {
      {"TEXT.TXT", test::Text(4 * kMiB)},
      {"NULLEN.BIN", test::BinaerMitNullen(2 * kMiB)},
      {"SCHIEF.DAT", Schief(kMiB)},
      {"ZUFALL.BIN", test::Zufall(kMiB)},
  };
}

inline TBytes BenchArchiv(int methode) {
  std::vector<test::TTestMitglied> mitglieder;
  for (const test::TInhalt& i : BenchInhalte())
    mitglieder.push_back(test::Kodiert(static_cast<std::uint8_t>(methode), i.Name, i.Daten));
  return test::Archiv(mitglieder);
}

}  // namespace deplox::bench
