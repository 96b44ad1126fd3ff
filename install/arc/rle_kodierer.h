#pragma once
// The encoder of the run-length layer (methods 3, 4 and 8): a run of one byte is the byte
// and markers 0x90 n, each repeating it n - 1 more times; 0x90 itself is 0x90 0.
#include <cstddef>
#include <cstdint>

#include "install/arc/kodier_puffer.h"

namespace deplox::arc {

class TRleKodierer {
 public:
  // Each input byte gives at most two bytes of output; with the rest of a run from the last
  // block `aus` grows by at most 2n + 2.
  void Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus);
  // Ends the last run; the encoder is then ready for the next member.
  void Abschliessen(TKodierPuffer& aus);

 private:
  int lauf_ = -1;           // the byte of the run in progress, -1 before the first
  std::uint32_t mehr_ = 0;  // its repeats after the literal that opened it, not yet written
};

}  // namespace deplox::arc
