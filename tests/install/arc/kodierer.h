#pragma once
// Test encoders for every ARC method, written from the decoders' description, and a builder
// for archives made byte by byte. Their output is checked against Debian's arc in the tests.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace deplox::test {

using TBytes = std::vector<std::uint8_t>;

TBytes RleKodieren(const TBytes& daten);
TBytes HuffmanKodieren(const TBytes& daten);
TBytes CrunchKodieren(const TBytes& daten, bool neuerHash);
// Codes from 9 up to `maxBreite` bits in groups; with `loeschenNach` > 0 a clear code follows
// every that many codes.
TBytes LzwKodieren(const TBytes& daten, int maxBreite, std::size_t loeschenNach = 0);

struct TTestMitglied {
  std::uint8_t Methode = 2;
  std::string Name;  // up to 13 bytes; 13 leave no NUL
  TBytes Gespeichert;
  std::uint32_t Laenge = 0;
  std::uint16_t Crc = 0;
  std::uint16_t Datum = 0;
  std::uint16_t Zeit = 0;
  std::optional<std::uint32_t> Groesse;  // the stored size written in the header if not the real one
};

// A member of `methode` holding `original`, encoded as that method stores it.
TTestMitglied Kodiert(std::uint8_t methode, const std::string& name, const TBytes& original);

// The members one after the other, then the end mark 0x1A 0x00 unless told otherwise.
TBytes Archiv(const std::vector<TTestMitglied>& mitglieder, bool mitEnde = true);

TBytes Bytes(const std::string& text);

}  // namespace deplox::test
