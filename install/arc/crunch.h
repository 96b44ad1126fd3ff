#pragma once
// Methods 5 to 7: LZW with fixed 12-bit codes that name positions in a hashed 4096-entry table.
#include <cstdint>
#include <memory>

#include "install/arc/bekannte_strings.h"

namespace deplox::arc {

class TArcZustand;

struct TCrunchEintrag {
  std::uint8_t InGebrauch;
  std::uint8_t Folger;       // last byte of the string
  std::uint16_t Naechster;   // entry placed after this one on a hash collision; 0: none
  std::uint16_t Vorgaenger;  // code of the string without its last byte; 0xFFFF: none
};
static_assert(sizeof(TCrunchEintrag) == 6);

struct TCrunchZustand {
  std::unique_ptr<TCrunchEintrag[]> Tabelle;  // 4096 entries
  std::unique_ptr<std::uint8_t[]> Stapel;     // 4096 bytes
  // The strings of entries whose whole chain is in use: only these never change.
  std::unique_ptr<TBekannteStringsSpeicher> Bekannt;
  std::uint16_t Stapelzeiger = 0;
  bool NeuerHash = false;
  std::uint16_t Halbbyte = 0xFFFF;  // pending low half of a code byte; 0xFFFF: none
  std::uint16_t AlterCode = 0;
  std::uint16_t Endbyte = 0;
  std::uint16_t FreiAnzahl = 0;
};

// A whole crunched member: method 5 writes plain, 6 and 7 through the run-length layer.
void CrunchEntpacken(TArcZustand& z, bool neuerHash, bool mitRle);

}  // namespace deplox::arc
