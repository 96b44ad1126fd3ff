#pragma once
// The inputs of one pay calculation, as the window's fields give them.
#include <cstdint>
#include <string>

namespace salrix {

struct TLohnEingabe {
  std::uint8_t Steuerklasse = 1;       // 1 to 6
  long double Kinder = 0.0L;           // child allowances, a multiple of 0.5
  long double FreibetragMonat = 0.0L;  // monthly tax-free amount
  long double BruttoMonat = 0.0L;      // monthly gross
  long double KVWert = 0.0L;           // health: rate in percent, or monthly premium in DM
  bool KVProzent = true;
  long double PVWert = 0.0L;  // care: rate in percent, or monthly premium in DM
  bool PVProzent = true;
  long double Kirchensteuersatz = 0.0L;  // 0, 8 or 9
  std::int16_t Jahr = 1997;              // 1996 or 1997
  bool Beamter = false;
  bool NeueBundeslaender = false;
  bool KindergeldDurchArbeitgeber = true;
  std::string Empfaenger;  // cp1252, at most 255 characters; caption only
  std::string Monat;       // cp1252, at most 255 characters; caption only
};

}  // namespace salrix
