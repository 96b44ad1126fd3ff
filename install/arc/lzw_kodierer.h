#pragma once
// The encoder of methods 8 and 9: LZW with codes from 9 up to 12 or 13 bits, packed in
// groups of as many bytes as the width, and a clear code where a fresh table has shown that
// it stores the bytes in fewer bits than the full one.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "install/arc/kodier_puffer.h"

namespace deplox::arc {

class TLzwZweig;

class TLzwKodierer {
 public:
  // `maxBreite` 12 (method 8) or 13 (method 9). The tables are taken once and kept for
  // every member.
  explicit TLzwKodierer(unsigned maxBreite);
  ~TLzwKodierer();
  TLzwKodierer(const TLzwKodierer&) = delete;
  TLzwKodierer& operator=(const TLzwKodierer&) = delete;

  // A new member: empty table, 9-bit codes.
  void Beginnen();
  // `aus` gets the bytes that are decided; up to `Fenster()` input bytes of output may wait
  // inside until the clear code before them is decided.
  void Kodieren(const std::uint8_t* daten, std::size_t n, TKodierPuffer& aus);
  // The last code and the last bits; nothing is written for an empty member. With `loeschen`
  // the bytes are one block of a longer member: a clear code ends them, and the next block
  // begins with a fresh table and a fresh group.
  void Abschliessen(TKodierPuffer& aus, bool loeschen = false);

  // How far a fresh table runs beside the full one before it is given up.
  std::uint64_t Fenster() const { return fenster_; }

 private:
  std::size_t EinZweig(const std::uint8_t* daten, std::size_t i, std::size_t n, TKodierPuffer& aus);
  std::size_t ZweiZweige(const std::uint8_t* daten, std::size_t i, std::size_t n, TKodierPuffer& aus);
  void SchattenStarten(std::uint8_t byte, std::uint64_t position, TKodierPuffer& aus);

  const std::uint64_t fenster_;
  // The encoding the archive gets, and the one that cleared the table at `schattenAnfang_`.
  std::unique_ptr<TLzwZweig> haupt_;
  std::unique_ptr<TLzwZweig> schatten_;
  bool schattenLaeuft_ = false;
  std::uint64_t schattenAnfang_ = 0;
  std::uint64_t hauptBitsBeiAnfang_ = 0;
  bool angefangen_ = false;    // the first byte of the member is in
  std::uint64_t eingabe_ = 0;  // input bytes of the member before the current block
};

}  // namespace deplox::arc
