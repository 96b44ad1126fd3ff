#include "install/arc/squeeze_kodierer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "install/arc/arc_format.h"

namespace deplox::arc {
namespace {

// Code lengths of at most `grenze` bits with the least total by package-merge: each level
// merges the symbols with the pairs of the level below, and a symbol's length is how often
// it is among the 2n - 2 lightest items of the top level.
std::vector<unsigned> LaengenBegrenzt(const std::vector<std::uint64_t>& gewicht, unsigned grenze) {
  const std::size_t n = gewicht.size();
  std::vector<std::size_t> reihe(n);
  std::iota(reihe.begin(), reihe.end(), std::size_t{0});
  std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) { return gewicht[a] < gewicht[b]; });

  // An item is a symbol (Links < 0, Symbol) or a pair of items of the level below.
  struct TPosten {
    std::uint64_t Gewicht;
    int Links, Rechts;
    std::size_t Symbol;
  };
  std::vector<TPosten> posten;
  std::vector<int> ebene;
  for (unsigned tiefe = 0; tiefe < grenze; ++tiefe) {
    std::vector<int> paare;
    for (std::size_t i = 0; i + 1 < ebene.size(); i += 2) {
      const TPosten& a = posten[static_cast<std::size_t>(ebene[i])];
      const TPosten& b = posten[static_cast<std::size_t>(ebene[i + 1])];
      posten.push_back({a.Gewicht + b.Gewicht, ebene[i], ebene[i + 1], 0});
      paare.push_back(static_cast<int>(posten.size() - 1));
    }
    std::vector<int> neu;
    neu.reserve(n + paare.size());
    std::size_t p = 0;
    for (std::size_t s = 0; s < n || p < paare.size();) {
      // On equal weight the symbol comes first, which keeps codes short.
      if (s < n && (p >= paare.size() || gewicht[reihe[s]] <= posten[static_cast<std::size_t>(paare[p])].Gewicht)) {
        posten.push_back({gewicht[reihe[s]], -1, -1, reihe[s]});
        neu.push_back(static_cast<int>(posten.size() - 1));
        ++s;
      } else {
        neu.push_back(paare[p++]);
      }
    }
    ebene = std::move(neu);
  }
  std::vector<unsigned> laenge(n, 0);
  std::vector<int> stapel(ebene.begin(), ebene.begin() + static_cast<std::ptrdiff_t>(2 * n - 2));
  while (!stapel.empty()) {
    const TPosten& t = posten[static_cast<std::size_t>(stapel.back())];
    stapel.pop_back();
    if (t.Links < 0) {
      ++laenge[t.Symbol];
    } else {
      stapel.push_back(t.Links);
      stapel.push_back(t.Rechts);
    }
  }
  return laenge;
}

std::uint32_t Umgedreht(std::uint32_t code, unsigned laenge) {
  std::uint32_t r = 0;
  for (unsigned i = 0; i < laenge; ++i, code >>= 1) r = (r << 1) | (code & 1u);
  return r;
}

}  // namespace

void THuffmanHaeufigkeiten::Zaehlen(const std::uint8_t* daten, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++zaehler_[0][daten[i]];
    ++zaehler_[1][daten[i + 1]];
    ++zaehler_[2][daten[i + 2]];
    ++zaehler_[3][daten[i + 3]];
  }
  for (; i < n; ++i) ++zaehler_[0][daten[i]];
}

std::array<std::uint64_t, 256> THuffmanHaeufigkeiten::Bytes() const {
  std::array<std::uint64_t, 256> summe{};
  for (const auto& z : zaehler_)
    for (std::size_t b = 0; b < 256; ++b) summe[b] += z[b];
  return summe;
}

THuffmanCode HuffmanCodeBauen(const std::array<std::uint64_t, 256>& haeufigkeiten) {
  THuffmanCode code;
  // The symbols that occur, and the end symbol once.
  std::vector<std::size_t> symbole;
  std::vector<std::uint64_t> gewicht;
  for (std::size_t b = 0; b < 256; ++b) {
    if (haeufigkeiten[b] == 0) continue;
    symbole.push_back(b);
    gewicht.push_back(haeufigkeiten[b]);
  }
  symbole.push_back(kSqueezeEnde);
  gewicht.push_back(1);

  if (symbole.size() == 1) {
    // The end symbol alone: one node with it on both sides.
    code.Laenge[kSqueezeEnde] = 1;
    code.Datenbits = 1;
    code.Baum.push_back({-static_cast<std::int16_t>(kSqueezeEnde + 1), -static_cast<std::int16_t>(kSqueezeEnde + 1)});
    return code;
  }
  const std::vector<unsigned> laenge = LaengenBegrenzt(gewicht, kHuffmanHoechsteCodeLaenge);

  // Canonical codes by (length, symbol), and the tree they spell, node by node as a code
  // first passes through it.
  std::vector<std::size_t> reihe(symbole.size());
  std::iota(reihe.begin(), reihe.end(), std::size_t{0});
  std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) { return laenge[a] < laenge[b]; });
  code.Baum.push_back({0, 0});
  std::uint32_t wert = 0;
  unsigned vorige = laenge[reihe[0]];
  for (std::size_t k = 0; k < reihe.size(); ++k) {
    const std::size_t i = reihe[k];
    const unsigned l = laenge[i];
    wert <<= (l - vorige);
    vorige = l;
    const std::size_t s = symbole[i];
    code.Laenge[s] = static_cast<std::uint8_t>(l);
    code.Bits[s] = Umgedreht(wert, l);
    code.Datenbits += (s == kSqueezeEnde ? 1 : haeufigkeiten[s]) * l;
    std::size_t knoten = 0;
    for (unsigned tiefe = 0; tiefe < l; ++tiefe) {
      const unsigned bit = (wert >> (l - 1 - tiefe)) & 1u;
      if (tiefe + 1 == l) {
        code.Baum[knoten][bit] = static_cast<std::int16_t>(-static_cast<int>(s) - 1);
        break;
      }
      if (code.Baum[knoten][bit] == 0) {
        code.Baum[knoten][bit] = static_cast<std::int16_t>(code.Baum.size());
        code.Baum.push_back({0, 0});
      }
      knoten = static_cast<std::size_t>(code.Baum[knoten][bit]);
    }
    ++wert;
  }
  return code;
}

void TSqueezeKodierer::BaumSchreiben(TKodierPuffer& aus) const {
  auto wort = [&](int w) {
    const auto u = static_cast<std::uint16_t>(w);
    aus.Anhaengen(static_cast<std::uint8_t>(u & 0xFFu));
    aus.Anhaengen(static_cast<std::uint8_t>(u >> 8));
  };
  wort(static_cast<int>(code_.Baum.size()));
  for (const auto& knoten : code_.Baum) {
    wort(knoten[0]);
    wort(knoten[1]);
  }
}

void TSqueezeKodierer::Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus) {
  // At most 16 bits a byte, written four bytes at a time from a 64-bit store.
  std::uint8_t* const anfang = aus.Platz(2 * n + 8);
  std::uint8_t* p = anfang;
  std::uint64_t puffer = puffer_;
  unsigned bits = bits_;
  for (std::size_t i = 0; i < n; ++i) {
    puffer |= static_cast<std::uint64_t>(code_.Bits[daten[i]]) << bits;
    bits += code_.Laenge[daten[i]];
    if (bits >= 32) {
      const auto w = static_cast<std::uint32_t>(puffer);
      std::memcpy(p, &w, 4);
      p += 4;
      puffer >>= 32;
      bits -= 32;
    }
  }
  puffer_ = puffer;
  bits_ = bits;
  aus.Dazu(static_cast<std::size_t>(p - anfang));
}

void TSqueezeKodierer::Abschliessen(TKodierPuffer& aus) {
  puffer_ |= static_cast<std::uint64_t>(code_.Bits[kSqueezeEnde]) << bits_;
  bits_ += code_.Laenge[kSqueezeEnde];
  for (; bits_ >= 8; bits_ -= 8, puffer_ >>= 8) aus.Anhaengen(static_cast<std::uint8_t>(puffer_));
  if (bits_ > 0) aus.Anhaengen(static_cast<std::uint8_t>(puffer_));
  puffer_ = 0;
  bits_ = 0;
}

}  // namespace deplox::arc
