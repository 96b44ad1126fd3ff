#include "install/arc/squeeze.h"

#include <cstring>

#include "install/arc/arc_format.h"
#include "install/arc/arc_zustand.h"
#include "install/arc/puffer_schreiber.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

constexpr int kEndeSymbol = static_cast<int>(kSqueezeEnde);
constexpr auto kEndeBlatt = static_cast<std::int16_t>(-kEndeSymbol - 1);  // -257

// A signed 16-bit little-endian number of the stored data; false when the data ends first.
bool Lies16(TArcZustand& z, std::int16_t& wert) {
  const int lo = z.LiesDatenByte();
  if (lo < 0) return false;
  const int hi = z.LiesDatenByte();
  if (hi < 0) return false;
  wert = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  return true;
}

void HuffmanBaumLesen(TArcZustand& z) {
  THuffmanZustand& h = z.Huffman;
  h.Bitzaehler = 99;  // the first bit request reads a byte
  std::int16_t anzahl = 0;
  if (!Lies16(z, anzahl)) anzahl = 0;  // too short for its tree: decodes as empty
  if (anzahl < 0 || anzahl > static_cast<std::int16_t>(kHuffmanKnoten - 1)) {
    z.ArcFehler("Datei hat einen ungültigen Dekodierbaum");
    anzahl = 0;
  }
  h.Baum[0] = {kEndeBlatt, kEndeBlatt};
  h.Knotenzahl = 0;
  for (std::int16_t i = 0; i < anzahl; ++i) {
    std::int16_t kind0 = 0;
    std::int16_t kind1 = 0;
    if (!Lies16(z, kind0) || !Lies16(z, kind1)) break;  // the bit reads then end the member
    h.Baum[static_cast<std::size_t>(i)] = {kind0, kind1};
    h.Knotenzahl = static_cast<std::int16_t>(i + 1);
  }
}

// One symbol by the tree, bits taken from the least significant bit of each byte upwards.
// The bit state is passed by value and handed back, so that a loop keeps it in registers.
struct TBits {
  unsigned Zaehler;
  unsigned Byte;
};

inline int Zeichen(TArcZustand& z, const std::array<std::int16_t, 2>* baum, int knotenzahl, TBits& bits) {
  int knoten = 0;
  for (;;) {
    if (++bits.Zaehler > 7) {
      const int b = z.LiesDatenByte();
      if (b < 0) return -1;
      bits.Byte = static_cast<unsigned>(b);
      bits.Zaehler = 0;
    } else {
      bits.Byte >>= 1;
    }
    const int kind = baum[knoten][bits.Byte & 1u];
    if (kind < 0) {
      const int symbol = -(kind + 1);
      return symbol < kEndeSymbol ? symbol : -1;  // beyond 256 only in damaged trees
    }
    // Only the nodes this member stored may be reached; anything else is a damaged tree.
    if (kind >= knotenzahl) return -1;
    knoten = kind;
  }
}

// The tree read kHuffmanTabellenBits bits at a time: the entry at the next bits (least
// significant first) gives the symbol and its length, or the end of the member and the bits
// taken up to it, or for longer codes the node reached after all of them.
constexpr unsigned kBits = kHuffmanTabellenBits;
constexpr std::uint64_t kMaske = (1u << kBits) - 1;
constexpr std::uint16_t kEndeEintrag = 1u << 13;
constexpr std::uint16_t kKnotenEintrag = 1u << 14;

constexpr std::uint16_t Eintrag(std::uint16_t art, unsigned wert, unsigned laenge) {
  return static_cast<std::uint16_t>(art | (wert << 4) | laenge);
}

// Fills the entries of every bit pattern that reaches `knoten` after `tiefe` bits `muster`.
// Each entry is written once, whatever loops a damaged tree has.
void Fuellen(std::uint16_t* tabelle, const std::array<std::int16_t, 2>* baum, int knotenzahl, int knoten,
             unsigned tiefe, unsigned muster) {
  for (unsigned bit = 0; bit < 2; ++bit) {
    const int kind = baum[knoten][bit];
    const unsigned m = muster | (bit << tiefe);
    const unsigned t = tiefe + 1;
    std::uint16_t e;
    if (kind < 0) {
      const int symbol = -(kind + 1);
      e = symbol < kEndeSymbol ? Eintrag(0, static_cast<unsigned>(symbol), t) : Eintrag(kEndeEintrag, 0, t);
    } else if (kind >= knotenzahl) {
      e = Eintrag(kEndeEintrag, 0, t);
    } else if (t < kBits) {
      Fuellen(tabelle, baum, knotenzahl, kind, t, m);
      continue;
    } else {
      e = Eintrag(kKnotenEintrag, static_cast<unsigned>(kind), t);
    }
    for (unsigned i = m; i < (1u << kBits); i += 1u << t) tabelle[i] = e;
  }
}

enum class TAusgang { Weiter, Ende, Voll };

inline std::uint64_t Lies64(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Decodes from the stored bytes that lie in the read buffer, a table entry at a time, as long
// as eight of them are left for the next refill. The bytes whose bits were not used go back to
// the reader, and the bit state is left as the bit-by-bit decoder would leave it. A long code
// that runs past the bytes at hand is left whole to the caller.
TAusgang Tabellenweise(TArcZustand& z, TBits& bits) {
  const std::span<const std::uint8_t> block = z.GeleseneDaten();
  if (block.size() < 8) return TAusgang::Weiter;
  THuffmanZustand& h = z.Huffman;
  const std::uint16_t* tabelle = h.Tabelle.get();
  const std::array<std::int16_t, 2>* baum = h.Baum.get();
  const int knotenzahl = h.Knotenzahl;
  const std::uint8_t* p = block.data();
  const std::uint8_t* const ende = p + block.size();

  // The bits of the current byte not yet used come first.
  unsigned anzahl = bits.Zaehler < 7 ? 7 - bits.Zaehler : 0;
  std::uint64_t puffer = anzahl > 0 ? bits.Byte >> 1 : 0;
  auto nachladen = [&] {
    puffer |= Lies64(p) << anzahl;
    p += (63 - anzahl) >> 3;
    anzahl |= 56;
  };

  TRlePufferSchreiber aus(z);
  TAusgang ausgang = TAusgang::Weiter;
  for (;;) {
    if (anzahl < kBits) {
      if (ende - p < 8) break;
      nachladen();
    }
    const std::uint16_t e = tabelle[puffer & kMaske];
    const unsigned laenge = e & 0xFu;
    if (e < kEndeEintrag) {
      puffer >>= laenge;
      anzahl -= laenge;
      if (!aus.Byte(static_cast<std::uint8_t>(e >> 4))) {
        ausgang = TAusgang::Voll;
        break;
      }
      continue;
    }
    if (e & kEndeEintrag) {
      puffer >>= laenge;
      anzahl -= laenge;
      ausgang = TAusgang::Ende;
      break;
    }
    // A code longer than the table: on bit by bit from the node reached.
    const std::uint64_t merkPuffer = puffer;
    const unsigned merkAnzahl = anzahl;
    const std::uint8_t* const merkP = p;
    puffer >>= kBits;
    anzahl -= kBits;
    int knoten = (e >> 4) & 0x1FF;
    int symbol = -1;
    for (;;) {
      if (anzahl == 0) {
        if (ende - p < 8) break;
        nachladen();
      }
      const int kind = baum[knoten][puffer & 1u];
      puffer >>= 1;
      --anzahl;
      if (kind < 0) {
        symbol = -(kind + 1);
        break;
      }
      if (kind >= knotenzahl) {
        symbol = kEndeSymbol;
        break;
      }
      knoten = kind;
    }
    if (symbol < 0) {
      puffer = merkPuffer;
      anzahl = merkAnzahl;
      p = merkP;
      break;
    }
    if (symbol >= kEndeSymbol) {
      ausgang = TAusgang::Ende;
      break;
    }
    if (!aus.Byte(static_cast<std::uint8_t>(symbol))) {
      ausgang = TAusgang::Voll;
      break;
    }
  }
  aus.Abschliessen();

  // Whole bytes not touched go back; the rest of a byte begun is the current byte.
  p -= anzahl >> 3;
  z.Verbrauchen(static_cast<std::size_t>(p - block.data()));
  const unsigned rest = anzahl & 7u;
  bits.Zaehler = 7 - rest;
  bits.Byte = static_cast<unsigned>(puffer & ((1u << rest) - 1)) << 1;
  return ausgang;
}

// Once `Laenge` bytes are out only the end code may follow, after one more unit of the run-length
// layer: Debian's arc writes the last one twice in members above 32 KiB, a literal as one code,
// a run as its pair. What begins in the last stored byte is padding (its members may lack the
// end code); anything else is a surplus.
bool NachLaengeUebrig(TArcZustand& z, const std::array<std::int16_t, 2>* baum, int knotenzahl, TBits& bits) {
  bool einesErlaubt = true;
  while (z.Rest > 0) {
    const int c = Zeichen(z, baum, knotenzahl, bits);
    if (c < 0) return z.Rest > 0;
    if (!einesErlaubt) return true;
    einesErlaubt = false;
    if (c == kWiederholMarke && Zeichen(z, baum, knotenzahl, bits) < 0) return z.Rest > 0;  // its count
  }
  return false;
}

}  // namespace

void SqueezeEntpacken(TArcZustand& z) {
  HuffmanBaumLesen(z);
  THuffmanZustand& h = z.Huffman;
  const std::array<std::int16_t, 2>* baum = h.Baum.get();
  const int knotenzahl = h.Knotenzahl;
  Fuellen(h.Tabelle.get(), baum, knotenzahl, 0, 0, 0);
  TBits bits{h.Bitzaehler, h.Byte};
  // The table where eight stored bytes are at hand, the tree bit by bit for the symbol that
  // crosses into the next block.
  while (!z.Voll()) {
    const TAusgang ausgang = Tabellenweise(z, bits);
    if (ausgang != TAusgang::Weiter || z.Voll()) break;
    const int c = Zeichen(z, baum, knotenzahl, bits);
    if (c < 0) break;
    SchreibeRle(z, static_cast<std::uint8_t>(c));
  }
  if (z.Voll()) z.Ueberschuss = NachLaengeUebrig(z, baum, knotenzahl, bits);
  h.Bitzaehler = static_cast<std::uint16_t>(bits.Zaehler);
  h.Byte = static_cast<std::uint8_t>(bits.Byte);
}

}  // namespace deplox::arc
