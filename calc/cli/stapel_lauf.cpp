#include "calc/cli/stapel_lauf.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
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
  // The rows of `zeilen`, whose lines end at `enden`, as ZeileFertig after each would give them
  // out, copied in runs of rows: a piece that is all of one block goes out without a copy.
  void Zeilen(std::string_view zeilen, const std::vector<std::size_t>& enden) {
    std::size_t anfang = 0;
    auto von = enden.begin();
    while (von != enden.end()) {
      const std::size_t fehlt = kSchreibBlock - std::min(puffer_.size(), kSchreibBlock);
      const auto bis = std::lower_bound(von, enden.end(), anfang + fehlt);
      if (bis == enden.end()) break;
      const std::string_view stueck = zeilen.substr(anfang, *bis - anfang);
      if (puffer_.size() == 0) {
        schreiben_(stueck);
      } else {
        puffer_.append(stueck);
        schreiben_(puffer_.Text());
        puffer_.clear();
      }
      anfang = *bis;
      von = bis + 1;
    }
    if (!enden.empty()) puffer_.append(zeilen.substr(anfang, enden.back() - anfang));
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

// Apart in memory by this much, what two threads write at the same time shares no cache line
// (nor the pair that the processor fetches together).
constexpr std::size_t kFadenAbstand = 128;

// A part of the input as the main thread cut it, and what a worker made of it. Its strings and
// vectors keep their room from use to use.
struct alignas(kFadenAbstand) TBlock {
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

// A worker's row function, apart from the others'.
struct alignas(kFadenAbstand) TRechnerplatz {
  explicit TRechnerplatz(const TStapelkopf& kopf) : Rechner(kopf.Namen, kopf.Spalten) {}
  TZeilenrechner Rechner;
};

// The worker threads, the writing thread and their queues: the main thread cuts the input into
// blocks and hands them in; the workers compute them in any order; the writing thread gives out
// their rows in the input's order and hands the blocks back. Its destructor stops the threads and
// waits for them, also while an exception leaves the run.
class TWerkstatt {
 public:
  TWerkstatt(int faeden, const TStapelkopf& kopf, TSammler& sammler)
      : spaltenzahl_(kopf.Spalten.size()),
        hoechstens_(2 * static_cast<std::size_t>(faeden) + 2),
        // Handed back a few at a time, so that the main thread is not woken for each.
        genug_(std::max<std::size_t>(1, hoechstens_ / 4)),
        sammler_(sammler) {
    // Each worker keeps its own texts and records; they are made here, on the main thread.
    for (int i = 0; i < faeden; ++i) rechner_.push_back(std::make_unique<TRechnerplatz>(kopf));
    // Once a thread runs, nothing may throw out of here: the destructor would not stop it.
    faeden_.reserve(static_cast<std::size_t>(faeden));
    try {
      schreiber_ = std::thread([this] {
        FadenBenennen("salrix-schreibt");
        Schreiben();
      });
      for (int i = 0; i < faeden; ++i) {
        faeden_.emplace_back([this, i] {
          FadenBenennen("salrix-rechnet");
          Arbeiten(rechner_[static_cast<std::size_t>(i)]->Rechner);
        });
      }
    } catch (const std::system_error&) {
      // The system gives no more threads: the workers running do the work, or the caller alone.
    } catch (const std::bad_alloc&) {
      // Nor the room for one.
    }
  }
  ~TWerkstatt() {
    {
      const std::lock_guard<std::mutex> sperre(m_);
      aus_ = true;
    }
    arbeit_.notify_all();
    schreiberWeiter_.notify_all();
    for (std::thread& f : faeden_) f.join();
    if (schreiber_.joinable()) schreiber_.join();
  }
  TWerkstatt(const TWerkstatt&) = delete;
  TWerkstatt& operator=(const TWerkstatt&) = delete;

  // Whether the threads run; without, nothing has been touched.
  bool Laeuft() const { return schreiber_.joinable() && !faeden_.empty(); }

  // A block to cut the next part into; nullptr once the writing has stopped at an error.
  TBlock* Frei() {
    std::unique_lock<std::mutex> sperre(m_);
    if (frei_.empty() && !gestoppt_ && bloecke_.size() < hoechstens_) {
      bloecke_.push_back(std::make_unique<TBlock>());
      return bloecke_.back().get();
    }
    if (frei_.empty()) {
      hauptWartet_ = true;
      hauptWeiter_.wait(sperre, [this] { return gestoppt_ || frei_.size() >= genug_; });
      hauptWartet_ = false;
    }
    if (gestoppt_) return nullptr;
    TBlock* b = frei_.back();
    frei_.pop_back();
    return b;
  }

  // The writing thread waits for the block once it is computed, not before.
  void Abgeben(TBlock& block) {
    {
      const std::lock_guard<std::mutex> sperre(m_);
      block.Fertig = false;
      schlange_.push_back(&block);
      reihe_.push_back(&block);
    }
    arbeit_.notify_one();
  }

  // No more blocks: waits until all are written. Returns whether a row failed; throws what
  // stopped the writing.
  bool Abschliessen() {
    {
      const std::lock_guard<std::mutex> sperre(m_);
      eingabeEnde_ = true;
    }
    schreiberWeiter_.notify_one();
    schreiber_.join();
    if (schreibfehler_) std::rethrow_exception(schreibfehler_);
    return fehlerGehabt_;
  }

 private:
  static void FadenBenennen(const char* name) { pthread_setname_np(pthread_self(), name); }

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
      bool erwartet = false;
      {
        const std::lock_guard<std::mutex> sperre(m_);
        block->Fertig = true;
        erwartet = schreiberWartet_ && block == reihe_.front();
      }
      // Only the block the writing waits for wakes it.
      if (erwartet) schreiberWeiter_.notify_one();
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

  // The writing thread: the blocks in the input's order, each once it is computed, up to the
  // first error, which goes to the main thread.
  void Schreiben() {
    for (;;) {
      TBlock* b = nullptr;
      {
        std::unique_lock<std::mutex> sperre(m_);
        schreiberWartet_ = true;
        schreiberWeiter_.wait(sperre, [this] {
          return aus_ || (reihe_.empty() ? eingabeEnde_ : reihe_.front()->Fertig);
        });
        schreiberWartet_ = false;
        if (aus_ || reihe_.empty()) return;
        b = reihe_.front();
        reihe_.pop_front();
      }
      try {
        sammler_.Zeilen(b->Ausgabe.Text(), b->Enden);
        fehlerGehabt_ |= b->FehlerGehabt;
        if (b->Rechenfehler) std::rethrow_exception(b->Rechenfehler);
        if (b->Lesefehler) std::rethrow_exception(b->Lesefehler);
      } catch (...) {
        {
          const std::lock_guard<std::mutex> sperre(m_);
          schreibfehler_ = std::current_exception();
          gestoppt_ = true;
        }
        hauptWeiter_.notify_one();
        return;
      }
      bool wecken = false;
      {
        const std::lock_guard<std::mutex> sperre(m_);
        frei_.push_back(b);
        wecken = hauptWartet_ && frei_.size() == genug_;
      }
      if (wecken) hauptWeiter_.notify_one();
    }
  }

  const std::size_t spaltenzahl_;
  const std::size_t hoechstens_;
  const std::size_t genug_;
  TSammler& sammler_;  // by the writing thread alone while it runs
  std::vector<std::unique_ptr<TRechnerplatz>> rechner_;
  std::vector<std::unique_ptr<TBlock>> bloecke_;

  std::mutex m_;
  std::condition_variable arbeit_;          // the workers
  std::condition_variable schreiberWeiter_;  // the writing thread
  std::condition_variable hauptWeiter_;      // the main thread
  std::deque<TBlock*> schlange_;  // cut, not yet taken by a worker
  std::deque<TBlock*> reihe_;     // cut, not yet written, in the input's order
  std::vector<TBlock*> frei_;     // written
  bool schreiberWartet_ = false;
  bool hauptWartet_ = false;
  bool eingabeEnde_ = false;
  bool gestoppt_ = false;
  bool aus_ = false;
  // Of the writing thread, read by the main thread once it has ended.
  bool fehlerGehabt_ = false;
  std::exception_ptr schreibfehler_;

  // Last, so that they end before the members they use.
  std::thread schreiber_;
  std::vector<std::thread> faeden_;
};

bool VieleFaeden(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& e, TSammler& sammler) {
  TWerkstatt werkstatt(e.Faeden, kopf, sammler);
  if (!werkstatt.Laeuft()) return EinFaden(leser, kopf, sammler);

  // The main thread only cuts the input into parts; the workers read their fields.
  TCsvTeiler teiler(leser.Datei(), leser.Rest(), leser.NaechsteZeile());
  for (bool ende = false; !ende;) {
    TBlock* b = werkstatt.Frei();
    if (b == nullptr) break;
    b->Lesefehler = nullptr;
    try {
      if (!teiler.Naechster(b->Teil, e.BytesProBlock, e.ZeilenProBlock)) break;
    } catch (...) {
      b->Teil.Daten.clear();
      b->Lesefehler = std::current_exception();
      ende = true;
    }
    werkstatt.Abgeben(*b);
  }
  return werkstatt.Abschliessen();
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
