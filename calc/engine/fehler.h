#pragma once
// The calculator's exceptions. Their texts are cp1252 bytes, like every text of the engine.
#include <stdexcept>
#include <string>
#include <string_view>

namespace salrix {

// Every error the reading rules and the calculation raise: callers catch this one type.
class EAbrechnungsfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An integer outside 1..6 in the tax class field.
class ESteuerklasseUngueltig : public EAbrechnungsfehler {
 public:
  ESteuerklasseUngueltig() : EAbrechnungsfehler("Steuerklasse") {}
};

// A text that the integer reading does not accept.
class EKonvertierungsfehler : public EAbrechnungsfehler {
 public:
  explicit EKonvertierungsfehler(std::string_view text) : EAbrechnungsfehler(Meldung(text)) {}

 private:
  static std::string Meldung(std::string_view text) {
    std::string m;
    m.append("'").append(text).append("' ist kein g\xFCltiger Integerwert");
    return m;
  }
};

// An amount so large that the calculation leaves the 80-bit range.
class EGleitkommaUeberlauf : public EAbrechnungsfehler {
 public:
  EGleitkommaUeberlauf() : EAbrechnungsfehler("Gleitkomma\374berlauf") {}
};

}  // namespace salrix
