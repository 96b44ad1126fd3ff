#pragma once
// The growing byte buffer the encoders write into. Room is asked for before it is filled, so
// the encoders' loops write through a plain pointer; nothing is set to zero first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace deplox::arc {

class TKodierPuffer {
 public:
  // Room for `n` more bytes at the end; `Dazu` then counts what was written there.
  std::uint8_t* Platz(std::size_t n) {
    if (kapazitaet_ - groesse_ < n) Wachsen(groesse_ + n);
    return daten_.get() + groesse_;
  }
  void Dazu(std::size_t n) { groesse_ += n; }
  void Anhaengen(const std::uint8_t* daten, std::size_t n) {
    if (n == 0) return;
    std::memcpy(Platz(n), daten, n);
    groesse_ += n;
  }
  void Anhaengen(std::uint8_t b) {
    *Platz(1) = b;
    ++groesse_;
  }

  const std::uint8_t* Daten() const { return daten_.get(); }
  std::uint8_t* Daten() { return daten_.get(); }
  std::size_t Groesse() const { return groesse_; }
  void Leeren() { groesse_ = 0; }

 private:
  void Wachsen(std::size_t mindestens) {
    std::size_t neu = kapazitaet_ < 4096 ? 4096 : kapazitaet_ * 2;
    while (neu < mindestens) neu *= 2;
    auto daten = std::make_unique_for_overwrite<std::uint8_t[]>(neu);
    if (groesse_ > 0) std::memcpy(daten.get(), daten_.get(), groesse_);
    daten_ = std::move(daten);
    kapazitaet_ = neu;
  }

  std::unique_ptr<std::uint8_t[]> daten_;
  std::size_t groesse_ = 0;
  std::size_t kapazitaet_ = 0;
};

}  // namespace deplox::arc
