#pragma once
// The header of one archive member as the unit holds it: the 27 bytes after the method byte.
#include <array>
#include <cstdint>
#include <string>

#include "install/arc/arc_format.h"

namespace deplox {

struct TArcEintrag {
  std::array<char, arc::kNamenLaenge> Name{};  // DOS 8.3 name in code page 850, NUL-ended
  std::uint32_t Groesse = 0;                   // stored bytes after the header
  std::uint16_t Datum = 0;                     // DOS date, carried but not applied
  std::uint16_t Zeit = 0;                      // DOS time, likewise
  std::uint16_t Crc = 0;                       // CRC-16/ARC of the decoded bytes
  std::uint32_t Laenge = 0;                    // decoded length
};

// The name is the bytes before the first NUL; a field without a NUL gives all 13 bytes.
inline std::string NameText(const TArcEintrag& eintrag) {
  std::size_t n = 0;
  while (n < eintrag.Name.size() && eintrag.Name[n] != '\0') ++n;
  return std::string(eintrag.Name.data(), n);
}

// One member as the walk meets it: its header, the method the unit decodes it by
// (method 1 is read as 2) and the method byte as it stands in the archive.
struct TArcMitglied {
  TArcEintrag Eintrag;
  std::uint8_t Methode = 0;
  std::uint8_t MethodeImArchiv = 0;
  std::uint64_t Position = 0;  // file offset of the member's stored data
};

}  // namespace deplox
