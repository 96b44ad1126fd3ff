#include "install/arc/lzw_kodierer.h"

#include <cstring>

#include "install/arc/arc_format.h"

namespace deplox::arc {
namespace {

// Once the table is full, the ratio of input to output is looked at every this many input
// bytes; when it has fallen since the last look, the table is cleared.
constexpr std::uint64_t kPruefAbstand = 2000;

}  // namespace

TLzwKodierer::TLzwKodierer(unsigned maxBreite)
    : maxBreite_(maxBreite),
      grenze_(1u << maxBreite),
      kind_(std::make_unique<std::uint16_t[]>(std::size_t{1} << (maxBreite + 8))),
      platz_(std::make_unique<std::uint32_t[]>(std::size_t{1} << maxBreite)) {
  frei_ = kLzwErsterFreier;
  Beginnen();
}

void TLzwKodierer::TabelleLeeren() {
  for (unsigned c = kLzwErsterFreier; c < frei_; ++c) kind_[platz_[c]] = 0;
  frei_ = kLzwErsterFreier;
}

void TLzwKodierer::Beginnen() {
  TabelleLeeren();
  w_ = -1;
  breite_ = kLzwStartBreite;
  hoechster_ = (1u << breite_) - 1;
  inGruppe_ = 0;
  bitpuffer_ = 0;
  bits_ = 0;
  eingabe_ = 0;
  ausgabe_ = 0;
  naechstePruefung_ = 0;
  verhaeltnis_ = 0;
}

void TLzwKodierer::Code(unsigned code, TKodierPuffer& aus) {
  bitpuffer_ |= static_cast<std::uint64_t>(code) << bits_;
  bits_ += breite_;
  if (bits_ >= 32) {
    const auto w = static_cast<std::uint32_t>(bitpuffer_);
    std::memcpy(aus.Platz(4), &w, 4);
    aus.Dazu(4);
    ausgabe_ += 4;
    bitpuffer_ >>= 32;
    bits_ -= 32;
  }
  if (++inGruppe_ == 8) inGruppe_ = 0;  // eight codes fill the group's bytes exactly
}

// The reader drops the rest of a group when the width changes or after a clear code, so the
// group is filled up with zero bits to its full `breite_` bytes.
void TLzwKodierer::GruppeAuffuellen(TKodierPuffer& aus) {
  if (inGruppe_ == 0) return;
  bits_ += (8 - inGruppe_) * breite_;
  inGruppe_ = 0;
  while (bits_ > 0) {
    aus.Anhaengen(static_cast<std::uint8_t>(bitpuffer_));
    bitpuffer_ >>= 8;
    bits_ -= 8;
    ++ausgabe_;
  }
}

bool TLzwKodierer::LoeschenLohnt(std::uint64_t eingabe) {
  if (eingabe < naechstePruefung_) return false;
  naechstePruefung_ = eingabe + kPruefAbstand;
  const std::uint64_t verhaeltnis = (eingabe << 8) / (ausgabe_ + 1);
  if (verhaeltnis > verhaeltnis_) {
    verhaeltnis_ = verhaeltnis;
    return false;
  }
  verhaeltnis_ = 0;
  return true;
}

// The string `praefix` + `byte` is not in the table: the code of `praefix` goes out, and the
// new string becomes the next code while there is one.
void TLzwKodierer::Neu(unsigned praefix, std::uint8_t byte, std::uint64_t eingabe, TKodierPuffer& aus) {
  Code(praefix, aus);
  const unsigned vorher = frei_;
  if (frei_ < grenze_) {
    const std::uint32_t platz = (praefix << 8) | byte;
    kind_[platz] = static_cast<std::uint16_t>(frei_);
    platz_[frei_] = platz;
    ++frei_;
  } else if (LoeschenLohnt(eingabe)) {
    Code(kLzwLoeschCode, aus);
    GruppeAuffuellen(aus);
    TabelleLeeren();
    breite_ = kLzwStartBreite;
    hoechster_ = (1u << breite_) - 1;
    return;
  }
  // The reader counts its codes one behind and widens before the code after this one.
  if (vorher > hoechster_) {
    GruppeAuffuellen(aus);
    ++breite_;
    hoechster_ = breite_ == maxBreite_ ? grenze_ : (1u << breite_) - 1;
  }
}

void TLzwKodierer::Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus) {
  if (n == 0) return;
  std::size_t i = 0;
  if (w_ < 0) w_ = daten[i++];
  auto w = static_cast<unsigned>(w_);
  const std::uint16_t* const kind = kind_.get();
  for (; i < n; ++i) {
    const std::uint8_t c = daten[i];
    const unsigned k = kind[(w << 8) | c];
    if (k != 0) {
      w = k;
      continue;
    }
    Neu(w, c, eingabe_ + i, aus);
    w = c;
  }
  eingabe_ += n;
  w_ = static_cast<int>(w);
}

void TLzwKodierer::Abschliessen(TKodierPuffer& aus) {
  if (w_ >= 0) Code(static_cast<unsigned>(w_), aus);
  // The last group ends with its last code: the reader takes only codes that fit whole.
  while (bits_ > 0) {
    aus.Anhaengen(static_cast<std::uint8_t>(bitpuffer_));
    bitpuffer_ >>= 8;
    bits_ = bits_ > 8 ? bits_ - 8 : 0;
    ++ausgabe_;
  }
  Beginnen();
}

}  // namespace deplox::arc
