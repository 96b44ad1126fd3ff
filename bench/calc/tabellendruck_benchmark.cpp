// The table printout without the printer's own work: building the 249 lines, laying them out in
// pages, and the whole job on the recording printer (every text, rule and page call).
#include <benchmark/benchmark.h>

#include "calc/reports/lohnsteuertabelle.h"
#include "calc/reports/tabellendruck.h"
#include "tests/platform/attrappen/druckaufzeichnung.h"

namespace {

using namespace salrix;

// A landscape A4 page at 1200 units to the inch, Courier New 6 points.
constexpr int kSeitenhoehe = 9317;
constexpr int kZeilenhoehe = 136;

void BM_Seitenaufteilung(benchmark::State& state) {
  const std::vector<std::string> zeilen = LohnsteuertabelleZeilen("4500", false, 1997);
  for (auto _ : state) benchmark::DoNotOptimize(TabellenseitenBilden(zeilen, kSeitenhoehe, kZeilenhoehe, 0));
}
BENCHMARK(BM_Seitenaufteilung)->Unit(benchmark::kMicrosecond);

void BM_TabelleBildenUndAufteilen(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<std::string> zeilen = LohnsteuertabelleZeilen("4500", false, 1997);
    benchmark::DoNotOptimize(TabellenseitenBilden(zeilen, kSeitenhoehe, kZeilenhoehe, 0));
  }
}
BENCHMARK(BM_TabelleBildenUndAufteilen)->Unit(benchmark::kMicrosecond);

void BM_TabelleDruckenAufgezeichnet(benchmark::State& state) {
  for (auto _ : state) {
    testhilfe::TDruckaufzeichnung drucker;
    drucker.Hoehe = kSeitenhoehe;
    drucker.Hoehenmass = [](const plattform::TSchrift&) { return 113; };
    TPrintSet druckrichtung(drucker);
    const std::vector<std::string> zeilen = LohnsteuertabelleZeilen("4500", false, 1997);
    TabelleDrucken(drucker, druckrichtung, zeilen, "SALARIX Monatliche Lohnsteuertabelle 1997", "SALARIX V. 1.04",
                   "SALARIX V. 1.04 Lohnsteuertabelle 1997", {"Courier New", 6}, true, 0);
    benchmark::DoNotOptimize(drucker.Aufrufe().size());
  }
}
BENCHMARK(BM_TabelleDruckenAufgezeichnet)->Unit(benchmark::kMicrosecond);

}  // namespace
