#pragma once
// Contents that exercise every decoder: text, binary with zero runs, random bytes, one byte
// repeated, the run-length marker, empty, and sizes around the output buffer.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "tests/install/arc/kodierer.h"

namespace deplox::test {

struct TInhalt {
  std::string Name;  // a DOS name for the member
  TBytes Daten;
};

// The bytes that a text of hex digit pairs spells.
inline TBytes AusHex(const std::string& hex) {
  TBytes b;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    b.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return b;
}

// `laenge` bytes of words drawn from `woerter` by the random numbers of `saat`: a text that repeats
// its strings as a real one does.
inline TBytes Woertertext(std::size_t laenge, std::span<const std::string> woerter, unsigned saat) {
  std::mt19937 zufall(saat);
  TBytes t;
  while (t.size() < laenge) {
    const std::string& w = woerter[zufall() % woerter.size()];
    t.insert(t.end(), w.begin(), w.end());
  }
  t.resize(laenge);
  return t;
}

inline TBytes Text(std::size_t laenge) {
  static const std::string kWoerter[] = {"Lohnsteuer ", "Kirchensteuer ", "Solidarit\x84tszuschlag ", "DM ",
                                         "1997\r\n",    "Steuerklasse ",  "Kinderfreibetrag ",        "brutto ",
                                         "netto "};
  return Woertertext(laenge, kWoerter, 42);
}

inline TBytes Zufall(std::size_t laenge, unsigned saat = 7) {
  std::mt19937 zufall(saat);
  TBytes t(laenge);
  for (auto& b : t) b = static_cast<std::uint8_t>(zufall());
  return t;
}

inline TBytes BinaerMitNullen(std::size_t laenge) {
  TBytes t = Zufall(laenge, 11);
  for (std::size_t i = 0; i < laenge; i += 997)
    for (std::size_t j = i; j < std::min(laenge, i + 300); ++j) t[j] = 0;
  return t;
}

inline TBytes Markenreich(std::size_t laenge) {
  TBytes t = Zufall(laenge, 13);
  for (std::size_t i = 0; i < laenge; ++i)
    if (i % 3 == 0 || (i / 500) % 4 == 1) t[i] = 0x90;
  return t;
}

inline std::vector<TInhalt> Inhalte() {
  return {
      {"TEXT.TXT", Text(20000)},         {"NULLEN.BIN", BinaerMitNullen(30000)},
      {"ZUFALL.BIN", Zufall(20000)},     {"EINBYTE.DAT", TBytes(40000, 'A')},
      {"MARKE.DAT", Markenreich(12000)}, {"LEER.TXT", {}},
      {"KLEIN.TXT", Bytes("x")},         {"PUFFER.TXT", Text(65000)},
      {"GROSS.TXT", Text(130001)},
  };
}

}  // namespace deplox::test
