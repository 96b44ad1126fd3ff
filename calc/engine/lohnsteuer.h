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
TJahreslohnsteuer JahreslohnsteuerBerechnen(long double lohn, long double freibetrag, std::uint8_t steuerklasse,
                                            bool gekuerzt, const TJahresParameter& parameter, long double vorgegeben);

struct TMonatssteuern {
  long double Lohnsteuer;
  long double Solidaritaetszuschlag;
  long double Kirchensteuer;
  long double JahresLohnsteuer;
  long double JahressteuerMitKinderfreibetraegen;
  long double Vorsorgepauschale;
};

// Raises ESteuerklasseUngueltig for a class outside 1..6.
TMonatssteuern MonatssteuernBerechnen(long double bruttoMonat, long double freibetragMonat, std::uint8_t steuerklasse,
                                      long double kinder, long double kirchensteuersatz, bool beamter,
                                      std::int16_t jahr);

// The monthly taxes of the annual ones: the wage tax of JahresLohnsteuer, the surcharge and the
// church tax of JahressteuerMitKinderfreibetraegen, each cut to the pfennig. The church tax for
// another rate is the table's 9 % column.
long double LohnsteuerImMonat(long double jahresLohnsteuer);
long double SolidaritaetszuschlagImMonat(long double jahressteuerMitKinderfreibetraegen, std::uint8_t steuerklasse);
long double KirchensteuerFuerSatz(long double jahressteuerMitKinderfreibetraegen, long double satz);

namespace detail {
// The same step by step through the decimal text of each quotient, as the rule writes them; the
// functions above take whole annual taxes in integers instead, and the tests compare both.
[[gnu::noinline]] long double LohnsteuerImMonatSchrittweise(long double jahresLohnsteuer);
[[gnu::noinline]] long double SolidaritaetszuschlagImMonatSchrittweise(long double jahressteuerMitKinderfreibetraegen,
                                                                       std::uint8_t steuerklasse);
[[gnu::noinline]] long double KirchensteuerFuerSatzSchrittweise(long double jahressteuerMitKinderfreibetraegen,
                                                                long double satz);
}  // namespace detail

}  // namespace salrix
