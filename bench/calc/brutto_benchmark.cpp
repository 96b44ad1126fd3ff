// The gross for a wanted net: every net from 0 to 15000 DM in steps of 50 DM, in each tax class
// and both years, on one thread. Prints the time per answer, the longest answer in CPU time of
// the thread (a host that stops the thread meanwhile does not count), and the pay slips computed
// per answer, on average and at most.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>

#include "calc/engine/bruttosuche.h"

namespace {

using namespace salrix;

constexpr std::int64_t kBisPfennig = 1'500'000;
constexpr std::int64_t kSchrittPfennig = 5'000;
constexpr std::int64_t kNetze = kBisPfennig / kSchrittPfennig + 1;

double RechenzeitDesFadens() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BruttoSuchen(benchmark::State& state) {
  TLohnEingabe e;
  e.Steuerklasse = static_cast<std::uint8_t>(state.range(0));
  e.Jahr = static_cast<std::int16_t>(state.range(1));
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  double laengste = 0.0;
  double rechnungen = 0.0;
  long meiste = 0;
  for (auto _ : state) {
    for (std::int64_t netto = 0; netto <= kBisPfennig; netto += kSchrittPfennig) {
      const double beginn = RechenzeitDesFadens();
      const TBruttoSuche suche = BruttoSuchen(e, netto);
      laengste = std::max(laengste, RechenzeitDesFadens() - beginn);
      benchmark::DoNotOptimize(suche);
      rechnungen += static_cast<double>(suche.Rechnungen);
      meiste = std::max(meiste, suche.Rechnungen);
    }
  }
  const double antworten = static_cast<double>(kNetze) * static_cast<double>(state.iterations());
  state.counters["je_Antwort"] =
      benchmark::Counter(antworten, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["laengste"] = laengste;
  state.counters["Abrechnungen_je_Antwort"] = rechnungen / antworten;
  state.counters["Abrechnungen_hoechstens"] = static_cast<double>(meiste);
}
BENCHMARK(BM_BruttoSuchen)
    ->ArgNames({"Klasse", "Jahr"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {1996, 1997}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
