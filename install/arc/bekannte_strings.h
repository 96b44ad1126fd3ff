#pragma once
// Strings of LZW table entries kept beside the table, so that a string is written eight bytes
// at a step instead of walked back byte by byte. One word per entry holds a string of up to
// seven bytes whole; a longer one has a record of its last piece and of the entry whose string
// is the rest. The decoders keep only strings that cannot change while they are used, and say
// for themselves which entries count.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace deplox::arc {

struct TLangerString {
  std::uint64_t Stueck;  // the last ((Laenge - 1) mod 8) + 1 bytes, the last one in the top byte
  std::uint16_t Laenge;
  std::uint16_t Sprung;  // entry whose string is this one without the piece
  std::uint8_t Erstes;
};

// A view of the kept strings, copied into a decoder's loop so that its pointers stay in
// registers there (stores into the output buffer could alias anything held in memory).
class TBekannteStrings {
 public:
  // The index of the one string that is no entry.
  unsigned Zusatz() const { return zusatz_; }

  void Vergessen(unsigned i) const { kurz_[i] = 0; }
  void Vergessen(unsigned von, unsigned bis) const {
    if (von < bis) std::memset(kurz_ + von, 0, (bis - von) * sizeof(std::uint64_t));
  }
  bool Bekannt(unsigned i) const { return kurz_[i] != 0; }
  void Einzelbyte(unsigned i, std::uint8_t b) const { kurz_[i] = (std::uint64_t{b} << 56) | 1; }

  // Entry i gets the string of the known entry v followed by f.
  void Verlaengern(unsigned i, unsigned v, std::uint8_t f) const {
    const std::uint64_t kv = kurz_[v];
    const unsigned lv = kv & 0xFFu;
    std::uint64_t stueck;
    unsigned laenge;
    unsigned sprung = 0;  // needed from eight bytes on, and then the string before has a record
    std::uint8_t erstes;
    if (lv < kLang) {
      stueck = kv & ~std::uint64_t{0xFF};
      laenge = lv;
      erstes = static_cast<std::uint8_t>(kv >> (64 - 8 * lv));
    } else {
      const TLangerString& l = lang_[v];
      stueck = l.Stueck;
      laenge = l.Laenge;
      sprung = laenge % 8 == 0 ? v : l.Sprung;
      erstes = l.Erstes;
    }
    ++laenge;
    if (laenge > hoechstlaenge_) {
      kurz_[i] = 0;
      return;
    }
    stueck = (stueck >> 8) | (std::uint64_t{f} << 56);
    if (laenge < kLang) {
      kurz_[i] = (stueck & ~std::uint64_t{0xFF}) | laenge;
    } else {
      lang_[i] = {stueck, static_cast<std::uint16_t>(laenge), static_cast<std::uint16_t>(sprung), erstes};
      kurz_[i] = kLang;
    }
  }

  // Writes the string of the known entry i in its order; `erstes` gets its first byte. The
  // writer's result: false once the member is complete.
  template <typename TSchreiber>
  bool Schreiben(TSchreiber& aus, unsigned i, unsigned& erstes) const {
    const std::uint64_t w = kurz_[i];
    const unsigned laenge = w & 0xFFu;
    if (laenge < kLang) [[likely]] {
      const std::uint64_t wort = w >> (64 - 8 * laenge);
      erstes = wort & 0xFFu;
      return aus.Wort(wort, laenge);
    }
    const TLangerString& l = lang_[i];
    erstes = l.Erstes;
    return aus.Bytes(Zusammensetzen(l), l.Laenge);
  }

 private:
  friend class TBekannteStringsSpeicher;
  static constexpr unsigned kLang = 8;  // low byte of a word whose string has a record

  // The string of a record, piece by piece from its end into the copy buffer; each store's
  // spare low bytes fall where the next piece goes. Seven readable bytes follow it.
  const std::uint8_t* Zusammensetzen(const TLangerString& l) const {
    std::size_t pos = 8 + l.Laenge;
    std::memcpy(kopie_ + pos - 8, &l.Stueck, 8);
    pos -= (l.Laenge - 1u) % 8 + 1;
    for (unsigned code = l.Sprung; pos > 8; code = lang_[code].Sprung) {
      std::memcpy(kopie_ + pos - 8, &lang_[code].Stueck, 8);
      pos -= 8;
    }
    return kopie_ + 8;
  }

  std::uint64_t* kurz_ = nullptr;  // low byte: 0 not kept, 1 to 7 the length, 8 a record
  TLangerString* lang_ = nullptr;
  std::uint8_t* kopie_ = nullptr;
  unsigned hoechstlaenge_ = 0;
  unsigned zusatz_ = 0;
};

// The tables behind the view: entries 0 to `eintraege` - 1 and the one more; strings longer
// than `hoechstlaenge` are not kept.
class TBekannteStringsSpeicher {
 public:
  TBekannteStringsSpeicher(std::size_t eintraege, std::size_t hoechstlaenge)
      : eintraege_(eintraege + 1),
        kurz_(std::make_unique<std::uint64_t[]>(eintraege_)),
        lang_(std::make_unique<TLangerString[]>(eintraege_)),
        kopie_(std::make_unique<std::uint8_t[]>(8 + hoechstlaenge + 8)) {
    sicht_.kurz_ = kurz_.get();
    sicht_.lang_ = lang_.get();
    sicht_.kopie_ = kopie_.get();
    sicht_.hoechstlaenge_ = static_cast<unsigned>(hoechstlaenge);
    sicht_.zusatz_ = static_cast<unsigned>(eintraege);
  }

  TBekannteStrings Sicht() const { return sicht_; }
  void AllesVergessen() { std::memset(kurz_.get(), 0, eintraege_ * sizeof(std::uint64_t)); }

 private:
  std::size_t eintraege_;
  std::unique_ptr<std::uint64_t[]> kurz_;
  std::unique_ptr<TLangerString[]> lang_;
  std::unique_ptr<std::uint8_t[]> kopie_;
  TBekannteStrings sicht_;
};

}  // namespace deplox::arc
