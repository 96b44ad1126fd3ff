#pragma once
// Writers straight into the output buffer for the decoders' loops: the fill, and for the
// run-length layer its state, are held locally so that they stay in registers. Each gives
// the same bytes as SchreibeByte or SchreibeRle byte by byte; a write is false once the
// member's `Laenge` is written, and then nothing more may be written. A writer is made only
// while the member is not complete, and nothing else may write until `Abschliessen`.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "install/arc/arc_zustand.h"

namespace deplox::arc {

namespace puffer_detail {

inline void Speichern64(std::uint8_t* ziel, std::uint64_t w) { std::memcpy(ziel, &w, sizeof w); }
inline std::uint64_t Lesen64(const std::uint8_t* quelle) {
  std::uint64_t w;
  std::memcpy(&w, quelle, sizeof w);
  return w;
}

// Whether one of the first n bytes (1 to 8) of w is the run-length marker. A false hit of the
// zero-byte test lies only above a true one, so the low n bytes are told exactly.
inline bool HatMarke(std::uint64_t w, unsigned n) {
  constexpr std::uint64_t kEins = 0x0101010101010101u;
  const std::uint64_t x = w ^ (kEins * kWiederholMarke);
  const std::uint64_t treffer = (x - kEins) & ~x & (kEins << 7);
  const std::uint64_t maske = n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
  return (treffer & maske) != 0;
}

}  // namespace puffer_detail

// The free part of the output buffer that both writers fill.
class TPufferZugriff {
 protected:
  explicit TPufferZugriff(TArcZustand& z) : z_(z) { Oeffnen(); }

  void Oeffnen() {
    const TArcZustand::TPufferPlatz f = z_.AusgabePlatz();
    ziel_ = f.Ziel;
    platz_ = f.Platz;
    n_ = 0;
  }
  // The free part is used up: the output buffer is written out, or the member is complete.
  bool Nachfassen() {
    z_.Uebernehmen(n_);
    Oeffnen();
    return platz_ > 0;
  }
  void ZugriffAbschliessen() {
    z_.Uebernehmen(n_);
    n_ = 0;
  }

  TArcZustand& z_;
  std::uint8_t* ziel_ = nullptr;
  std::size_t platz_ = 0;
  std::size_t n_ = 0;
};

// Plain: the bytes as they are (methods 5 and 9).
class TPufferSchreiber : private TPufferZugriff {
 public:
  explicit TPufferSchreiber(TArcZustand& z) : TPufferZugriff(z) {}

  bool Byte(std::uint8_t c) {
    ziel_[n_++] = c;
    return n_ < platz_ || Nachfassen();
  }
  // The first n bytes (1 to 8) of w, the first in the lowest byte.
  bool Wort(std::uint64_t w, unsigned n) {
    if (platz_ - n_ >= 8) {
      puffer_detail::Speichern64(ziel_ + n_, w);
      n_ += n;
      return n_ < platz_ || Nachfassen();
    }
    for (unsigned i = 0; i < n; ++i, w >>= 8)
      if (!Byte(static_cast<std::uint8_t>(w))) return false;
    return true;
  }
  bool Bytes(const std::uint8_t* daten, std::size_t n) {
    while (n > 0) {
      const std::size_t k = std::min(n, platz_ - n_);
      std::memcpy(ziel_ + n_, daten, k);
      n_ += k;
      daten += k;
      n -= k;
      if (n_ == platz_ && !Nachfassen()) return false;
    }
    return true;
  }
  void Abschliessen() { ZugriffAbschliessen(); }
};

// Through the run-length layer (methods 4, 6, 7 and 8).
class TRlePufferSchreiber : private TPufferZugriff {
 public:
  explicit TRlePufferSchreiber(TArcZustand& z) : TPufferZugriff(z), nachMarke_(z.NachMarke), letztes_(z.LetztesByte) {}

  bool Byte(std::uint8_t c) {
    if (!nachMarke_) {
      if (c == kWiederholMarke) {
        nachMarke_ = true;
        return true;
      }
      letztes_ = c;
      ziel_[n_++] = c;
      return n_ < platz_ || Nachfassen();
    }
    nachMarke_ = false;
    if (c == 0) {
      ziel_[n_++] = kWiederholMarke;  // the last byte stays what it was
      return n_ < platz_ || Nachfassen();
    }
    const std::size_t mehr = c - 1u;
    if (mehr < platz_ - n_) {
      std::memset(ziel_ + n_, letztes_, mehr);
      n_ += mehr;
      return true;
    }
    z_.Uebernehmen(n_);
    z_.SchreibeWiederholt(letztes_, mehr);
    Oeffnen();
    return platz_ > 0;
  }

  bool Wort(std::uint64_t w, unsigned n) {
    if (!nachMarke_ && platz_ - n_ >= 8 && !puffer_detail::HatMarke(w, n)) {
      puffer_detail::Speichern64(ziel_ + n_, w);
      n_ += n;
      letztes_ = static_cast<std::uint8_t>(w >> (8 * (n - 1)));
      return n_ < platz_ || Nachfassen();
    }
    for (unsigned i = 0; i < n; ++i, w >>= 8)
      if (!Byte(static_cast<std::uint8_t>(w))) return false;
    return true;
  }
  // Seven readable bytes must follow the n.
  bool Bytes(const std::uint8_t* daten, std::size_t n) {
    for (; n > 8; daten += 8, n -= 8)
      if (!Wort(puffer_detail::Lesen64(daten), 8)) return false;
    return Wort(puffer_detail::Lesen64(daten), static_cast<unsigned>(n));
  }

  void Abschliessen() {
    ZugriffAbschliessen();
    z_.NachMarke = nachMarke_;
    z_.LetztesByte = letztes_;
  }

 private:
  bool nachMarke_;
  std::uint8_t letztes_;
};

}  // namespace deplox::arc
