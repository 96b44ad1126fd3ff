#pragma once
// The unit's state during one call of ArcExtrahieren: archive reader, output writer, the
// current member and the decoders' tables. One object per call, so calls can run side by side.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "install/arc/arc_eintrag.h"
#include "install/arc/arc_extrahieren.h"
#include "install/arc/arc_format.h"
#include "install/arc/crc16.h"
#include "install/arc/crunch.h"
#include "install/arc/lzw.h"
#include "install/arc/squeeze.h"

namespace deplox::arc {

class TArcZustand {
 public:
  // Allocates every buffer and table of the unit; released when the object ends.
  TArcZustand(TArcDateisystem& dateisystem, TArcBeobachter* beobachter);
  ~TArcZustand();
  TArcZustand(const TArcZustand&) = delete;
  TArcZustand& operator=(const TArcZustand&) = delete;

  // The unit's single report of a failure: it is recorded and the work goes on. A report of
  // missing space gives the bytes needed and free beside its text, for the observer.
  void ArcFehler(std::string text, std::uint64_t benoetigt = 0, std::int64_t frei = 0);

  // Archive reader.
  void ArchivOeffnen(const std::string& archivName);
  int ArchivByte() {
    if (Index_ < Gueltig_) return Block_[Index_++];
    return NaechsterBlockByte();
  }
  void ArchivPositionieren(std::uint64_t position);
  // Relative moves only go forward: the counts of the format are unsigned.
  void ArchivUeberspringen(std::uint32_t anzahl) { ArchivPositionieren(LesePosition() + anzahl); }
  std::uint64_t LesePosition() const { return BlockPosition_ + Index_; }
  bool AmEnde();
  bool LiesKopf(const std::string& archivName, TArcMitglied& mitglied);

  // The current member's stored bytes: 0 to 255, or -1 once `Groesse` bytes were delivered
  // or the file has ended.
  int LiesDatenByte() {
    if (Rest == 0) return -1;
    --Rest;
    if (Index_ < Gueltig_) return Block_[Index_++];
    return NaechstesDatenByte();
  }
  // The stored bytes that lie in the read buffer now, at most the member's rest; empty at the
  // end of the member or of the file. `Verbrauchen` takes bytes of it.
  std::span<const std::uint8_t> DatenBlock() {
    if (Rest == 0) return {};
    if (Index_ >= Gueltig_ && (Ende_ || !BlockLesen())) {
      Rest = 0;
      return {};
    }
    const std::size_t n = std::min<std::size_t>(Rest, Gueltig_ - Index_);
    return {Block_.get() + Index_, n};
  }
  // The same without reading a further block: what the read buffer holds of the member now.
  std::span<const std::uint8_t> GeleseneDaten() const {
    const std::size_t n = Index_ < Gueltig_ ? std::min<std::size_t>(Rest, Gueltig_ - Index_) : 0;
    return {Block_.get() + Index_, n};
  }
  // With the read buffer used up: up to `anzahl` of the member's stored bytes read straight to
  // `ziel`, past the read buffer, for a copy that needs them in no other place. 0 when the read
  // gives nothing; the reader has then read its next block from where the member stands, as
  // DatenBlock would, so that a place that cannot be read costs no more than one block.
  std::size_t DatenDirektLesen(std::uint8_t* ziel, std::size_t anzahl);
  void Verbrauchen(std::size_t n) {
    Index_ += n;
    Rest -= static_cast<std::uint32_t>(n);
  }
  void RestUeberspringen() {
    if (Rest > 0) ArchivUeberspringen(Rest);
    Rest = 0;
  }

  // Output writer. Bytes past the member's `Laenge` are dropped. The running CRC takes the
  // bytes when they leave the buffer (CrcNachziehen), which gives the same value as byte by byte.
  void SchreibeByte(std::uint8_t b) {
    if (Offen == 0) return;
    --Offen;
    Ausgabe_[Fuellstand_++] = b;
    if (Fuellstand_ == kAusgabePuffer) AusgabeLeeren();
  }
  void SchreibeBlock(const std::uint8_t* daten, std::size_t anzahl);
  void SchreibeWiederholt(std::uint8_t b, std::size_t anzahl);
  bool Voll() const { return Offen == 0; }
  // The free part of the output buffer, for a decoder to write into directly: up to `Platz`
  // bytes may be stored at `Ziel`, never more than the member may still write; `Uebernehmen`
  // then takes them in. No other output call may come between the two.
  struct TPufferPlatz {
    std::uint8_t* Ziel;
    std::size_t Platz;
  };
  TPufferPlatz AusgabePlatz() {
    return {Ausgabe_.get() + Fuellstand_, std::min<std::size_t>(kAusgabePuffer - Fuellstand_, Offen)};
  }
  void Uebernehmen(std::size_t n) {
    Fuellstand_ += n;
    Offen -= static_cast<std::uint32_t>(n);
    if (Fuellstand_ == kAusgabePuffer) AusgabeLeeren();
  }
  void CrcNachziehen();
  void AusgabeAnlegen(const std::string& pfad);
  void AusgabeSchliessen();

  TArcDateisystem& Dateisystem;
  TArcBeobachter* Beobachter;
  TArcBericht Bericht;

  bool OhneNachfrage = false;
  std::string Zielordner;
  std::string Mitgliedsname;
  const TArcMitglied* Mitglied = nullptr;  // the member being handled, for the observer

  std::uint16_t Crc = 0;
  std::uint32_t Rest = 0;   // stored bytes of the member not yet delivered
  std::uint32_t Offen = 0;  // decoded bytes the member may still write
  // Set by a decoder that stops at `Laenge` while a further code lies whole in the stored bytes:
  // the header disagrees with the data.
  bool Ueberschuss = false;

  // Run-length layer: the last plain byte is kept from one member to the next.
  bool NachMarke = false;
  std::uint8_t LetztesByte = 0;

  THuffmanZustand Huffman;
  TCrunchZustand Crunch;
  TLzwZustand Lzw;

 private:
  int NaechsterBlockByte();
  int NaechstesDatenByte();
  bool BlockLesen();
  void AusgabeLeeren();

  TDateiNummer Archiv_ = kKeineDatei;
  std::unique_ptr<std::uint8_t[]> Block_;
  std::size_t Gueltig_ = 0;
  std::size_t Index_ = 0;
  bool Ende_ = true;
  std::uint64_t BlockPosition_ = 0;

  TDateiNummer AusgabeDatei_ = kKeineDatei;
  std::unique_ptr<std::uint8_t[]> Ausgabe_;
  std::size_t Fuellstand_ = 0;
  std::size_t CrcStand_ = 0;  // bytes of the buffer already in the running CRC
};

}  // namespace deplox::arc
