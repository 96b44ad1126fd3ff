#pragma once
// The calculator's exceptions. Their texts are cp1252 bytes, like every text of the engine.
#include <stdexcept>
#include <string>
#include <string_view>

namespace salrix {

// An integer outside 1..6 in the tax class field.
class ESteuerklasseUngueltig : public std::runtime_error {
 public:
  ESteuerklasseUngueltig() : std::runtime_error("Steuerklasse") {}
};

// A text that the integer reading does not accept.
class EKonvertierungsfehler : public std::runtime_error {
 public:
  explicit EKonvertierungsfehler(std::string_view text) : std::runtime_error(Meldung(text)) {}

 private:
  static std::string Meldung(std::string_view text) {
    std::string m;
    m.append("'").append(text).append("' ist kein g\xFCltiger Integerwert");
    return m;
  }
};

// An amount so large that the calculation leaves the 80-bit range.
class EGleitkommaUeberlauf : public std::runtime_error {
 public:
  EGleitkommaUeberlauf() : std::runtime_error("Gleitkomma\xFC" "berlauf") {}
};

}  // namespace salrix
