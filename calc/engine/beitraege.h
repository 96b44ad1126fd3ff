#pragma once
// Social insurance contributions and child benefit.
#include <cstdint>

#include "calc/engine/jahresparameter.h"
#include "calc/engine/lohn_eingabe.h"

namespace salrix {

// A value of 1.0 or more is an annual amount in DM; a smaller one is a rate, applied to the
// wage up to the ceiling.
long double BeitragBerechnen(long double satzOderBetrag, long double jahreslohn, long double grenze);

struct TBeitraege {
  long double RV;  // annual
  long double AV;
  long double KV;
  long double PV;
  bool UeberBBG;  // the annual wage lies above the health ceiling
};

TBeitraege BeitraegeBerechnen(long double jahreslohn, const TLohnEingabe& eingabe, const TJahresParameter& parameter);

// Monthly child benefit; 0 unless the count is above 0 and the employer pays it out.
long double KindergeldBerechnen(long double kinder, std::int16_t jahr, bool durchArbeitgeber);

}  // namespace salrix
