#pragma once
// The run-length layer of methods 3, 4, 6, 7 and 8: 0x90 n repeats the last plain byte so
// that it stands n times in all; 0x90 0 is a literal 0x90.
#include <cstdint>
#include <cstring>

#include "install/arc/arc_zustand.h"

namespace deplox::arc {

inline void SchreibeRle(TArcZustand& z, std::uint8_t c) {
  if (!z.NachMarke) {
    if (c == kWiederholMarke) {
      z.NachMarke = true;
      return;
    }
    z.LetztesByte = c;
    z.SchreibeByte(c);
    return;
  }
  z.NachMarke = false;
  if (c == 0) {
    z.SchreibeByte(kWiederholMarke);  // the last byte stays what it was
    return;
  }
  z.SchreibeWiederholt(z.LetztesByte, c - 1u);
}

// SchreibeRle straight into the output buffer, with the layer's state and the fill held
// locally so that a decoder's loop keeps them in registers. `Byte` is false once the member's
// `Laenge` is written. Nothing else may write until `Abschliessen`.
class TRleFenster {
 public:
  explicit TRleFenster(TArcZustand& z) : z_(z), nachMarke_(z.NachMarke), letztes_(z.LetztesByte) { Oeffnen(); }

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

  void Abschliessen() {
    z_.Uebernehmen(n_);
    n_ = 0;
    z_.NachMarke = nachMarke_;
    z_.LetztesByte = letztes_;
  }

 private:
  void Oeffnen() {
    const TArcZustand::TFenster f = z_.AusgabeFenster();
    ziel_ = f.Ziel;
    platz_ = f.Platz;
    n_ = 0;
  }
  // The window is used up: the output buffer is written out, or the member is complete.
  bool Nachfassen() {
    z_.Uebernehmen(n_);
    Oeffnen();
    return platz_ > 0;
  }

  TArcZustand& z_;
  std::uint8_t* ziel_ = nullptr;
  std::size_t platz_ = 0;
  std::size_t n_ = 0;
  bool nachMarke_;
  std::uint8_t letztes_;
};

namespace rle_detail {

// SchreibeRle over `anzahl` bytes, the k-th being `byte(k)`, with the layer's state held
// locally; stops early once the member's `Laenge` is written. The number of bytes taken.
template <typename TByte>
inline std::size_t Block(TArcZustand& z, std::size_t anzahl, TByte byte) {
  bool nachMarke = z.NachMarke;
  std::uint8_t letztes = z.LetztesByte;
  std::size_t i = 0;
  for (; i < anzahl && !z.Voll(); ++i) {
    const std::uint8_t c = byte(i);
    if (!nachMarke) {
      if (c == kWiederholMarke) {
        nachMarke = true;
      } else {
        letztes = c;
        z.SchreibeByte(c);
      }
      continue;
    }
    nachMarke = false;
    if (c == 0)
      z.SchreibeByte(kWiederholMarke);
    else
      z.SchreibeWiederholt(letztes, c - 1u);
  }
  z.NachMarke = nachMarke;
  z.LetztesByte = letztes;
  return i;
}

}  // namespace rle_detail

inline std::size_t SchreibeRleBlock(TArcZustand& z, const std::uint8_t* daten, std::size_t anzahl) {
  return rle_detail::Block(z, anzahl, [daten](std::size_t i) { return daten[i]; });
}

// A decoder's stack from the top down, that is the string in its right order.
inline void SchreibeRleStapel(TArcZustand& z, const std::uint8_t* stapel, std::size_t anzahl) {
  rle_detail::Block(z, anzahl, [stapel, anzahl](std::size_t i) { return stapel[anzahl - 1 - i]; });
}

}  // namespace deplox::arc
