// A section with many keys, as a hostile install script may hold: listing its keys and reading
// a key it lacks must grow with the file, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ini/ini_datei.h"

namespace {

plattform::TIniDatei VieleSchluessel(std::size_t anzahl) {
  std::string text = "[options]\r\n";
  for (std::size_t i = 0; i < anzahl; ++i) text += "Schluessel" + std::to_string(i) + "=Wert\r\n";
  text += "[database]\r\nPath=DATEN\r\n";
  return plattform::TIniDatei::AusText("INSTALL.INI", std::move(text));
}

void SchluesselLesen(benchmark::State& state) {
  const plattform::TIniDatei ini = VieleSchluessel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ini.SchluesselLesen("options"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SchluesselLesen)->Arg(20000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FehlenderSchluessel(benchmark::State& state) {
  const plattform::TIniDatei ini = VieleSchluessel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ini.TextLesen("options", "Programdir", "C:\\APPKIT"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FehlenderSchluessel)->Arg(20000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
