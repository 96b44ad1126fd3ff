/*
 * Keeps one constant parameter set per calculation year and hands out a reference to it, which
 * stays valid for the whole run.
 */
#include "calc/engine/jahresparameter.h"

namespace salrix {
namespace {

// Rates are fractions, not percentages, and must stay below 1.0: BeitragBerechnen returns anything
// from 1.0 up unchanged as an annual amount.
constexpr TJahresParameter k1996 = {
    .RVSatz = 0.096L,
    .AVSatz = 0.0325L,
    .BBGWest = 96000.0L,
    .BBGOst = 81600.0L,
    .KVBBGAnteil = 0.75L,
    .Kinderfreibetrag = 6264.0L,
    .Kindergeld = {200.0L, 200.0L, 300.0L, 350.0L},
    .Sonderausgabenpauschbetrag = 108.0L,
    .Haushaltsfreibetrag = 5616.0L,
    .Arbeitnehmerpauschbetrag = 2000.0L,
};

constexpr TJahresParameter k1997 = {
    .RVSatz = 0.1015L,
    .AVSatz = 0.0325L,
    .BBGWest = 98400.0L,
    .BBGOst = 85200.0L,
    .KVBBGAnteil = 0.75L,
    .Kinderfreibetrag = 6912.0L,
    .Kindergeld = {220.0L, 220.0L, 300.0L, 350.0L},
    .Sonderausgabenpauschbetrag = 108.0L,
    .Haushaltsfreibetrag = 5616.0L,
    .Arbeitnehmerpauschbetrag = 2000.0L,
};

}  // namespace

const TJahresParameter& JahresParameterFuer(std::int16_t jahr) { return jahr == 1997 ? k1997 : k1996; }

}  // namespace salrix
