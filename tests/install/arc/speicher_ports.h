#pragma once
// The archive writer's ports in memory: a file as a byte vector (which a test can change
// between its two readings) and the archive as a byte vector.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "install/arc/schreib_ports.h"

namespace deplox::test {

class TSpeicherQuelle : public TArcQuelle {
 public:
  explicit TSpeicherQuelle(std::vector<std::uint8_t> daten) : Daten(std::move(daten)) {}
  std::vector<std::uint8_t> Daten;
  std::function<void(TSpeicherQuelle&)> BeimZurueckspulen;  // to change the file in between
  int Lesungen = 1;

  std::size_t Lesen(std::uint8_t* ziel, std::size_t anzahl) override {
    const std::size_t n = std::min(anzahl, Daten.size() - position_);
    if (n > 0) std::memcpy(ziel, Daten.data() + position_, n);
    position_ += n;
    return n;
  }
  void VonVorn() override {
    position_ = 0;
    ++Lesungen;
    if (BeimZurueckspulen) BeimZurueckspulen(*this);
  }

 private:
  std::size_t position_ = 0;
};

class TSpeicherAusgabe : public TArcAusgabe {
 public:
  std::vector<std::uint8_t> Daten;
  void Schreiben(const std::uint8_t* daten, std::size_t anzahl) override {
    Daten.insert(Daten.end(), daten, daten + anzahl);
  }
};

}  // namespace deplox::test
