#pragma once
// The first reading of a file to be added: its length and CRC, and the stored size that each
// method would give, from which the member's method is chosen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "install/arc/kodier_puffer.h"
#include "install/arc/lzw_bloecke.h"
#include "install/arc/rle_kodierer.h"
#include "install/arc/squeeze_kodierer.h"

namespace deplox {
class TArcQuelle;
}

namespace deplox::arc {

// The LZW output of the first reading is kept up to this size, so that it need not be made
// twice; a longer one is made again when the method wins.
inline constexpr std::size_t kLzwZwischenspeicher = std::size_t{16} << 20;

struct TMethodenGroesse {
  std::uint8_t Methode = 0;
  std::uint64_t Groesse = 0;
};

struct TAnalyse {
  std::uint64_t Laenge = 0;
  std::uint16_t Crc = 0;
  // Stored, packed, squeezed, then crunched (8) or squashed (9), in this order.
  std::array<TMethodenGroesse, 4> Groessen{};
  THuffmanCode Huffman;
  bool LzwBehalten = false;  // the LZW output is in the encoder's buffer
  std::uint8_t Methode = 0;  // the choice
};

// The fewest stored bytes; on a tie the method that comes first above (arc's choice too).
std::uint8_t MethodeWaehlen(const std::array<TMethodenGroesse, 4>& groessen);

class TMethodenwahl {
 public:
  explicit TMethodenwahl(bool squash);

  // Reads the whole file once. With `nurMethode` only that method is measured and chosen.
  TAnalyse Analysieren(TArcQuelle& quelle, std::optional<std::uint8_t> nurMethode);

  // The LZW output of the last analysis, when it was kept.
  const TKodierPuffer& LzwAusgabe() const { return lzwAus_; }
  bool Squash() const { return squash_; }

  TRleKodierer& Rle() { return rle_; }
  TLzwBloecke& Lzw() { return lzw_; }

 private:
  bool squash_;
  TRleKodierer rle_;
  TLzwBloecke lzw_;
  TKodierPuffer lese_;
  TKodierPuffer rleAus_;
  TKodierPuffer lzwAus_;
};

// Block size of every reading of a file.
inline constexpr std::size_t kLeseBlockSchreiben = std::size_t{64} << 10;

}  // namespace deplox::arc
