#include "install/arc/lzw.h"

#include <cstring>
#include <type_traits>

#include "install/arc/arc_zustand.h"
#include "install/arc/puffer_schreiber.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

// Widths as the reader counts them, also in bytes of a group.
constexpr int kStartBreite = static_cast<int>(kLzwStartBreite);
constexpr unsigned kStartHoechsterCode = (1u << kLzwStartBreite) - 1;

// Codes lie in groups of `Breite` bytes. A new group is read after a clear code, when the group
// is used up, and whenever the width grows; the rest of the old group is dropped. The reader's
// state is held locally while a member is decoded, and taken from the bytes at hand in the
// read buffer where a whole group lies there.
class TCodeLeser {
 public:
  explicit TCodeLeser(TArcZustand& z) : z_(z) {
    const TLzwZustand& l = z.Lzw;
    breite_ = l.Breite;
    maxBreite_ = l.MaxBreite;
    grenze_ = l.Grenze;
    hoechster_ = l.HoechsterCode;
    offset_ = l.GruppenOffset;
    groesse_ = l.GruppenGroesse;
    std::memcpy(gruppe_, l.Gruppe, sizeof gruppe_);
    Holen();
  }

  // The next code, or -1 when no byte is left for a new group.
  int Code(unsigned naechsterFreier, int& loeschen) {
    if (loeschen == 1 || offset_ >= groesse_ || naechsterFreier > hoechster_) [[unlikely]] {
      if (!Gruppe(naechsterFreier, loeschen)) return -1;
    }
    // Least significant bit first: bit k of the group is bit k mod 8 of byte k div 8. A code
    // of at most 13 bits starting at any bit lies within three bytes.
    const auto offset = static_cast<unsigned>(offset_);
    const std::uint8_t* p = gruppe_ + (offset >> 3);
    const unsigned drei = unsigned{p[0]} | (unsigned{p[1]} << 8) | (unsigned{p[2]} << 16);
    offset_ += breite_;
    return static_cast<int>((drei >> (offset & 7u)) & ((1u << breite_) - 1));
  }

  // Whether the code last taken lay whole in the stored bytes: the first code of a short last
  // group is taken even when its bits run past them.
  bool Ganz() const { return offset_ - breite_ < groesse_; }

  // Gives the bytes taken and the reader's state back to the unit state.
  void Abschliessen() {
    z_.Verbrauchen(static_cast<std::size_t>(p_ - anfang_));
    anfang_ = p_;
    TLzwZustand& l = z_.Lzw;
    l.Breite = breite_;
    l.HoechsterCode = hoechster_;
    l.GruppenOffset = static_cast<std::int16_t>(offset_);
    l.GruppenGroesse = static_cast<std::int16_t>(groesse_);
    std::memcpy(l.Gruppe, gruppe_, sizeof gruppe_);
  }

 private:
  void Holen() {
    const std::span<const std::uint8_t> block = z_.GeleseneDaten();
    anfang_ = p_ = block.data();
    ende_ = p_ + block.size();
  }

  bool Gruppe(unsigned naechsterFreier, int& loeschen) {
    if (naechsterFreier > hoechster_) {
      ++breite_;
      hoechster_ = breite_ == maxBreite_ ? grenze_ : (1u << breite_) - 1;
    }
    if (loeschen == 1) {
      breite_ = kStartBreite;
      hoechster_ = kStartHoechsterCode;
      loeschen = 0;
    }
    int n = 0;
    if (ende_ - p_ >= breite_) {
      std::memcpy(gruppe_, p_, static_cast<std::size_t>(breite_));
      p_ += breite_;
      n = breite_;
    } else {
      // Across the end of the read buffer, or at the end of the stored bytes.
      z_.Verbrauchen(static_cast<std::size_t>(p_ - anfang_));
      while (n < breite_) {
        const int b = z_.LiesDatenByte();
        if (b < 0) break;
        gruppe_[n++] = static_cast<std::uint8_t>(b);
      }
      Holen();
    }
    if (n == 0) return false;
    // A short last group: the first code is taken all the same, so its missing bits are 0.
    std::memset(gruppe_ + n, 0, sizeof gruppe_ - static_cast<std::size_t>(n));
    offset_ = 0;
    groesse_ = 8 * n - (breite_ - 1);
    return true;
  }

  TArcZustand& z_;
  const std::uint8_t* anfang_ = nullptr;
  const std::uint8_t* p_ = nullptr;
  const std::uint8_t* ende_ = nullptr;
  int breite_;
  int maxBreite_;
  unsigned grenze_;
  unsigned hoechster_;
  int offset_;
  int groesse_;
  std::uint8_t gruppe_[sizeof TLzwZustand::Gruppe];
};

template <bool kMitRle>
void Schreiben(TArcZustand& z, std::uint8_t b) {
  if constexpr (kMitRle)
    SchreibeRle(z, b);
  else
    z.SchreibeByte(b);
}

// Known strings are written from beside the table; the others are walked back along the
// prefixes through the stack.
template <bool kMitRle>
void Entpacken(TArcZustand& z) {
  using TSchreiber = std::conditional_t<kMitRle, TRlePufferSchreiber, TPufferSchreiber>;
  TLzwZustand& l = z.Lzw;
  std::uint16_t* praefix = l.Praefix.get();
  std::uint8_t* suffix = l.Suffix.get();
  std::uint8_t* stapel = l.Stapel.get();
  const TBekannteStrings bekannt = l.Bekannt->Sicht();
  const unsigned grenze = l.Grenze;
  unsigned naechsterFreier = l.NaechsterFreier;
  int loeschen = l.Loeschen;

  TCodeLeser leser(z);
  auto abschliessen = [&] {
    leser.Abschliessen();
    l.NaechsterFreier = naechsterFreier;
    l.Loeschen = loeschen;
  };
  int code = leser.Code(naechsterFreier, loeschen);
  if (code < 0) return abschliessen();
  // In a member of no bytes the first code is already one too many.
  const bool leer = z.Voll();
  const bool ersterGanz = leser.Ganz();
  unsigned alterCode = static_cast<unsigned>(code);
  unsigned endbyte = static_cast<unsigned>(code);
  Schreiben<kMitRle>(z, static_cast<std::uint8_t>(endbyte));

  code = leser.Code(naechsterFreier, loeschen);
  if (z.Voll()) {
    z.Ueberschuss = leer ? ersterGanz : code >= 0 && leser.Ganz();
    return abschliessen();
  }
  if (code < 0) return abschliessen();
  TSchreiber aus(z);
  bool weiter = true;
  for (;;) {
    if (static_cast<unsigned>(code) == kLzwLoeschCode) [[unlikely]] {
      for (unsigned c = 0; c < kByteWerte; ++c) praefix[c] = 0;
      loeschen = 1;
      bekannt.Vergessen(kLzwLoeschCode, naechsterFreier);
      naechsterFreier = kLzwLoeschCode;  // code 256 then takes one entry that is never used
      code = leser.Code(naechsterFreier, loeschen);
      if (code < 0) break;
    }
    const auto eingang = static_cast<unsigned>(code);
    unsigned quelle = eingang;
    if (eingang >= naechsterFreier) {
      // The code just being made (KwKwK): the old string and its first byte.
      quelle = bekannt.Zusatz();
      if (bekannt.Bekannt(alterCode))
        bekannt.Verlaengern(quelle, alterCode, static_cast<std::uint8_t>(endbyte));
      else
        bekannt.Vergessen(quelle);
    }
    if (bekannt.Bekannt(quelle)) [[likely]] {
      weiter = bekannt.Schreiben(aus, quelle, endbyte);
    } else {
      auto c = eingang;
      std::size_t sp = 0;
      if (c >= naechsterFreier) {
        stapel[sp++] = static_cast<std::uint8_t>(endbyte);
        c = alterCode;
      }
      // Only a chain that does not end (damaged data) can fill the stack; that ends the member.
      while (c >= kByteWerte && sp < kLzwStapel) {
        stapel[sp++] = suffix[c];
        c = praefix[c];
      }
      if (sp == kLzwStapel) break;
      endbyte = suffix[c];
      stapel[sp++] = static_cast<std::uint8_t>(endbyte);
      while (weiter && sp > 0) weiter = aus.Byte(stapel[--sp]);
    }

    if (naechsterFreier < grenze) {
      praefix[naechsterFreier] = static_cast<std::uint16_t>(alterCode);
      suffix[naechsterFreier] = static_cast<std::uint8_t>(endbyte);
      if (bekannt.Bekannt(alterCode))
        bekannt.Verlaengern(naechsterFreier, alterCode, static_cast<std::uint8_t>(endbyte));
      else
        bekannt.Vergessen(naechsterFreier);
      ++naechsterFreier;
    }
    alterCode = eingang;
    code = leser.Code(naechsterFreier, loeschen);
    if (code < 0 || !weiter) break;
  }
  // Once `Laenge` bytes are out, a further code that lies whole in the stored bytes is a surplus.
  if (!weiter) z.Ueberschuss = code >= 0 && leser.Ganz();
  aus.Abschliessen();
  abschliessen();
}

}  // namespace

void LzwEntpacken(TArcZustand& z, bool squash) {
  TLzwZustand& l = z.Lzw;
  l.MaxBreite = static_cast<int>(squash ? kLzwBreiteSquash : kLzwBreiteCrunch);
  l.Grenze = 1u << l.MaxBreite;
  l.GruppenOffset = 0;
  l.GruppenGroesse = 0;
  if (!squash && z.LiesDatenByte() != static_cast<int>(kLzwBreiteCrunch))
    z.ArcFehler(std::string(kMeldungUnbekannt));  // decoded with 12 all the same
  l.Loeschen = 0;
  l.Breite = kStartBreite;
  l.HoechsterCode = kStartHoechsterCode;
  // What the last member kept lies below its next free code.
  const TBekannteStrings bekannt = l.Bekannt->Sicht();
  bekannt.Vergessen(kLzwLoeschCode, l.NaechsterFreier);
  for (unsigned c = 0; c < kByteWerte; ++c) {
    l.Praefix[c] = 0;
    l.Suffix[c] = static_cast<std::uint8_t>(c);
    bekannt.Einzelbyte(c, static_cast<std::uint8_t>(c));
  }
  l.NaechsterFreier = kLzwErsterFreier;
  if (squash)
    Entpacken<false>(z);
  else
    Entpacken<true>(z);
}

}  // namespace deplox::arc
