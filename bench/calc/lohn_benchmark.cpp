// One pay slip, one complete wage tax table, and the decimal text on its own.
#include <benchmark/benchmark.h>

#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/zahlen.h"
#include "calc/reports/lohnsteuertabelle.h"

namespace {

using namespace salrix;

// Only the gross changes between passes; the other inputs are set once, so the loop times the
// computation and not the filling of the input.
void BM_Lohnabrechnung(benchmark::State& state) {
  TLohnEingabe e;
  e.BruttoMonat = 4500.0L;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  e.Kirchensteuersatz = 8.0L;
  e.Kinder = 1.5L;
  long double brutto = 4500.0L;
  for (auto _ : state) {
    e.BruttoMonat = brutto;
    benchmark::DoNotOptimize(LohnabrechnungBerechnen(e));
    brutto += 0.37L;  // walk through the zones rather than repeat one slip
    // From 4500 the 28379th step of 0.37 is the first to pass 15000; from then on each round
    // starts again at 800.
    if (brutto > 15000.0L) brutto = 800.0L;
  }
}
BENCHMARK(BM_Lohnabrechnung);

// Times the reading of the texts together with the slip. Fields not set here keep the defaults of
// TEingabeTexte, and start is handed to each pass as the last one left it.
void BM_EingabeLesenUndAbrechnen(benchmark::State& state) {
  TEingabeTexte t;
  t.Kinder = "1,5";
  t.Kirchensteuersatz = "8";
  std::string start;
  for (auto _ : state) benchmark::DoNotOptimize(LohnabrechnungBerechnen(EingabeLesen(t, start)));
}
BENCHMARK(BM_EingabeLesenUndAbrechnen);

void BM_Lohnsteuertabelle(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LohnsteuertabelleZeilen("4500", false, 1997));
  // The rate counter divides by the elapsed time, so 1230 cells per table times the tables built
  // gives cells per second.
  state.counters["Zellen"] =
      benchmark::Counter(1230.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lohnsteuertabelle)->Unit(benchmark::kMicrosecond);

// The amount grows with each pass so that the cut cannot be computed once and reused; after a
// million passes it stands near 13868.08.
void BM_AbschneidenStellen(benchmark::State& state) {
  long double wert = 868.0833333333333L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AbschneidenStellen(wert, 2));
    wert += 0.013L;
  }
}
BENCHMARK(BM_AbschneidenStellen);

// Same start, step and number of places as the benchmark above, so the two figures can be compared
// directly.
void BM_AbschneidenStellenGenau(benchmark::State& state) {
  long double wert = 868.0833333333333L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(detail::AbschneidenStellenGenau(wert, 2));
    wert += 0.013L;
  }
}
BENCHMARK(BM_AbschneidenStellenGenau);

}  // namespace

BENCHMARK_MAIN();
