/*
 * Packs byte strings the way the ARC methods store them and builds whole archives from the
 * results. Kodiert chooses the encoder by method number, puts the run-length step first where the
 * method has one, and notes length and checksum of the unpacked bytes; Archiv then writes header
 * and stored bytes of each member. CrunchKodieren and LzwKodieren send no table: they add strings
 * in the order in which a decoder rebuilds them, so changing that order, or the moment the code
 * width grows, makes the output unreadable.
 */
#include "tests/install/arc/kodierer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>

#include "install/arc/crc16.h"

namespace deplox::test {

TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

// The count is the length of the whole run, its first byte included: five times 0x41 becomes 41 90
// 05. A run of 300 is split into 255 and 45 and gives 41 90 FF 41 90 2D.
TBytes RleKodieren(const TBytes& daten) {
  TBytes aus;
  std::size_t i = 0;
  while (i < daten.size()) {
    const std::uint8_t c = daten[i];
    if (c == 0x90) {
      // A repeat after a literal 0x90 would repeat the byte before it, so every 0x90 stands alone.
      aus.insert(aus.end(), {0x90, 0x00});
      ++i;
      continue;
    }
    std::size_t lauf = 1;
    while (i + lauf < daten.size() && daten[i + lauf] == c && lauf < 255) ++lauf;
    // The coded form takes three bytes, so a run of two would grow by it.
    if (lauf >= 3) {
      aus.insert(aus.end(), {c, 0x90, static_cast<std::uint8_t>(lauf)});
    } else {
      aus.insert(aus.end(), lauf, c);
    }
    i += lauf;
  }
  return aus;
}

namespace {

// Fills each byte from its lowest bit up: the bits 1, 0, 1 give 0x05. A new byte is added only
// when a bit needs it, so no empty byte trails.
class TBitSchreiber {
 public:
  void Bit(unsigned b) {
    if (n_ == 0) aus.push_back(0);
    if (b) aus.back() = static_cast<std::uint8_t>(aus.back() | (1u << n_));
    n_ = (n_ + 1) & 7u;
  }
  TBytes aus;

 private:
  unsigned n_ = 0;
};

// Low byte first; a negative value goes out as two's complement, so -257 becomes FF FE.
void Wort16(TBytes& aus, int wert) {
  const auto w = static_cast<std::uint16_t>(wert);
  aus.push_back(static_cast<std::uint8_t>(w & 0xFF));
  aus.push_back(static_cast<std::uint8_t>(w >> 8));
}

}  // namespace

// The output is the number of inner nodes, two 16-bit child references for each, then the codes of
// the data and of the end symbol. Empty input gives 01 00 FF FE FF FE 01.
TBytes HuffmanKodieren(const TBytes& daten) {
  constexpr int kEnde = 256;
  std::array<std::size_t, 257> haeufigkeit{};
  for (std::uint8_t b : daten) ++haeufigkeit[b];
  haeufigkeit[kEnde] = 1;

  // Nodes of the building: leaves 0..256, inner nodes after them.
  struct Knoten {
    std::size_t Gewicht;
    int Links = -1, Rechts = -1, Symbol = -1;
  };
  std::vector<Knoten> k;
  using Eintrag = std::pair<std::size_t, int>;
  std::priority_queue<Eintrag, std::vector<Eintrag>, std::greater<>> warteschlange;
  for (int s = 0; s <= kEnde; ++s) {
    if (haeufigkeit[static_cast<std::size_t>(s)] == 0) continue;
    k.push_back({haeufigkeit[static_cast<std::size_t>(s)], -1, -1, s});
    warteschlange.push({k.back().Gewicht, static_cast<int>(k.size() - 1)});
  }
  if (warteschlange.size() == 1) {  // the end symbol alone: one node with it on both sides
    // Without this inner node the root would be a leaf, and the walk below would index k with its
    // child -1.
    k.push_back({1, 0, 0, -1});
    warteschlange.pop();
    warteschlange.push({1, static_cast<int>(k.size() - 1)});
  }
  while (warteschlange.size() > 1) {
    const auto a = warteschlange.top();
    warteschlange.pop();
    const auto b = warteschlange.top();
    warteschlange.pop();
    k.push_back({a.first + b.first, a.second, b.second, -1});
    warteschlange.push({k.back().Gewicht, static_cast<int>(k.size() - 1)});
  }
  // Inner nodes are numbered breadth first, so that the root is node 0.
  std::vector<int> nummer(k.size(), -1);
  std::vector<int> reihe{warteschlange.top().second};
  for (std::size_t i = 0; i < reihe.size(); ++i) {
    const Knoten& n = k[static_cast<std::size_t>(reihe[i])];
    nummer[static_cast<std::size_t>(reihe[i])] = static_cast<int>(i);
    for (int kind : {n.Links, n.Rechts})
      if (k[static_cast<std::size_t>(kind)].Symbol < 0) reihe.push_back(kind);
  }
  // A leaf is stored as -(symbol + 1), so that symbol 0 becomes -1 and cannot be taken for node 0.
  auto verweis = [&](int kind) {
    const Knoten& n = k[static_cast<std::size_t>(kind)];
    return n.Symbol >= 0 ? -(n.Symbol + 1) : nummer[static_cast<std::size_t>(kind)];
  };
  std::array<std::vector<unsigned>, 257> codes;
  std::function<void(int, std::vector<unsigned>&)> wege = [&](int knoten, std::vector<unsigned>& weg) {
    const Knoten& n = k[static_cast<std::size_t>(knoten)];
    if (n.Symbol >= 0) {
      codes[static_cast<std::size_t>(n.Symbol)] = weg;
      return;
    }
    for (unsigned bit = 0; bit < 2; ++bit) {
      weg.push_back(bit);
      wege(bit ? n.Rechts : n.Links, weg);
      weg.pop_back();
    }
  };
  std::vector<unsigned> weg;
  wege(reihe[0], weg);

  TBytes aus;
  Wort16(aus, static_cast<int>(reihe.size()));
  for (int knoten : reihe) {
    Wort16(aus, verweis(k[static_cast<std::size_t>(knoten)].Links));
    Wort16(aus, verweis(k[static_cast<std::size_t>(knoten)].Rechts));
  }
  TBitSchreiber bits;
  for (std::uint8_t b : daten)
    for (unsigned bit : codes[b]) bits.Bit(bit);
  for (unsigned bit : codes[kEnde]) bits.Bit(bit);
  aus.insert(aus.end(), bits.aus.begin(), bits.aus.end());
  return aus;
}

namespace {

// The crunch string table, filled exactly as the decoder fills it.
class TCrunchTabelle {
 public:
  // 0xFFFF stands for no predecessor. The 256 single bytes go in first and in ascending order,
  // because collisions make each slot depend on the entries before it.
  explicit TCrunchTabelle(bool neu) : neu_(neu) {
    for (unsigned f = 0; f < 256; ++f) Eintragen(0xFFFF, static_cast<std::uint8_t>(f));
  }
  int Suchen(unsigned vorgaenger, std::uint8_t folger) const {
    auto it = codes_.find((vorgaenger << 8) | folger);
    return it == codes_.end() ? -1 : it->second;
  }
  // A string's code is the slot it lands in. If the hashed slot is taken, the new one is sought
  // 101 slots past the end of its chain, then one by one; the search needs a free slot to stop.
  void Eintragen(unsigned vorgaenger, std::uint8_t folger) {
    unsigned i = Hash(vorgaenger, folger);
    if (benutzt_[i]) {
      while (naechster_[i] != 0) i = naechster_[i];
      unsigned j = (i + 101) & 0xFFF;
      while (benutzt_[j]) j = (j + 1) & 0xFFF;
      naechster_[i] = static_cast<std::uint16_t>(j);
      i = j;
    }
    benutzt_[i] = true;
    codes_[(vorgaenger << 8) | folger] = static_cast<int>(i);
  }

 private:
  // For 'A' without predecessor the sum wraps to 64: the new hash gives 2112, the old one squares
  // 0x840 and takes bits 6 to 17, which is 64.
  unsigned Hash(unsigned vorgaenger, std::uint8_t folger) const {
    const unsigned summe = (vorgaenger + folger) & 0xFFFF;
    if (neu_) return (summe * 15073u) & 0xFFF;
    const std::uint32_t schluessel = summe | 0x800u;
    return ((schluessel * schluessel) >> 6) & 0xFFF;
  }
  bool neu_;
  std::array<bool, 4096> benutzt_{};
  std::array<std::uint16_t, 4096> naechster_{};
  std::unordered_map<unsigned, int> codes_;
};

}  // namespace

TBytes CrunchKodieren(const TBytes& daten, bool neuerHash) {
  TBytes aus;
  if (daten.empty()) return aus;
  TCrunchTabelle tabelle(neuerHash);
  std::vector<unsigned> codes;
  // 4096 slots less the 256 single bytes; once they are used up the table stays as it is.
  int frei = 3840;
  unsigned w = static_cast<unsigned>(tabelle.Suchen(0xFFFF, daten[0]));
  for (std::size_t i = 1; i < daten.size(); ++i) {
    const int gefunden = tabelle.Suchen(w, daten[i]);
    if (gefunden >= 0) {
      w = static_cast<unsigned>(gefunden);
      continue;
    }
    codes.push_back(w);
    if (frei > 0) {
      tabelle.Eintragen(w, daten[i]);
      --frei;
    }
    w = static_cast<unsigned>(tabelle.Suchen(0xFFFF, daten[i]));
  }
  codes.push_back(w);
  // Two codes fill three bytes, high bits first: 0x123 and 0x456 give 12 34 56. A last code alone
  // takes two, 0x123 giving 12 30.
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    aus.push_back(static_cast<std::uint8_t>(codes[i] >> 4));
    if (i + 1 < codes.size()) {
      aus.push_back(static_cast<std::uint8_t>(((codes[i] & 0xF) << 4) | (codes[i + 1] >> 8)));
      aus.push_back(static_cast<std::uint8_t>(codes[i + 1] & 0xFF));
    } else {
      aus.push_back(static_cast<std::uint8_t>((codes[i] & 0xF) << 4));
    }
  }
  return aus;
}

namespace {

// Collects eight codes of the present width into a group of as many bytes as the code has bits,
// lowest bit first. The width changes only between groups.
class TLzwSchreiber {
 public:
  explicit TLzwSchreiber(int maxBreite) : maxBreite_(maxBreite), grenze_(1u << maxBreite) {}

  // Writes one code; `frei` is the encoder's next free code before this code's entry is added.
  void Code(unsigned code, unsigned frei, bool loeschen) {
    if (gruppe_.empty()) gruppe_.assign(static_cast<std::size_t>(breite_), 0);
    for (int b = 0; b < breite_; ++b, ++offset_)
      if (code & (1u << b))
        gruppe_[offset_ / 8] = static_cast<std::uint8_t>(gruppe_[offset_ / 8] | (1u << (offset_ % 8)));
    if (offset_ == static_cast<std::size_t>(breite_) * 8) Abschliessen(true);
    // The decoder reads a fresh group when the width changes, so the group is filled up.
    if (frei > hoechster_ || loeschen) {
      if (offset_ > 0) Abschliessen(true);
      if (loeschen) {
        breite_ = 9;
        hoechster_ = 511;
      } else {
        ++breite_;
        // At full width the limit is 4096 for 12 bits, which frei reaches but does not exceed, so
        // the width stays.
        hoechster_ = breite_ == maxBreite_ ? grenze_ : (1u << breite_) - 1;
      }
    }
  }
  TBytes Ende() {
    // The last group is cut to the bytes in use: three 9-bit codes take 4 bytes, where a full
    // group takes 9.
    if (offset_ > 0) Abschliessen(false);
    return std::move(aus_);
  }

 private:
  void Abschliessen(bool voll) {
    const std::size_t n = voll ? gruppe_.size() : (offset_ + 7) / 8;
    aus_.insert(aus_.end(), gruppe_.begin(), gruppe_.begin() + static_cast<std::ptrdiff_t>(n));
    gruppe_.clear();
    offset_ = 0;
  }
  int maxBreite_;
  unsigned grenze_;
  int breite_ = 9;
  unsigned hoechster_ = 511;
  std::size_t offset_ = 0;
  TBytes gruppe_;
  TBytes aus_;
};

}  // namespace

TBytes LzwKodieren(const TBytes& daten, int maxBreite, std::size_t loeschenNach) {
  TLzwSchreiber schreiber(maxBreite);
  if (daten.empty()) return schreiber.Ende();
  const unsigned grenze = 1u << maxBreite;
  std::unordered_map<unsigned, unsigned> tabelle;
  unsigned frei = 257;
  std::size_t seitLoeschen = 0;
  unsigned w = daten[0];
  for (std::size_t i = 1; i < daten.size(); ++i) {
    const unsigned schluessel = (w << 8) | daten[i];
    if (auto it = tabelle.find(schluessel); it != tabelle.end()) {
      w = it->second;
      continue;
    }
    // frei goes in before it is raised: the code sent with frei at 512 still has 9 bits, the next
    // one 10.
    schreiber.Code(w, frei, false);
    if (frei < grenze) tabelle[schluessel] = frei++;
    w = daten[i];
    if (loeschenNach > 0 && ++seitLoeschen == loeschenNach) {
      // The clear code itself still goes out in the width in force. w already holds a plain byte,
      // so it stays valid without the table.
      schreiber.Code(256, frei, true);
      tabelle.clear();
      frei = 257;
      seitLoeschen = 0;
    }
  }
  schreiber.Code(w, frei, false);
  return schreiber.Ende();
}

TTestMitglied Kodiert(std::uint8_t methode, const std::string& name, const TBytes& original) {
  TTestMitglied m;
  m.Methode = methode;
  m.Name = name;
  m.Laenge = static_cast<std::uint32_t>(original.size());
  m.Crc = arc::Crc16(original);
  switch (methode) {
    case 3: m.Gespeichert = RleKodieren(original); break;
    case 4: m.Gespeichert = HuffmanKodieren(RleKodieren(original)); break;
    case 5: m.Gespeichert = CrunchKodieren(original, false); break;
    case 6: m.Gespeichert = CrunchKodieren(RleKodieren(original), false); break;
    case 7: m.Gespeichert = CrunchKodieren(RleKodieren(original), true); break;
    case 8:
      m.Gespeichert = LzwKodieren(RleKodieren(original), 12);
      // The greatest code width leads the stored data and counts in the stored size.
      m.Gespeichert.insert(m.Gespeichert.begin(), 12);
      break;
    case 9: m.Gespeichert = LzwKodieren(original, 13); break;
    default: m.Gespeichert = original; break;
  }
  return m;
}

TBytes Archiv(const std::vector<TTestMitglied>& mitglieder, bool mitEnde) {
  TBytes aus;
  auto wort = [&](std::uint32_t w, int bytes) {
    for (int i = 0; i < bytes; ++i) aus.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
  };
  for (const TTestMitglied& m : mitglieder) {
    aus.push_back(0x1A);
    aus.push_back(m.Methode);
    for (std::size_t i = 0; i < 13; ++i) aus.push_back(i < m.Name.size() ? static_cast<std::uint8_t>(m.Name[i]) : 0);
    wort(m.Groesse.value_or(static_cast<std::uint32_t>(m.Gespeichert.size())), 4);
    wort(m.Datum, 2);
    wort(m.Zeit, 2);
    wort(m.Crc, 2);
    // A header of method 1 ends after the checksum and has 25 bytes instead of 29.
    if (m.Methode != 1) wort(m.Laenge, 4);
    aus.insert(aus.end(), m.Gespeichert.begin(), m.Gespeichert.end());
  }
  if (mitEnde) aus.insert(aus.end(), {0x1A, 0x00});
  return aus;
}

}  // namespace deplox::test
