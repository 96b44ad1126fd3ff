#include "install/arc/lzw_kodierer.h"

#include <cstring>
#include <utility>

#include "install/arc/arc_format.h"

namespace deplox::arc {
namespace {

// A fresh table runs beside the full one for this many input bytes per code of the table
// (16384 for 12 bits, 32768 for 13): about four times what it takes to fill it on text.
constexpr std::uint64_t kFensterJeCode = 4;

}  // namespace

// One encoding from one start: its table, code width, groups and the bytes it wrote.
class TLzwZweig {
 public:
  explicit TLzwZweig(unsigned maxBreite)
      : maxBreite_(maxBreite),
        grenze_(1u << maxBreite),
        platzBits_(maxBreite + 1),
        maske_((1u << platzBits_) - 1),
        platz_(std::make_unique<std::uint64_t[]>(std::size_t{1} << platzBits_)) {}

  // Empty table, 9-bit codes, nothing written; `w` is the code of the string begun.
  void Beginnen(unsigned w) {
    std::memset(platz_.get(), 0, (std::size_t{1} << platzBits_) * sizeof(std::uint64_t));
    frei_ = kLzwErsterFreier;
    breite_ = kLzwStartBreite;
    hoechster_ = (1u << breite_) - 1;
    inGruppe_ = 0;
    bitpuffer_ = 0;
    bits_ = 0;
    gesamtBits_ = 0;
    aus_.Leeren();
    W = w;
  }

  // The same, as the encoding that `von` would go on as with a clear code at this point.
  void NachLoeschen(const TLzwZweig& von, unsigned w) {
    Beginnen(w);
    gesamtBits_ = von.LoeschSchwanz(aus_);
  }

  // The table as the encoding loops hold it: stores through the output buffer's bytes could
  // alias the members, and the loops must not load them again for every byte.
  struct TTabelle {
    const std::uint64_t* Platz;
    unsigned Verschiebung;
    std::uint32_t Maske;

    // The code of the string `w` + `c`, or 0 and the empty slot where it would go.
    unsigned Suchen(unsigned w, std::uint8_t c, std::uint32_t& leer) const {
      const std::uint64_t schluessel = Schluessel(w, c);
      for (std::uint32_t h = (static_cast<std::uint32_t>(schluessel) * kStreuung) >> Verschiebung;;
           h = (h + 1) & Maske) {
        const std::uint64_t s = Platz[h];
        if ((s >> kCodeBits) == schluessel) return static_cast<unsigned>(s & kCodeMaske);
        if (s == 0) {
          leer = h;
          return 0;
        }
      }
    }
  };
  TTabelle Tabelle() const { return {platz_.get(), 32 - platzBits_, maske_}; }

  // `w` + `c` is not in the table: the code of `w` goes out, and the new string becomes the
  // next code while there is one; `leer` is the slot that Suchen gave.
  void Neu(unsigned w, std::uint8_t c, std::uint32_t leer) {
    Code(w);
    const unsigned vorher = frei_;
    if (frei_ < grenze_) {
      platz_[leer] = (Schluessel(w, c) << kCodeBits) | frei_;
      ++frei_;
    }
    // The reader counts its codes one behind and widens before the code after this one.
    if (vorher > hoechster_) Breiter();
  }

  bool Voll() const { return frei_ >= grenze_; }
  std::uint64_t GesamtBits() const { return gesamtBits_; }
  std::size_t Geschrieben() const { return aus_.Groesse(); }

  // The last code, and the last group ended with its last byte: the reader takes only codes
  // that fit whole. With `loeschen` a clear code follows in a group of its own width, and the
  // next code starts a fresh table.
  void Ende(bool loeschen) {
    Code(W);
    if (loeschen) {
      // The reader has made the entry of this code too, and may widen before the clear code.
      if (frei_ > hoechster_) Breiter();
      Code(kLzwLoeschCode);
      GruppeAuffuellen();
    }
    while (bits_ > 0) {
      aus_.Anhaengen(static_cast<std::uint8_t>(bitpuffer_));
      bitpuffer_ >>= 8;
      bits_ = bits_ > 8 ? bits_ - 8 : 0;
    }
  }

  // Hands on the whole bytes written so far.
  void Weitergeben(TKodierPuffer& ziel) {
    ziel.Anhaengen(aus_.Daten(), aus_.Groesse());
    aus_.Leeren();
  }

  unsigned W = 0;  // the code of the string matched so far

 private:
  static constexpr unsigned kCodeBits = 16;
  static constexpr std::uint64_t kCodeMaske = (std::uint64_t{1} << kCodeBits) - 1;
  static constexpr std::uint32_t kStreuung = 0x9E3779B1u;  // Fibonacci hashing: the top bits

  // Never 0, which marks an empty slot.
  static std::uint64_t Schluessel(unsigned w, std::uint8_t c) { return ((std::uint64_t{w} << 8) | c) + 1; }

  void Breiter() {
    GruppeAuffuellen();
    ++breite_;
    hoechster_ = breite_ == maxBreite_ ? grenze_ : (1u << breite_) - 1;
  }

  void Code(unsigned code) {
    bitpuffer_ |= static_cast<std::uint64_t>(code) << bits_;
    bits_ += breite_;
    gesamtBits_ += breite_;
    if (bits_ >= 32) {
      const auto w = static_cast<std::uint32_t>(bitpuffer_);
      std::memcpy(aus_.Platz(4), &w, 4);
      aus_.Dazu(4);
      bitpuffer_ >>= 32;
      bits_ -= 32;
    }
    if (++inGruppe_ == 8) inGruppe_ = 0;  // eight codes fill the group's bytes exactly
  }

  // The reader drops the rest of a group when the width changes or after a clear code, so
  // the group is filled up with zero bits to its full `breite_` bytes.
  void GruppeAuffuellen() {
    if (inGruppe_ == 0) return;
    const unsigned fuellung = (8 - inGruppe_) * breite_;
    bits_ += fuellung;
    gesamtBits_ += fuellung;
    inGruppe_ = 0;
    // Bits above the 64 of the buffer are filling, zero like the bits shifted in.
    while (bits_ > 0) {
      aus_.Anhaengen(static_cast<std::uint8_t>(bitpuffer_));
      bitpuffer_ >>= 8;
      bits_ -= 8;
    }
  }

  // The bits not yet written, the clear code and its group's filling, as whole bytes into
  // `ziel`; the result is the number of bits they add.
  std::uint64_t LoeschSchwanz(TKodierPuffer& ziel) const {
    std::uint64_t puffer = bitpuffer_ | (static_cast<std::uint64_t>(kLzwLoeschCode) << bits_);
    const unsigned inGruppe = (inGruppe_ + 1) % 8;
    const unsigned zusatz = breite_ + (inGruppe == 0 ? 0 : (8 - inGruppe) * breite_);
    for (unsigned bits = bits_ + zusatz; bits > 0; bits -= 8) {
      ziel.Anhaengen(static_cast<std::uint8_t>(puffer));
      puffer >>= 8;
    }
    return zusatz;
  }

  const unsigned maxBreite_;
  const unsigned grenze_;
  // Open addressing over twice as many slots as codes; a slot holds its string's key above
  // the code.
  const unsigned platzBits_;
  const std::uint32_t maske_;
  std::unique_ptr<std::uint64_t[]> platz_;

  unsigned frei_ = kLzwErsterFreier;
  unsigned breite_ = kLzwStartBreite;
  unsigned hoechster_ = 0;
  unsigned inGruppe_ = 0;  // codes in the current group, 0 to 7
  std::uint64_t bitpuffer_ = 0;
  unsigned bits_ = 0;
  std::uint64_t gesamtBits_ = 0;  // since the start, filling included
  TKodierPuffer aus_;
};

TLzwKodierer::TLzwKodierer(unsigned maxBreite)
    : fenster_(kFensterJeCode << maxBreite),
      haupt_(std::make_unique<TLzwZweig>(maxBreite)),
      schatten_(std::make_unique<TLzwZweig>(maxBreite)) {
  Beginnen();
}

TLzwKodierer::~TLzwKodierer() = default;

void TLzwKodierer::Beginnen() {
  haupt_->Beginnen(0);
  schattenLaeuft_ = false;
  angefangen_ = false;
  eingabe_ = 0;
}

// Once the table is full, a second encoding starts here with a clear code. All that the
// full table wrote before is decided.
void TLzwKodierer::SchattenStarten(std::uint8_t byte, std::uint64_t position, TKodierPuffer& aus) {
  haupt_->Weitergeben(aus);
  schatten_->NachLoeschen(*haupt_, byte);
  schattenLaeuft_ = true;
  schattenAnfang_ = position;
  hauptBitsBeiAnfang_ = haupt_->GesamtBits();
}

std::size_t TLzwKodierer::EinZweig(const std::uint8_t* daten, std::size_t i, std::size_t n, TKodierPuffer& aus) {
  TLzwZweig& z = *haupt_;
  const TLzwZweig::TTabelle t = z.Tabelle();
  unsigned w = z.W;
  for (; i < n; ++i) {
    const std::uint8_t c = daten[i];
    std::uint32_t leer = 0;
    const unsigned k = t.Suchen(w, c, leer);
    if (k != 0) {
      w = k;
      continue;
    }
    z.Neu(w, c, leer);
    w = c;
    if (z.Voll()) {
      z.W = w;
      SchattenStarten(c, eingabe_ + i, aus);
      return i + 1;
    }
  }
  z.W = w;
  return n;
}

// Both encodings take every byte; the two lookups do not wait on each other.
std::size_t TLzwKodierer::ZweiZweige(const std::uint8_t* daten, std::size_t i, std::size_t n, TKodierPuffer& aus) {
  TLzwZweig& h = *haupt_;
  TLzwZweig& s = *schatten_;
  const TLzwZweig::TTabelle th = h.Tabelle();
  const TLzwZweig::TTabelle ts = s.Tabelle();
  unsigned wh = h.W;
  unsigned ws = s.W;
  for (; i < n; ++i) {
    const std::uint8_t c = daten[i];
    std::uint32_t leerH = 0;
    std::uint32_t leerS = 0;
    const unsigned kh = th.Suchen(wh, c, leerH);
    const unsigned ks = ts.Suchen(ws, c, leerS);
    if (ks != 0) {
      ws = ks;
    } else {
      s.Neu(ws, c, leerS);
      ws = c;
    }
    if (kh != 0) {
      wh = kh;
      continue;
    }
    h.Neu(wh, c, leerH);
    wh = c;
    if (s.GesamtBits() < h.GesamtBits() - hauptBitsBeiAnfang_) {
      // The fresh table has caught up: the clear code goes where it began.
      s.W = ws;
      std::swap(haupt_, schatten_);
      schattenLaeuft_ = false;
      haupt_->Weitergeben(aus);
      return i + 1;
    }
    if (eingabe_ + i - schattenAnfang_ >= fenster_) {
      // Given up: a fresh table tries again from here.
      h.W = wh;
      SchattenStarten(c, eingabe_ + i, aus);
      return i + 1;
    }
  }
  h.W = wh;
  s.W = ws;
  return n;
}

void TLzwKodierer::Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus) {
  if (n == 0) return;
  std::size_t i = 0;
  if (!angefangen_) {
    haupt_->W = daten[i++];
    angefangen_ = true;
  }
  while (i < n) i = schattenLaeuft_ ? ZweiZweige(daten, i, n, aus) : EinZweig(daten, i, n, aus);
  eingabe_ += n;
  if (!schattenLaeuft_) haupt_->Weitergeben(aus);
}

void TLzwKodierer::Abschliessen(TKodierPuffer& aus, bool loeschen) {
  if (angefangen_) {
    haupt_->Ende(loeschen);
    if (schattenLaeuft_) {
      // Both have encoded everything since the fresh table began: the shorter one is written.
      schatten_->Ende(loeschen);
      if (schatten_->Geschrieben() < haupt_->Geschrieben()) std::swap(haupt_, schatten_);
    }
    haupt_->Weitergeben(aus);
  }
  Beginnen();
}

}  // namespace deplox::arc
