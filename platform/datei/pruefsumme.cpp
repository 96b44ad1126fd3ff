/*
 * Takes the size and SHA-256 of a file in one pass, and spreads many files over worker threads.
 * Geben reserves a result slot and queues the path; Arbeiten takes paths off the front, reads them
 * with the lock released and fills the slot, and Abwarten sleeps until the count of open jobs is
 * zero. Queue, results, count and end flag share one mutex.
 */
#include "platform/datei/pruefsumme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace plattform {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

TPruefsummenergebnis PruefsummeLesen(int fd) {
  TSha256 summe;
  std::uint64_t groesse = 0;
  // One buffer per thread for all its files.
  static thread_local const std::unique_ptr<std::uint8_t[]> puffer(new std::uint8_t[kBlock]);
  for (;;) {
    const ssize_t n = ::read(fd, puffer.get(), kBlock);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {std::nullopt, errno};
    }
    if (n == 0) break;
    summe.Hinzufuegen(puffer.get(), static_cast<std::size_t>(n));
    groesse += static_cast<std::uint64_t>(n);
  }
  return {TPruefsumme{groesse, summe.Ergebnis()}, 0};
}

TPruefsummenergebnis PruefsummeLesen(const std::filesystem::path& pfad) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer. The type is then asked of
  // the descriptor, so the file checked is the file read.
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, errno};
  struct stat angaben {};
  TPruefsummenergebnis ergebnis;
  if (::fstat(fd, &angaben) != 0)
    ergebnis.Fehlernummer = errno;
  else if (!S_ISREG(angaben.st_mode))
    ergebnis.Fehlernummer = EINVAL;
  else
    ergebnis = PruefsummeLesen(fd);
  ::close(fd);
  return ergebnis;
}

TPruefsummenRechner::TPruefsummenRechner(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Arbeiten(); });
}

TPruefsummenRechner::~TPruefsummenRechner() {
  {
    // Set under the lock, so a worker cannot miss it between testing its condition and going to
    // sleep.
    const std::lock_guard<std::mutex> halten(sperre_);
    ende_ = true;
  }
  arbeit_.notify_all();
  for (std::thread& t : threads_) t.join();
}

unsigned TPruefsummenRechner::FreieThreads(unsigned hoechstens) {
  const unsigned kerne = std::thread::hardware_concurrency();
  // One core is left to the caller: with a limit of 4, 8 cores give 4 and 4 cores give 3. An
  // unknown core count arrives as 0 and gives no threads.
  return kerne <= 1 ? 0 : std::min(hoechstens, kerne - 1);
}

std::size_t TPruefsummenRechner::Geben(std::filesystem::path pfad) {
  std::unique_lock<std::mutex> halten(sperre_);
  const std::size_t nummer = ergebnisse_.size();
  ergebnisse_.emplace_back();
  if (threads_.empty()) {
    halten.unlock();
    TPruefsummenergebnis ergebnis = PruefsummeLesen(pfad);
    halten.lock();
    ergebnisse_[nummer] = ergebnis;
    return nummer;
  }
  auftraege_.emplace_back(nummer, std::move(pfad));
  ++offen_;
  halten.unlock();
  arbeit_.notify_one();
  return nummer;
}

const std::vector<TPruefsummenergebnis>& TPruefsummenRechner::Abwarten() {
  std::unique_lock<std::mutex> halten(sperre_);
  fertig_.wait(halten, [this] { return offen_ == 0; });
  // The reference is to the live vector, which a later Geben may reallocate.
  return ergebnisse_;
}

void TPruefsummenRechner::Arbeiten() {
  std::unique_lock<std::mutex> halten(sperre_);
  for (;;) {
    arbeit_.wait(halten, [this] { return ende_ || !auftraege_.empty(); });
    // The end flag alone does not stop a worker: paths still queued are read first.
    if (auftraege_.empty()) return;
    auto [nummer, pfad] = std::move(auftraege_.front());
    auftraege_.pop_front();
    halten.unlock();
    TPruefsummenergebnis ergebnis = PruefsummeLesen(pfad);
    halten.lock();
    // The vector may have grown meanwhile; it is only touched under the lock.
    ergebnisse_[nummer] = ergebnis;
    if (--offen_ == 0) fertig_.notify_all();
  }
}

}  // namespace plattform
