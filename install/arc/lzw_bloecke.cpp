#include "install/arc/lzw_bloecke.h"

#include <algorithm>
#include <utility>

namespace deplox::arc {

// `hardware_concurrency` may return 0 when the count is unknown; the clamp turns that into 1.
unsigned LzwArbeiterzahl() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

TLzwBloecke::TLzwBloecke(unsigned maxBreite, unsigned arbeiter)
    : maxBreite_(maxBreite), arbeiterzahl_(arbeiter), eigener_(maxBreite) {}

TLzwBloecke::~TLzwBloecke() {
  {
    std::lock_guard sperre(mutex_);
    ende_ = true;
  }
  arbeit_.notify_all();
  // A worker returns only once the queue is empty, so blocks still queued are encoded before the
  // join ends.
  for (std::thread& t : arbeiter_) t.join();
}

void TLzwBloecke::Arbeiten() {
  TLzwKodierer kodierer(maxBreite_);
  for (;;) {
    TAuftrag* auftrag = nullptr;
    {
      std::unique_lock sperre(mutex_);
      arbeit_.wait(sperre, [&] { return ende_ || !warteschlange_.empty(); });
      if (warteschlange_.empty()) return;
      auftrag = warteschlange_.front();
      warteschlange_.pop_front();
    }
    try {
      kodierer.Beginnen();
      kodierer.Kodieren(auftrag->Eingabe.Daten(), auftrag->Eingabe.Groesse(), auftrag->Ausgabe);
      kodierer.Abschliessen(auftrag->Ausgabe, !auftrag->Letzter);
    } catch (...) {
      auftrag->Fehler = std::current_exception();
    }
    {
      // Setting the flag under the mutex keeps the waiting thread from missing it, and makes
      // `Ausgabe` and `Fehler` visible to whoever sees it set.
      std::lock_guard sperre(mutex_);
      auftrag->Fertig = true;
    }
    fertig_.notify_all();
  }
}

void TLzwBloecke::Beginnen() {
  {
    std::unique_lock sperre(mutex_);
    // Workers hold bare pointers into these orders, so even dropped blocks must be finished before
    // their buffers are used again.
    for (const auto& a : unterwegs_) fertig_.wait(sperre, [&] { return a->Fertig; });
  }
  while (!unterwegs_.empty()) {
    vorrat_.push_back(std::move(unterwegs_.front()));
    unterwegs_.pop_front();
  }
  offen_.Leeren();
}

void TLzwBloecke::Abgeben(bool letzter, TKodierPuffer& aus) {
  std::unique_ptr<TAuftrag> auftrag;
  if (vorrat_.empty()) {
    auftrag = std::make_unique<TAuftrag>();
  } else {
    auftrag = std::move(vorrat_.back());
    vorrat_.pop_back();
  }
  std::swap(auftrag->Eingabe, offen_);
  offen_.Leeren();
  auftrag->Ausgabe.Leeren();
  auftrag->Letzter = letzter;
  auftrag->Fertig = false;
  auftrag->Fehler = nullptr;
  if (arbeiterzahl_ == 0) {
    eigener_.Beginnen();
    eigener_.Kodieren(auftrag->Eingabe.Daten(), auftrag->Eingabe.Groesse(), auftrag->Ausgabe);
    eigener_.Abschliessen(auftrag->Ausgabe, !letzter);
    auftrag->Fertig = true;
  } else {
    while (arbeiter_.size() < arbeiterzahl_) arbeiter_.emplace_back([this] { Arbeiten(); });
    std::lock_guard sperre(mutex_);
    warteschlange_.push_back(auftrag.get());
  }
  unterwegs_.push_back(std::move(auftrag));
  if (arbeiterzahl_ > 0) arbeit_.notify_one();
  // Memory stays bounded: two blocks a worker at most.
  Einsammeln(aus, std::size_t{2} * std::max(arbeiterzahl_, 1u));
}

// A finished block at the front is always handed on; only an unfinished one is waited for, and
// only while more than `hoechstens` are out. Passing the current size therefore never waits, and 0
// waits for all.
void TLzwBloecke::Einsammeln(TKodierPuffer& aus, std::size_t hoechstens) {
  while (!unterwegs_.empty()) {
    TAuftrag& a = *unterwegs_.front();
    {
      std::unique_lock sperre(mutex_);
      if (!a.Fertig) {
        if (unterwegs_.size() <= hoechstens) return;
        fertig_.wait(sperre, [&] { return a.Fertig; });
      }
    }
    if (a.Fehler) {
      const std::exception_ptr fehler = a.Fehler;
      // The other blocks are waited out first, so the object is ready for a new member when the
      // caller sees the error.
      Beginnen();
      std::rethrow_exception(fehler);
    }
    aus.Anhaengen(a.Ausgabe.Daten(), a.Ausgabe.Groesse());
    vorrat_.push_back(std::move(unterwegs_.front()));
    unterwegs_.pop_front();
  }
}

void TLzwBloecke::Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus) {
  while (n > 0) {
    // A full block goes out once more input shows that it is not the last.
    if (offen_.Groesse() == kLzwBlock) Abgeben(false, aus);
    // With 300000 bytes and an empty block, 262144 fill it; the next round hands it out and
    // gathers the remaining 37856.
    const std::size_t k = std::min(n, kLzwBlock - offen_.Groesse());
    offen_.Anhaengen(daten, k);
    daten += k;
    n -= k;
  }
  Einsammeln(aus, unterwegs_.size());
}

void TLzwBloecke::Abschliessen(TKodierPuffer& aus) {
  if (unterwegs_.empty()) {
    // A member of one block: no thread to wait for.
    eigener_.Beginnen();
    eigener_.Kodieren(offen_.Daten(), offen_.Groesse(), aus);
    eigener_.Abschliessen(aus);
  } else {
    Abgeben(true, aus);
    Einsammeln(aus, 0);
  }
  Beginnen();
}

}  // namespace deplox::arc
