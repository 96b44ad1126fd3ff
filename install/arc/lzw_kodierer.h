#pragma once
// The encoder of methods 8 and 9: LZW with codes from 9 up to 12 or 13 bits, packed in
// groups of as many bytes as the width, and a clear code when the full table stops paying.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "install/arc/kodier_puffer.h"

namespace deplox::arc {

class TLzwKodierer {
 public:
  // `maxBreite` 12 (method 8) or 13 (method 9). The tables are taken once and kept for
  // every member.
  explicit TLzwKodierer(unsigned maxBreite);

  // A new member: empty table, 9-bit codes.
  void Beginnen();
  void Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus);
  // The last code and the last bits; nothing is written for an empty member.
  void Abschliessen(TKodierPuffer& aus);

 private:
  void Code(unsigned code, TKodierPuffer& aus);
  void GruppeAuffuellen(TKodierPuffer& aus);
  void TabelleLeeren();
  void Neu(unsigned praefix, std::uint8_t byte, std::uint64_t eingabe, TKodierPuffer& aus);
  bool LoeschenLohnt(std::uint64_t eingabe);

  const unsigned maxBreite_;
  const unsigned grenze_;
  // kind_[code << 8 | byte]: the code of that string extended by the byte, 0 for none.
  std::unique_ptr<std::uint16_t[]> kind_;
  // The slot of kind_ each code was entered in, so that a clear empties only those.
  std::unique_ptr<std::uint32_t[]> platz_;

  int w_ = -1;  // the code of the string matched so far, -1 before the first byte
  unsigned frei_ = 0;
  unsigned breite_ = 0;
  unsigned hoechster_ = 0;
  unsigned inGruppe_ = 0;  // codes in the current group, 0 to 7
  std::uint64_t bitpuffer_ = 0;
  unsigned bits_ = 0;

  // For the clear code: input and output counted since the member began, and the ratio at
  // the last check.
  std::uint64_t eingabe_ = 0;
  std::uint64_t ausgabe_ = 0;  // whole bytes written
  std::uint64_t naechstePruefung_ = 0;
  std::uint64_t verhaeltnis_ = 0;
};

}  // namespace deplox::arc
