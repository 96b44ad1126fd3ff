// Input MB/s of the archive writer's encoders on the benchmark's contents (text, binary with
// zero runs, skewed bytes, random bytes; 8 MiB in all), one encoder at a time and the whole
// writer with its method choice. LZW runs in the caller's thread (`arbeiter` 0) and with the
// worker threads.
#include <benchmark/benchmark.h>

#include "bench/install/benchinhalt.h"
#include "install/arc/arc_schreiben.h"
#include "install/arc/lzw_bloecke.h"
#include "install/arc/rle_kodierer.h"
#include "install/arc/squeeze_kodierer.h"
#include "tests/install/arc/speicher_ports.h"

namespace {

using deplox::arc::TKodierPuffer;

// Built on first use and shared by all benchmarks here, so each encoder gets the same bytes.
const std::vector<deplox::test::TInhalt>& Inhalte() {
  static const std::vector<deplox::test::TInhalt> inhalte = deplox::bench::BenchInhalte();
  return inhalte;
}

// The input bytes of one round: 4 + 2 + 1 + 1 MiB = 8388608. Multiplied by the iterations it gives
// the MB/s of input, whatever size comes out.
std::int64_t Eingabe() {
  std::int64_t n = 0;
  for (const auto& i : Inhalte()) n += static_cast<std::int64_t>(i.Daten.size());
  return n;
}

void Rle(benchmark::State& state) {
  deplox::arc::TRleKodierer rle;
  TKodierPuffer aus;
  for (auto _ : state) {
    for (const auto& i : Inhalte()) {
      // Encoder and buffer serve all contents in turn, so the buffer is emptied before each and
      // Abschliessen ends each before the next begins.
      aus.Leeren();
      rle.Kodieren(i.Daten.data(), i.Daten.size(), aus);
      rle.Abschliessen(aus);
      benchmark::DoNotOptimize(aus.Daten());
    }
  }
  state.SetBytesProcessed(state.iterations() * Eingabe());
}
BENCHMARK(Rle)->Unit(benchmark::kMillisecond);

void Squeeze(benchmark::State& state) {
  TKodierPuffer aus;
  for (auto _ : state) {
    for (const auto& i : Inhalte()) {
      // Needs two passes over the content: the first counts the bytes, the second encodes them
      // with the code built from the counts. Both have to see the same bytes, or one could turn up
      // that the code was not built for. The counts are made anew for each content, and all of it
      // is part of the figure.
      deplox::arc::THuffmanHaeufigkeiten h;
      h.Zaehlen(i.Daten.data(), i.Daten.size());
      const deplox::arc::THuffmanCode code = deplox::arc::HuffmanCodeBauen(h.Bytes());
      deplox::arc::TSqueezeKodierer squeeze(code);
      aus.Leeren();
      // The tree goes out before the data, since the coded bits cannot be read without it.
      squeeze.BaumSchreiben(aus);
      squeeze.Kodieren(i.Daten.data(), i.Daten.size(), aus);
      squeeze.Abschliessen(aus);
      benchmark::DoNotOptimize(aus.Daten());
    }
  }
  state.SetBytesProcessed(state.iterations() * Eingabe());
}
BENCHMARK(Squeeze)->Unit(benchmark::kMillisecond);

// range(0): the widest code (12 or 13); range(1): worker threads.
void Lzw(benchmark::State& state) {
  // Built once before the loop and used for every content, so its construction is not timed.
  deplox::arc::TLzwBloecke lzw(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1)));
  TKodierPuffer aus;
  std::size_t gespeichert = 0;
  for (auto _ : state) {
    // Reset in each round so that the counter shows the size of one round, not a sum over all of
    // them.
    gespeichert = 0;
    for (const auto& i : Inhalte()) {
      aus.Leeren();
      lzw.Kodieren(i.Daten.data(), i.Daten.size(), aus);
      lzw.Abschliessen(aus);
      gespeichert += aus.Groesse();
    }
  }
  state.SetBytesProcessed(state.iterations() * Eingabe());
  state.counters["gespeichert_MiB"] = static_cast<double>(gespeichert) / (1 << 20);
}
// Real time, because by default the library goes by the CPU time of the calling thread and would
// miss the work done in the other threads.
BENCHMARK(Lzw)
    ->Args({12, 0})
    ->Args({13, 0})
    ->Args({12, static_cast<std::int64_t>(deplox::arc::LzwArbeiterzahl())})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole writer: every candidate measured, the winner written.
void ArcSchreiben(benchmark::State& state) {
  deplox::TArcSchreibwahl wahl;
  // Argument 0 runs the writer without Squash, 1 with it.
  wahl.Squash = state.range(0) != 0;
  std::size_t gespeichert = 0;
  for (auto _ : state) {
    // Sources and output are made anew in each round, so no read position or earlier output
    // carries over. dateien points into quellen, which therefore has to outlive the call.
    std::vector<std::unique_ptr<deplox::test::TSpeicherQuelle>> quellen;
    std::vector<deplox::TArcNeueDatei> dateien;
    for (const auto& i : Inhalte()) {
      quellen.push_back(std::make_unique<deplox::test::TSpeicherQuelle>(i.Daten));
      dateien.push_back({i.Name, 0, 0, quellen.back().get()});
    }
    deplox::test::TSpeicherAusgabe aus;
    // The namespace has to be named here: the plain name would mean this benchmark function.
    deplox::ArcSchreiben(dateien, aus, wahl);
    gespeichert = aus.Daten.size();
  }
  state.SetBytesProcessed(state.iterations() * Eingabe());
  state.counters["archiv_MiB"] = static_cast<double>(gespeichert) / (1 << 20);
}
BENCHMARK(ArcSchreiben)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
