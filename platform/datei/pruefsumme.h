#pragma once
// The size and SHA-256 of files: one open file read to its end, and many files on threads of
// their own while the caller goes on writing (the installer's copies go at the speed of cp, and
// reading them back on the same thread would cost as much again).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/datei/sha256.h"

namespace plattform {

struct TPruefsumme {
  std::uint64_t Groesse = 0;
  TSha256Wert Sha256{};
  friend bool operator==(const TPruefsumme&, const TPruefsumme&) = default;
};

// Reads the open file `fd` from where it stands to its end; the errno when a read fails.
struct TPruefsummenergebnis {
  std::optional<TPruefsumme> Summe;
  int Fehlernummer = 0;
};
TPruefsummenergebnis PruefsummeLesen(int fd);
// The same for the regular file at `pfad`, opened without following a link in its last part
// (ELOOP for a link, EINVAL for what is no regular file).
TPruefsummenergebnis PruefsummeLesen(const std::filesystem::path& pfad);

// Files whose sums are taken on up to `threads` threads, in the order given; Abwarten gives each
// its result. Without threads (0) each is read when it is given. A file changed after it was
// given may be read as it was or as it is.
class TPruefsummenRechner {
 public:
  explicit TPruefsummenRechner(unsigned threads);
  ~TPruefsummenRechner();
  TPruefsummenRechner(const TPruefsummenRechner&) = delete;
  TPruefsummenRechner& operator=(const TPruefsummenRechner&) = delete;

  // The number of the file among those given, from 0.
  std::size_t Geben(std::filesystem::path pfad);
  // Waits until every file given is read; one result per file, by its number.
  const std::vector<TPruefsummenergebnis>& Abwarten();

  // The threads the machine has to spare, at most `hoechstens`; 0 on a machine of one core.
  static unsigned FreieThreads(unsigned hoechstens);

 private:
  void Arbeiten();

  std::mutex sperre_;
  std::condition_variable arbeit_;
  std::condition_variable fertig_;
  std::deque<std::pair<std::size_t, std::filesystem::path>> auftraege_;
  std::vector<TPruefsummenergebnis> ergebnisse_;
  std::size_t offen_ = 0;
  bool ende_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace plattform
