#pragma once
// What a caller may watch of an extraction. The unit itself displays nothing.
#include <string>

#include "install/arc/arc_eintrag.h"

namespace deplox {

class TArcBeobachter {
 public:
  virtual ~TArcBeobachter() = default;
  // Before a member is extracted, with its progress line ("unSquashing : README.TXT").
  virtual void MitgliedBeginnt(const TArcMitglied& /*mitglied*/, const std::string& /*fortschritt*/) {}
  // After its output file was closed.
  virtual void MitgliedBeendet(const TArcMitglied& /*mitglied*/, const std::string& /*zielpfad*/) {}
  // Every report of ArcFehler, in order.
  virtual void Gemeldet(const std::string& /*text*/) {}
};

}  // namespace deplox
