#include "calc/cli/stapel_lauf.h"

#include <immintrin.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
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

TStapelbilanz EinFaden(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& e, TSammler& sammler,
                       const TSeitenabnehmer* seiten) {
  TStapelbilanz bilanz;
  TZeilenrechner rechner(kopf.Namen, kopf.Spalten, e.Form);
  TStapelseite seite;
  while (leser.Naechster()) {
    FelderPruefen(leser, kopf.Spalten.size());
    bilanz.Zeile(rechner.Rechnen(leser, sammler.Puffer(), seiten ? &seite : nullptr), leser.Zeile());
    sammler.ZeileFertig();
    if (seiten) (*seiten)(seite);
  }
  return bilanz;
}

// Takes the lock. A worker put to sleep on it runs, on a virtual machine under load, often
// milliseconds after the lock is free again, and the others queue up behind it; while each
// worker has a core of its own, it asks again for up to 2 ms instead, about twenty cuts.
void Sperren(std::mutex& sperre, bool kreisen) {
  if (sperre.try_lock()) return;
  if (kreisen) {
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    for (int i = 1;; ++i) {
      _mm_pause();
      if (sperre.try_lock()) return;
      if (i % 32 == 0 && std::chrono::steady_clock::now() >= bis) break;
    }
  }
  sperre.lock();
}

// Beyond a part's size, the rest of the record that reaches past it, most of the time.
constexpr std::size_t kReserve = std::size_t{1} << 16;
// The output of a row is about three times its input (every value and 15 results).
constexpr std::size_t kAusgabeJeEingabe = 3;

// Apart in memory by this much, what two threads write at the same time shares no cache line
// (nor the pair that the processor fetches together).
constexpr std::size_t kFadenAbstand = 128;

// A part of the input as a worker cut it, and what it made of it. Its strings and
// vectors keep their room from use to use.
struct alignas(kFadenAbstand) TBlock {
  TCsvTeil Teil;
  // The input could not be read after the part's records; thrown once they are written.
  std::exception_ptr Lesefehler;

  TAusgabepuffer Ausgabe;
  std::vector<std::size_t> Enden;  // where each row's line ends in Ausgabe
  TStapelbilanz Bilanz;
  // The rows' pages, when they are asked for: the first `Seitenzahl`.
  std::vector<TStapelseite> Seiten;
  std::size_t Seitenzahl = 0;
  // Thrown by the row after the last in Enden, in reading or computing it.
  std::exception_ptr Rechenfehler;
  bool Fertig = false;  // under the workshop's lock
};

// A worker's row function, apart from the others'.
struct alignas(kFadenAbstand) TRechnerplatz {
  TRechnerplatz(const TStapelkopf& kopf, const TStapelform& form) : Rechner(kopf.Namen, kopf.Spalten, form) {}
  TZeilenrechner Rechner;
};

// The worker threads. A worker that needs work cuts the next part of the input itself, and the
// worker that finishes the block next in the input's order gives out its rows and those of the
// finished blocks after it. So no thread waits for one other thread: on a virtual machine the
// host may stop any thread for milliseconds, and a sleeping thread runs long after it is woken;
// here a stopped worker holds up only its own block. With pages, the worker that gives out a block
// queues it for the calling thread, which hands its pages on and then frees it. The destructor
// stops the threads and waits for them, also while an exception leaves the run.
class TWerkstatt {
 public:
  TWerkstatt(int faeden, const TStapelkopf& kopf, const TStapelEinstellungen& e, TCsvTeiler& teiler, TSammler& sammler,
             bool mitSeiten)
      : spaltenzahl_(kopf.Spalten.size()),
        mitSeiten_(mitSeiten),
        dialekt_(e.Form.Eingabe),
        bytesProBlock_(e.BytesProBlock),
        zeilenProBlock_(e.ZeilenProBlock),
        hoechstens_(2 * static_cast<std::size_t>(faeden) + 2),
        kreisen_(faeden <= VerfuegbareKerne()),
        // Handed back a few at a time, so that the worker waiting for one is not woken for each.
        genug_(std::max<std::size_t>(1, hoechstens_ / 4)),
        teiler_(teiler),
        sammler_(sammler) {
    // Each worker keeps its own texts and records; they are made here, on the main thread.
    for (int i = 0; i < faeden; ++i) rechner_.push_back(std::make_unique<TRechnerplatz>(kopf, e.Form));
    // Once a thread runs, nothing may throw out of here: the destructor would not stop it.
    faeden_.reserve(static_cast<std::size_t>(faeden));
    try {
      for (int i = 0; i < faeden; ++i) {
        {
          const std::lock_guard<std::mutex> sperre(m_);
          ++laufend_;
        }
        try {
          faeden_.emplace_back([this, i] {
            pthread_setname_np(pthread_self(), "salrix-rechnet");
            Arbeiten(rechner_[static_cast<std::size_t>(i)]->Rechner);
            Geendet();
          });
        } catch (...) {
          Geendet();
          throw;
        }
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
    freiCv_.notify_all();
    for (std::thread& f : faeden_) {
      if (f.joinable()) f.join();
    }
  }
  TWerkstatt(const TWerkstatt&) = delete;
  TWerkstatt& operator=(const TWerkstatt&) = delete;

  // Whether threads run; without, nothing has been touched.
  bool Laeuft() const { return !faeden_.empty(); }

  // On the calling thread, until the workers have ended: the pages of each block given out, in
  // the input's order. What `seiten` throws stops the run, and Abschliessen throws it.
  void SeitenAbnehmen(const TSeitenabnehmer& seiten) {
    for (;;) {
      std::unique_lock<std::mutex> sperre(m_);
      seitenCv_.wait(sperre, [this] { return !seitenReihe_.empty() || laufend_ == 0; });
      if (seitenReihe_.empty()) return;
      TBlock* b = seitenReihe_.front();
      seitenReihe_.pop_front();
      sperre.unlock();
      std::exception_ptr fehler;
      try {
        for (std::size_t i = 0; i < b->Seitenzahl; ++i) seiten(b->Seiten[i]);
      } catch (...) {
        fehler = std::current_exception();
      }
      sperre.lock();
      Freigeben(b);
      if (fehler) {
        if (!fehler_) fehler_ = fehler;
        gestoppt_ = true;
        freiCv_.notify_all();
        return;
      }
    }
  }

  // Waits until every block is written. Returns what the rows gave; throws what stopped the
  // output.
  TStapelbilanz Abschliessen() {
    for (std::thread& f : faeden_) f.join();
    if (fehler_) std::rethrow_exception(fehler_);
    return bilanz_;
  }

 private:
  void Arbeiten(TZeilenrechner& rechner) {
    for (;;) {
      TBlock* block = nullptr;
      try {
        block = Schneiden();
      } catch (...) {
        // No room for a block: the run stops as at a write error.
        Anhalten(std::current_exception());
        return;
      }
      if (block == nullptr) return;
      Rechnen(rechner, *block);
      std::unique_lock<std::mutex> sperre(m_);
      block->Fertig = true;
      if (!ausgebend_ && !gestoppt_ && reihe_.front() == block) Ausgeben(sperre);
    }
  }

  // The next part of the input in a free block, queued for the output in the input's order;
  // nullptr at its end or once the run has stopped. One worker cuts at a time.
  TBlock* Schneiden() {
    Sperren(teilerSperre_, kreisen_);
    const std::lock_guard<std::mutex> schnitt(teilerSperre_, std::adopt_lock);
    if (eingabeEnde_) return nullptr;
    TBlock* b = Frei();
    if (b == nullptr) return nullptr;
    b->Lesefehler = nullptr;
    try {
      // A new block's room at once: grown step by step, its buffers were each allocated, copied
      // and freed several times, and every worker's growing takes the process's memory lock.
      b->Teil.Daten.reserve(bytesProBlock_ + kReserve);
      if (!teiler_.Naechster(b->Teil, bytesProBlock_, zeilenProBlock_)) {
        eingabeEnde_ = true;
        const std::lock_guard<std::mutex> sperre(m_);
        frei_.push_back(b);
        return nullptr;
      }
    } catch (...) {
      // The input cannot be read on: the rows before come out, then the error.
      b->Teil.Daten.clear();
      b->Lesefehler = std::current_exception();
      eingabeEnde_ = true;
    }
    const std::lock_guard<std::mutex> sperre(m_);
    b->Fertig = false;
    reihe_.push_back(b);
    return b;
  }

  // Under the cutting lock: a block to cut the next part into; nullptr once the run has stopped.
  TBlock* Frei() {
    std::unique_lock<std::mutex> sperre(m_);
    if (aus_ || gestoppt_) return nullptr;
    if (frei_.empty() && bloecke_.size() < hoechstens_) {
      bloecke_.push_back(std::make_unique<TBlock>());
      return bloecke_.back().get();
    }
    if (frei_.empty()) {
      schneiderWartet_ = true;
      freiCv_.wait(sperre, [this] { return aus_ || gestoppt_ || frei_.size() >= genug_; });
      schneiderWartet_ = false;
    }
    if (aus_ || gestoppt_) return nullptr;
    TBlock* b = frei_.back();
    frei_.pop_back();
    return b;
  }

  // Reads the part's records as the one thread reads the file, and computes them.
  void Rechnen(TZeilenrechner& rechner, TBlock& b) {
    b.Ausgabe.clear();
    b.Enden.clear();
    b.Bilanz = {};
    b.Seitenzahl = 0;
    b.Rechenfehler = nullptr;
    try {
      b.Ausgabe.Reservieren(kAusgabeJeEingabe * bytesProBlock_);
      b.Enden.reserve(zeilenProBlock_);
      TCsvLeser leser(b.Teil.Daten, b.Teil.ErsteZeile, b.Teil.Abgeschnitten, dialekt_);
      leser.FelderBegrenzen(spaltenzahl_);
      while (leser.Naechster()) {
        FelderPruefen(leser, spaltenzahl_);
        TStapelseite* seite = nullptr;
        if (mitSeiten_) {
          if (b.Seitenzahl == b.Seiten.size()) b.Seiten.emplace_back();
          seite = &b.Seiten[b.Seitenzahl++];
        }
        b.Bilanz.Zeile(rechner.Rechnen(leser, b.Ausgabe, seite), leser.Zeile());
        b.Enden.push_back(b.Ausgabe.size());
      }
    } catch (...) {
      b.Rechenfehler = std::current_exception();
    }
  }

  // Under the lock, by the one worker that gives out: the finished blocks at the front of the
  // order, each's rows by the rule of the one thread, up to the first error, which stops the run.
  void Ausgeben(std::unique_lock<std::mutex>& sperre) {
    ausgebend_ = true;
    while (!gestoppt_ && !reihe_.empty() && reihe_.front()->Fertig) {
      TBlock* b = reihe_.front();
      reihe_.pop_front();
      sperre.unlock();
      std::exception_ptr fehler;
      try {
        sammler_.Zeilen(b->Ausgabe.Text(), b->Enden);
        bilanz_.Dazu(b->Bilanz);
        if (b->Rechenfehler) std::rethrow_exception(b->Rechenfehler);
        if (b->Lesefehler) std::rethrow_exception(b->Lesefehler);
      } catch (...) {
        fehler = std::current_exception();
      }
      sperre.lock();
      if (fehler) {
        if (!fehler_) fehler_ = fehler;
        gestoppt_ = true;
        freiCv_.notify_all();
        break;
      }
      if (mitSeiten_) {
        seitenReihe_.push_back(b);
        seitenCv_.notify_one();
      } else {
        Freigeben(b);
      }
    }
    ausgebend_ = false;
  }

  // Under the lock: the block is free for the next part.
  void Freigeben(TBlock* b) {
    frei_.push_back(b);
    if (schneiderWartet_ && frei_.size() == genug_) freiCv_.notify_one();
  }

  // A worker's end, under the lock; the last one's wakes the caller waiting for pages.
  void Geendet() {
    const std::lock_guard<std::mutex> sperre(m_);
    if (--laufend_ == 0) seitenCv_.notify_all();
  }

  // Stops the run; the first error is the one thrown.
  void Anhalten(std::exception_ptr fehler) {
    {
      const std::lock_guard<std::mutex> sperre(m_);
      if (!fehler_) fehler_ = std::move(fehler);
      gestoppt_ = true;
    }
    freiCv_.notify_all();
  }

  const std::size_t spaltenzahl_;
  const bool mitSeiten_;
  const TCsvDialekt dialekt_;
  const std::size_t bytesProBlock_;
  const std::size_t zeilenProBlock_;
  const std::size_t hoechstens_;
  const bool kreisen_;  // each worker has a core of its own
  const std::size_t genug_;
  TCsvTeiler& teiler_;  // under teilerSperre_
  TSammler& sammler_;   // by the worker that gives out
  std::vector<std::unique_ptr<TRechnerplatz>> rechner_;

  // Taken before m_ where both are held.
  std::mutex teilerSperre_;
  bool eingabeEnde_ = false;  // under teilerSperre_

  std::mutex m_;
  std::condition_variable freiCv_;  // the worker that waits for a block to cut into
  std::vector<std::unique_ptr<TBlock>> bloecke_;
  std::deque<TBlock*> reihe_;         // cut, not yet given out, in the input's order
  std::vector<TBlock*> frei_;         // given out
  std::deque<TBlock*> seitenReihe_;   // given out, their pages not yet handed on
  std::condition_variable seitenCv_;  // the caller that waits for pages
  int laufend_ = 0;                   // workers that have not ended
  bool ausgebend_ = false;
  bool schneiderWartet_ = false;
  bool gestoppt_ = false;
  bool aus_ = false;
  // Of the worker that gives out; read by the main thread once the workers have ended.
  TStapelbilanz bilanz_;
  std::exception_ptr fehler_;

  // Last, so that they end before the members they use.
  std::vector<std::thread> faeden_;
};

TStapelbilanz VieleFaeden(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& e, TSammler& sammler,
                          const TSeitenabnehmer* seiten) {
  TCsvTeiler teiler(leser.Datei(), leser.Rest(), leser.NaechsteZeile());
  TWerkstatt werkstatt(e.Faeden, kopf, e, teiler, sammler, seiten != nullptr);
  if (!werkstatt.Laeuft()) return EinFaden(leser, kopf, e, sammler, seiten);
  if (seiten) werkstatt.SeitenAbnehmen(*seiten);
  return werkstatt.Abschliessen();
}

}  // namespace

TStapelkopf StapelkopfLesen(TCsvLeser& leser) {
  // More columns than there are names is a duplicate or an unknown one, which KopfLesen names.
  leser.FelderBegrenzen(kSpaltenzahl + 1);
  TStapelkopf kopf;
  if (!leser.Naechster(kopf.Namen)) throw ECsvFehler("Die Eingabedatei ist leer: Es fehlt die Kopfzeile.");
  kopf.Spalten = KopfLesen(kopf.Namen, leser.Dialekt());
  leser.FelderBegrenzen(kopf.Spalten.size());
  return kopf;
}

TStapelbilanz StapelRechnen(TCsvLeser& leser, const TStapelkopf& kopf, const TStapelEinstellungen& einstellungen,
                            const std::function<void(std::string_view)>& schreiben, const TSeitenabnehmer* seiten) {
  TSammler sammler(schreiben);
  sammler.Puffer().append(AusgabekopfBilden(kopf.Namen, einstellungen.Form));
  const TStapelbilanz bilanz = einstellungen.Faeden <= 1 ? EinFaden(leser, kopf, einstellungen, sammler, seiten)
                                                         : VieleFaeden(leser, kopf, einstellungen, sammler, seiten);
  sammler.Ende();
  return bilanz;
}

int VerfuegbareKerne() {
  cpu_set_t kerne;
  CPU_ZERO(&kerne);
  if (sched_getaffinity(0, sizeof kerne, &kerne) == 0) return std::max(1, CPU_COUNT(&kerne));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace salrix::cli
