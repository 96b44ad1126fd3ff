#include "calc/cli/stapel_lauf.h"

#include <sched.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "calc/cli/csv_teiler.h"

namespace salrix::cli {
namespace {

constexpr std::size_t kSchreibBlock = std::size_t{1} << 20;

// The output as it is handed on: the rows gathered, given out once 1 MiB is reached after a row.
class TSammler {
 public:
  explicit TSammler(const std::function<void(std::string_view)>& schreiben) : schreiben_(schreiben) {}
  TAusgabepuffer& Puffer() { return puffer_; }
  void ZeileFertig() {
    if (puffer_.size() < kSchreibBlock) return;
    schreiben_(puffer_.Text());
    puffer_.clear();
  }
  void Ende() {
    schreiben_(puffer_.Text());
    puffer_.clear();
  }

 private:
  const std::function<void(std::string_view)>& schreiben_;
  TAusgabepuffer puffer_;
};

void FelderPruefen(const TCsvLeser& leser, std::size_t spalten) {
  if (leser.Felderzahl() == spalten) return;
  throw ECsvFehler("Zeile " + std::to_string(leser.Zeile()) + ": " + std::to_string(leser.Felderzahl()) +
                   " Felder statt " + std::to_string(spalten) + ".");
}

bool EinFaden(TCsvLeser& leser, const TStapelkopf& kopf, TSammler& sammler) {
  bool fehlerGehabt = false;
  TZeilenrechner rechner(kopf.Namen, kopf.Spalten);
  while (leser.Naechster()) {
    FelderPruefen(leser, kopf.Spalten.size());
    fehlerGehabt |= rechner.Rechnen(leser, sammler.Puffer());
    sammler.ZeileFertig();
  }
  return fehlerGehabt;
}

// A part of the input as the main thread cut it, and what a worker made of it. Its strings and
// vectors keep their room from use to use.
struct TBlock {
  TCsvTeil Teil;
  // The input could not be read after the part's records; thrown once they are written.
  std::exception_ptr Lesefehler;

  TAusgabepuffer Ausgabe;
  std::vector<std::size_t> Enden;  // where each row's line ends in Ausgabe
  bool FehlerGehabt = false;
  // Thrown by the row after the last in Enden, in reading or computing it.
  std::exception_ptr Rechenfehler;
  bool Fertig = false;  // under the workshop's lock
};

// The worker threads and their queue. Its destructor stops them and waits for them, also while
// an exception leaves the run.
class TWerkstatt {
 public:
  TWerkstatt(int faeden, const TStapelkopf& kopf) : spaltenzahl_(kopf.Spalten.size()) {
    // Each worker keeps its own texts and records; they are made here, on the main thread.
    for (int i = 0; i < faeden; ++i) rechner_.push_back(std::make_unique<TZeilenrechner>(kopf.Namen, kopf.Spalten));
    try {
      for (int i = 0; i < faeden; ++i) faeden_.emplace_back([this, i] { Arbeiten(*rechner_[static_cast<std::size_t>(i)]); });
    } catch (const std::system_error&) {
      // The system gives no more threads: the ones running do the work.
    }
  }
  ~TWerkstatt() {
    {
      const std::lock_guard<std::mutex> sperre(m_);
      aus_ = true;
    }
    arbeit_.notify_all();
    for (std::thread& f : faeden_) f.join();
  }
  TWerkstatt(const TWerkstatt&) = delete;
  TWerkstatt& operator=(const TWerkstatt&) = delete;

  std::size_t Faeden() const { return faeden_.size(); }

  void Abgeben(TBlock& block) {
    {
      const std::lock_guard<std::mutex> sperre(m_);
      block.Fertig = false;
      schlange_.push_back(&block);
    }
    arbeit_.notify_one();
  }

  void Abwarten(TBlock& block) {
    std::unique_lock<std::mutex> sperre(m_);
    fertig_.wait(sperre, [&] { return block.Fertig; });
  }

 private:
  void Arbeiten(TZeilenrechner& rechner) {
    for (;;) {
      TBlock* block = nullptr;
      {
        std::unique_lock<std::mutex> sperre(m_);
        arbeit_.wait(sperre, [this] { return aus_ || !schlange_.empty(); });
        if (aus_) return;
        block = schlange_.front();
        schlange_.pop_front();
      }
      Rechnen(rechner, *block);
      {
        const std::lock_guard<std::mutex> sperre(m_);
        block->Fertig = true;
      }
      fertig_.notify_all();
    }
  }

  // Reads the part's records as the one thread reads the file, and computes them.
  void Rechnen(TZeilenrechner& rechner, TBlock& b) {
    b.Ausgabe.clear();
    b.Enden.clear();
    b.FehlerGehabt = false;
    b.Rechenfehler = nullptr;
    try {
      TCsvLeser leser(b.Teil.Daten, b.Teil.ErsteZeile, b.Teil.Abgeschnitten);
      leser.FelderBegrenzen(spaltenzahl_);
      while (leser.Naechster()) {
        FelderPruefen(leser, spaltenzahl_);
        b.FehlerGehabt |= rechner.Rechnen(leser, b.Ausgabe);
        b.Enden.push_back(b.Ausgabe.size());
      }
    } catch (...) {
      b.Rechenfehler = std::current_exception();
    }
  }

  const std::size_t spaltenzahl_;
  std::vector<std::unique_ptr<TZeilenrechner>> rechner_;
  std::vector<std::thread> faeden_;
  std::mutex m_;
  std::condition_variable arbeit_;
  std::condition_variable fertig_;
  std::deque<TBlock*> schlange_;
  bool aus_ = false;
};

bool VieleFaeden(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& e, TSammler& sammler) {
  // Declared before the workshop, so that they outlive its threads.
  std::vector<std::unique_ptr<TBlock>> bloecke;
  std::vector<TBlock*> frei;
  std::deque<TBlock*> reihe;  // given to the workers, in the input's order
  TWerkstatt werkstatt(e.Faeden, kopf);
  if (werkstatt.Faeden() == 0) return EinFaden(leser, kopf, sammler);
  // Enough that the workers find the next block while the main thread reads and writes.
  const std::size_t hoechstens = 2 * werkstatt.Faeden() + 2;

  bool fehlerGehabt = false;
  const auto schreiben = [&](TBlock& b) {
    werkstatt.Abwarten(b);
    const std::string_view ausgabe = b.Ausgabe.Text();
    std::size_t anfang = 0;
    for (const std::size_t ende : b.Enden) {
      sammler.Puffer().append(ausgabe.substr(anfang, ende - anfang));
      sammler.ZeileFertig();
      anfang = ende;
    }
    fehlerGehabt |= b.FehlerGehabt;
    if (b.Rechenfehler) std::rethrow_exception(b.Rechenfehler);
    if (b.Lesefehler) std::rethrow_exception(b.Lesefehler);
  };

  // The main thread only cuts the input into parts; the workers read their fields.
  TCsvTeiler teiler(leser.Datei(), leser.Rest(), leser.NaechsteZeile());
  for (bool ende = false; !ende;) {
    TBlock* b = nullptr;
    if (!frei.empty()) {
      b = frei.back();
      frei.pop_back();
    } else if (bloecke.size() < hoechstens) {
      bloecke.push_back(std::make_unique<TBlock>());
      b = bloecke.back().get();
    } else {
      b = reihe.front();
      reihe.pop_front();
      schreiben(*b);
    }
    b->Lesefehler = nullptr;
    try {
      if (!teiler.Naechster(b->Teil, e.BytesProBlock, e.ZeilenProBlock)) {
        frei.push_back(b);
        break;
      }
    } catch (...) {
      b->Teil.Daten.clear();
      b->Lesefehler = std::current_exception();
      ende = true;
    }
    reihe.push_back(b);
    werkstatt.Abgeben(*b);
  }
  while (!reihe.empty()) {
    TBlock* b = reihe.front();
    reihe.pop_front();
    schreiben(*b);
  }
  return fehlerGehabt;
}

}  // namespace

TStapelkopf StapelkopfLesen(TCsvLeser& leser) {
  // More columns than there are names is a duplicate or an unknown one, which KopfLesen names.
  leser.FelderBegrenzen(kSpaltenzahl + 1);
  TStapelkopf kopf;
  if (!leser.Naechster(kopf.Namen)) throw ECsvFehler("Die Eingabedatei ist leer: Es fehlt die Kopfzeile.");
  kopf.Spalten = KopfLesen(kopf.Namen);
  leser.FelderBegrenzen(kopf.Spalten.size());
  return kopf;
}

bool StapelRechnen(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& einstellungen,
                   const std::function<void(std::string_view)>& schreiben) {
  TSammler sammler(schreiben);
  sammler.Puffer().append(AusgabekopfBilden(kopf.Namen));
  const bool fehlerGehabt = einstellungen.Faeden <= 1 ? EinFaden(leser, kopf, sammler)
                                                      : VieleFaeden(leser, kopf, einstellungen, sammler);
  sammler.Ende();
  return fehlerGehabt;
}

int VerfuegbareKerne() {
  cpu_set_t kerne;
  CPU_ZERO(&kerne);
  if (sched_getaffinity(0, sizeof kerne, &kerne) == 0) return std::max(1, CPU_COUNT(&kerne));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace salrix::cli
