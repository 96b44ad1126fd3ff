#pragma once
// SHA-256 (FIPS 180-4): the checksum that tells whether a file is still the one that was
// written. Blocks go through the processor's SHA instructions where it has them, else through
// the plain rounds; both give the same value, which a test holds them to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plattform {

using TSha256Wert = std::array<std::uint8_t, 32>;

class TSha256 {
 public:
  TSha256();
  void Hinzufuegen(const void* daten, std::size_t anzahl);
  void Hinzufuegen(std::string_view daten) { Hinzufuegen(daten.data(), daten.size()); }
  // The value of everything added; the object then starts anew.
  TSha256Wert Ergebnis();

 private:
  std::array<std::uint32_t, 8> zustand_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t fuellung_ = 0;
  std::uint64_t laenge_ = 0;
};

TSha256Wert Sha256(std::string_view daten);
// 64 lower-case hexadecimal digits.
std::string Sha256Text(const TSha256Wert& wert);
// The value of 64 hexadecimal digits (either case); nothing for any other text.
std::optional<TSha256Wert> Sha256AusText(std::string_view text);

namespace sha256_detail {
// `bloecke` blocks of 64 bytes into the state: the plain rounds, the reference of the fast way.
void BloeckeEinfach(std::uint32_t* zustand, const std::uint8_t* daten, std::size_t bloecke);
// Through the SHA instructions; only where ShaBefehle() holds.
void BloeckeShaBefehle(std::uint32_t* zustand, const std::uint8_t* daten, std::size_t bloecke);
bool ShaBefehle();
}  // namespace sha256_detail

}  // namespace plattform
