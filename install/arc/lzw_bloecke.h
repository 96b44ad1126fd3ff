#pragma once
// Methods 8 and 9 for a whole member: the LZW input is cut into blocks of a fixed size, each
// encoded from a fresh table and ended by a clear code, so that worker threads encode them
// side by side. The bytes come out in order and do not depend on the number of threads.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "install/arc/kodier_puffer.h"
#include "install/arc/lzw_kodierer.h"

namespace deplox::arc {

// A clear code every 256 KiB costs a few bytes where the table would be cleared soon anyway.
inline constexpr std::size_t kLzwBlock = std::size_t{256} << 10;

// Worker threads for a machine's cores, at most 8.
unsigned LzwArbeiterzahl();

class TLzwBloecke {
 public:
  // `arbeiter` 0: every block in the caller's thread.
  TLzwBloecke(unsigned maxBreite, unsigned arbeiter);
  ~TLzwBloecke();
  TLzwBloecke(const TLzwBloecke&) = delete;
  TLzwBloecke& operator=(const TLzwBloecke&) = delete;

  // A new member; blocks of the last one still out are dropped.
  void Beginnen();
  // `aus` gets the blocks that are done, in order.
  void Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus);
  // All the rest; nothing is written for an empty member.
  void Abschliessen(TKodierPuffer& aus);

 private:
  struct TAuftrag {
    TKodierPuffer Eingabe;
    TKodierPuffer Ausgabe;
    bool Letzter = false;
    bool Fertig = false;
    std::exception_ptr Fehler;
  };

  void Abgeben(bool letzter, TKodierPuffer& aus);
  // Hands on the finished blocks at the front until at most `hoechstens` are out.
  void Einsammeln(TKodierPuffer& aus, std::size_t hoechstens);
  void Arbeiten();

  const unsigned maxBreite_;
  const unsigned arbeiterzahl_;
  TLzwKodierer eigener_;                             // one block alone is encoded in the caller's thread
  TKodierPuffer offen_;                              // the input of the block being gathered
  std::deque<std::unique_ptr<TAuftrag>> unterwegs_;  // in the order of the member
  std::vector<std::unique_ptr<TAuftrag>> vorrat_;    // done with, buffers kept

  std::mutex mutex_;
  std::condition_variable arbeit_;
  std::condition_variable fertig_;
  std::deque<TAuftrag*> warteschlange_;
  bool ende_ = false;
  std::vector<std::thread> arbeiter_;  // started with the first member of two blocks
};

}  // namespace deplox::arc
