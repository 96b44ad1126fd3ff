// Decoded MB/s of the archive unit per method, on 8 MiB archives held in memory; the output
// is counted and dropped, so the figure is the unit's own work. Beside it the CRC-16 of one output
// buffer by each of its ways.
#include <benchmark/benchmark.h>

#include <cstring>
#include <limits>
#include <vector>

#include "bench/install/benchinhalt.h"
#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_format.h"
#include "install/arc/crc16.h"

namespace {

using deplox::TDateiNummer;

// Stands in for the disk: reads come from the archive in memory, writes are only counted. There is
// a single read position whatever number is passed, so it serves one file open for reading at a
// time.
class TZaehlDateisystem : public deplox::TArcDateisystem {
 public:
  // Keeps a reference, not a copy; the archive must outlive this object.
  explicit TZaehlDateisystem(const deplox::bench::TBytes& archiv) : archiv_(archiv) {}
  std::uint64_t Geschrieben = 0;

  bool NameBindbar(const std::string&) override { return true; }
  TDateiNummer Oeffnen(const std::string&) override {
    // Each pass of the benchmark opens the archive again on the same object, so reading has to
    // restart at the front.
    position_ = 0;
    return 1;
  }
  std::size_t Lesen(TDateiNummer, std::uint8_t* ziel, std::size_t anzahl) override {
    // Positionieren accepts positions past the end. Without this test the unsigned subtraction
    // below would wrap: size 100 and position 120 would give a huge count instead of 0.
    if (position_ >= archiv_.size()) return 0;
    const std::size_t n = std::min(anzahl, archiv_.size() - position_);
    std::memcpy(ziel, archiv_.data() + position_, n);
    position_ += n;
    return n;
  }
  void Positionieren(TDateiNummer, std::uint64_t position) override { position_ = position; }
  // No target ever counts as present, so earlier passes leave nothing behind for later ones.
  bool Vorhanden(const std::string&) override { return false; }
  TDateiNummer Anlegen(const std::string&) override { return 2; }
  std::size_t Schreiben(TDateiNummer, const std::uint8_t* daten, std::size_t anzahl) override {
    // Makes the decoded bytes count as used, so that the compiler cannot drop the work that
    // produced them.
    benchmark::DoNotOptimize(daten);
    Geschrieben += anzahl;
    return anzahl;
  }
  void Schliessen(TDateiNummer) override {}
  void Loeschen(const std::string&) override {}
  // The largest value there is, so that no comparison with the needed space can fail.
  std::int64_t FreierPlatz(int) override { return std::numeric_limits<std::int64_t>::max(); }

 private:
  const deplox::bench::TBytes& archiv_;
  std::uint64_t position_ = 0;
};

// Answers every question at once, so no pass waits for a user.
class TNieFragen : public deplox::TArcNachfrage {
 public:
  deplox::TArcAntwort Fragen(const deplox::TArcFrage&) override { return deplox::TArcAntwort::OK; }
};

void ArcEntpacken(benchmark::State& state) {
  const int methode = static_cast<int>(state.range(0));
  // Encoding happens here, before the loop, and is not part of the measured time.
  const deplox::bench::TBytes archiv = deplox::bench::BenchArchiv(methode);
  TZaehlDateisystem fs(archiv);
  TNieFragen frage;
  for (auto _ : state) {
    const deplox::TArcBericht bericht = deplox::ArcExtrahieren("A:\\BENCH.ARC", "C:\\", true, {fs, frage, nullptr});
    if (bericht.Fehler()) state.SkipWithError(bericht.Meldungen.front().c_str());
  }
  // Geschrieben is never reset and already holds the sum over all passes; multiplying by the
  // iterations, as Crc16Puffer must, would count them twice. The rate refers to decoded bytes, not
  // to the stored size.
  state.SetBytesProcessed(static_cast<std::int64_t>(fs.Geschrieben));
  state.counters["gespeichert_MiB"] = static_cast<double>(archiv.size()) / (1 << 20);
}

BENCHMARK(ArcEntpacken)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The CRC of one full output buffer by each way: 0 the tables, 1 and 2 the foldings.
void Crc16Puffer(benchmark::State& state) {
  const int weg = static_cast<int>(state.range(0));
  // The foldings need processor features that may be absent, so this must come before the first
  // call. Way 0 runs everywhere.
  if ((weg == 1 && !deplox::arc::Crc16FaltenMoeglich()) || (weg == 2 && !deplox::arc::Crc16Falten512Moeglich())) {
    state.SkipWithError("nicht auf diesem Prozessor");
    return;
  }
  std::vector<std::uint8_t> puffer(deplox::arc::kAusgabePuffer);
  // The product alone would repeat every 256 bytes; the quotient shifts the pattern by one every
  // 977 bytes. Byte 0 is 0, byte 256 is 0 again, byte 1024 is 1.
  for (std::size_t i = 0; i < puffer.size(); ++i) puffer[i] = static_cast<std::uint8_t>(i * 131 + i / 977);
  std::uint16_t crc = 0;
  for (auto _ : state) {
    // Each pass starts from the CRC of the last one, so no pass can be skipped or moved out of the
    // loop.
    crc = weg == 0   ? deplox::arc::Crc16Tabelle(puffer, crc)
          : weg == 1 ? deplox::arc::Crc16Falten(puffer, crc)
                     : deplox::arc::Crc16Falten512(puffer, crc);
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(puffer.size()));
}

BENCHMARK(Crc16Puffer)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
