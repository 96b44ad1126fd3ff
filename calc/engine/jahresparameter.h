#pragma once
// The statutory constants of the calculation years 1996 and 1997.
#include <array>
#include <cstdint>

namespace salrix {

struct TJahresParameter {
  long double RVSatz;                     // employee share of the pension insurance rate
  long double AVSatz;                     // employee share of the unemployment insurance rate
  long double BBGWest;                    // annual pension/unemployment ceiling, old federal states
  long double BBGOst;                     // the same, new federal states
  long double KVBBGAnteil;                // health and care ceiling as a fraction of the pension ceiling
  long double Kinderfreibetrag;           // annual child allowance for a count of 1.0
  std::array<long double, 4> Kindergeld;  // monthly: first, second, third, fourth and further
  long double Sonderausgabenpauschbetrag;
  long double Haushaltsfreibetrag;
  long double Arbeitnehmerpauschbetrag;
};

// 1997 gives the 1997 column, every other year the 1996 one (only 1996 and 1997 reach here).
const TJahresParameter& JahresParameterFuer(std::int16_t jahr);

}  // namespace salrix
