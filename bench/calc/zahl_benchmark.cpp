// The shortest text of an amount: our own against std::to_chars, on the amounts of real pay slips.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "calc/cli/kuerzeste_zahl.h"
#include "calc/engine/lohn_ergebnis.h"
#include "calc/engine/lohnabrechnung.h"

namespace {

using namespace salrix;

// Every amount of 2000 pay slips between 800 and 15000 DM: whole marks, pfennigs and the
// full-precision results of the contributions alike.
const std::vector<long double>& Betraege() {
  // Built on the first call and kept for the whole run. Both benchmarks call this before their
  // timed loop, so the pay slips never count towards a figure, and both convert the same 28000
  // amounts (2000 slips of 14 each) in the same order.
  static const std::vector<long double> betraege = [] {
    std::vector<long double> b;
    TLohnEingabe e;
    e.KVWert = 13.5L;
    e.PVWert = 1.7L;
    e.Kirchensteuersatz = 8.0L;
    e.Kinder = 1.5L;
    for (int i = 0; i < 2000; ++i) {
      // Multiplying by i instead of adding up keeps rounding errors from piling up; the last slip,
      // i = 1999, has a gross of 14992.90.
      e.BruttoMonat = 800.0L + 7.1L * i;
      const TLohnErgebnis r = LohnabrechnungBerechnen(e);
      for (const long double w :
           {r.SVBrutto, r.SteuerBrutto, r.Lohnsteuer, r.Solidaritaetszuschlag, r.Kirchensteuer, r.Rentenversicherung,
            r.Arbeitslosenversicherung, r.Krankenversicherung, r.Pflegeversicherung, r.Kindergeld, r.Auszahlung,
            r.Vorsorgepauschale, r.JahresLohnsteuer, r.JahressteuerMitKinderfreibetraegen}) {
        b.push_back(w);
      }
    }
    return b;
  }();
  return betraege;
}

void BM_KuerzesteZahlEigene(benchmark::State& state) {
  const auto& betraege = Betraege();
  std::string text;
  std::size_t i = 0;
  for (auto _ : state) {
    // The conversion appends, so the text must be emptied first or it would grow with every pass.
    // The string is reused so that its memory need not be fetched anew each time.
    text.clear();
    // A refused amount makes the benchmark report an error instead of a time that covers no
    // finished conversion.
    if (!cli::KuerzesteZahlAnhaengen(text, betraege[i])) state.SkipWithError("amount outside the fast range");
    benchmark::DoNotOptimize(text.data());
    // Wraps by comparison, which spares a division in a loop this short; the loop below does the
    // same, so the cost is equal on both sides.
    if (++i == betraege.size()) i = 0;
  }
}
BENCHMARK(BM_KuerzesteZahlEigene);

void BM_KuerzesteZahlToChars(benchmark::State& state) {
  const auto& betraege = Betraege();
  char puffer[64];
  std::size_t i = 0;
  for (auto _ : state) {
    // Writes into a fixed buffer and appends no terminating zero; the end of the text is known
    // only from ergebnis.ptr.
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, betraege[i]);
    benchmark::DoNotOptimize(ergebnis.ptr);
    if (++i == betraege.size()) i = 0;
  }
}
BENCHMARK(BM_KuerzesteZahlToChars);

}  // namespace

BENCHMARK_MAIN();
