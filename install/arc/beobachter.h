#pragma once
// What a caller may watch of an extraction. The unit itself displays nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "install/arc/arc_eintrag.h"

namespace deplox {

// One report of ArcFehler with what the unit knows around it, so that a caller can name the
// member and the reason where the unit's own text does not. Valid during the call only.
struct TArcMeldung {
  std::string_view Text;                   // as given to ArcFehler
  const TArcMitglied* Mitglied = nullptr;  // the member being handled, if any
  // "Zuwenig Speicher" and "Speichermedium ist voll": the bytes needed and the free space
  // (-1: the drive is invalid).
  std::uint64_t Benoetigt = 0;
  std::int64_t Frei = 0;
};

class TArcBeobachter {
 public:
  virtual ~TArcBeobachter() = default;
  // Before a member is extracted, with its progress line ("unSquashing : README.TXT").
  virtual void MitgliedBeginnt(const TArcMitglied& /*mitglied*/, const std::string& /*fortschritt*/) {}
  // After its output file was closed.
  virtual void MitgliedBeendet(const TArcMitglied& /*mitglied*/, const std::string& /*zielpfad*/) {}
  // Every report of ArcFehler, in order.
  virtual void Gemeldet(const TArcMeldung& /*meldung*/) {}
};

}  // namespace deplox
