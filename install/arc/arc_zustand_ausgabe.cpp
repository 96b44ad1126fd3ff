// Extraction's output buffer: one of 65000 bytes, written in one block write when it is full and
// when the member's file is closed. (The archive writer is arc_schreiben.h.)
#include <cstring>

#include "install/arc/arc_zustand.h"

namespace deplox::arc {

void TArcZustand::AusgabeAnlegen(const std::string& pfad) {
  AusgabeDatei_ = Dateisystem.Anlegen(pfad);
  Fuellstand_ = 0;
  CrcStand_ = 0;
}

// Takes only bytes not yet counted: with CrcStand_ 100 and Fuellstand_ 300 it adds 200, and a
// second call adds none.
void TArcZustand::CrcNachziehen() {
  Crc = Crc16({Ausgabe_.get() + CrcStand_, Fuellstand_ - CrcStand_}, Crc);
  CrcStand_ = Fuellstand_;
}

void TArcZustand::SchreibeBlock(const std::uint8_t* daten, std::size_t anzahl) {
  // Cutting to Offen first lets the loop run without further checks against the member's length.
  anzahl = std::min<std::size_t>(anzahl, Offen);
  Offen -= static_cast<std::uint32_t>(anzahl);
  while (anzahl > 0) {
    const std::size_t n = std::min(anzahl, kAusgabePuffer - Fuellstand_);
    std::memcpy(Ausgabe_.get() + Fuellstand_, daten, n);
    Fuellstand_ += n;
    daten += n;
    anzahl -= n;
    // Emptying at once when full leaves room for at least one byte, which SchreibeByte relies on.
    if (Fuellstand_ == kAusgabePuffer) AusgabeLeeren();
  }
}

void TArcZustand::SchreibeWiederholt(std::uint8_t b, std::size_t anzahl) {
  anzahl = std::min<std::size_t>(anzahl, Offen);
  Offen -= static_cast<std::uint32_t>(anzahl);
  while (anzahl > 0) {
    const std::size_t n = std::min(anzahl, kAusgabePuffer - Fuellstand_);
    std::memset(Ausgabe_.get() + Fuellstand_, b, n);
    Fuellstand_ += n;
    anzahl -= n;
    if (Fuellstand_ == kAusgabePuffer) AusgabeLeeren();
  }
}

void TArcZustand::AusgabeLeeren() {
  // The CRC must take the bytes before the buffer is reused.
  CrcNachziehen();
  CrcStand_ = 0;
  if (Fuellstand_ == 0) return;
  const std::size_t geschrieben = Dateisystem.Schreiben(AusgabeDatei_, Ausgabe_.get(), Fuellstand_);
  if (geschrieben < Fuellstand_) ArcFehler("Fehler beim Schreiben auf " + Mitgliedsname);
  // Emptied even after a short write, so decoding goes on and the CRC still covers every decoded
  // byte.
  Fuellstand_ = 0;
}

void TArcZustand::AusgabeSchliessen() {
  AusgabeLeeren();
  const TDateiNummer datei = AusgabeDatei_;
  // Cleared before closing, so the destructor does not discard the file again if Schliessen
  // raises.
  AusgabeDatei_ = kKeineDatei;
  Dateisystem.Schliessen(datei);
}

}  // namespace deplox::arc
