#pragma once
// Wage tax, solidarity surcharge and church tax of a monthly gross wage.
#include <cstdint>

#include "calc/engine/jahresparameter.h"

namespace salrix {

// Annual pension provision lump sum, a multiple of 54. `gekuerzt`: the reduced table of civil
// servants; `faktor`: 2 in class 3, else 1.
long double VorsorgepauschaleBerechnen(bool gekuerzt, long double faktor, long double lohn);

struct TJahreslohnsteuer {
  long double Steuer;             // whole DM
  long double Vorsorgepauschale;  // the lump sum it used
};

// A `vorgegeben` lump sum of 0 means: compute it.
TJahreslohnsteuer JahreslohnsteuerBerechnen(long double lohn, long double freibetrag,
                                            std::uint8_t steuerklasse, bool gekuerzt,
                                            const TJahresParameter& parameter,
                                            long double vorgegeben);

struct TMonatssteuern {
  long double Lohnsteuer;
  long double Solidaritaetszuschlag;
  long double Kirchensteuer;
  long double JahresLohnsteuer;
  long double JahressteuerMitKinderfreibetraegen;
  long double Vorsorgepauschale;
};

// Raises ESteuerklasseUngueltig for a class outside 1..6.
TMonatssteuern MonatssteuernBerechnen(long double bruttoMonat, long double freibetragMonat,
                                      std::uint8_t steuerklasse, long double kinder,
                                      long double kirchensteuersatz, bool beamter, std::int16_t jahr);

// The church tax of the same wage for another rate (the table's 9 % column).
long double KirchensteuerFuerSatz(long double jahressteuerMitKinderfreibetraegen, long double satz);

}  // namespace salrix
