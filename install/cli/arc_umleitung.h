#pragma once
// The archive unit's file system for a run whose output is no file of the target folder (the
// decoded bytes to standard output, a member into a temporary file): the archive is read as
// another file system reads it; the one output of each member is the deriving class's.
#include <cstdint>
#include <limits>
#include <string>

#include "install/arc/dateisystem.h"

namespace deplox {

class TArcUmleitung : public TArcDateisystem {
 public:
  explicit TArcUmleitung(TArcDateisystem& innen) : innen_(innen) {}

  bool NameBindbar(const std::string& pfad) override { return innen_.NameBindbar(pfad); }
  TDateiNummer Oeffnen(const std::string& pfad) override { return innen_.Oeffnen(pfad); }
  std::size_t Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) override {
    return innen_.Lesen(datei, ziel, anzahl);
  }
  void Positionieren(TDateiNummer datei, std::uint64_t position) override { innen_.Positionieren(datei, position); }
  bool Vorhanden(const std::string&) override { return false; }
  TDateiNummer Anlegen(const std::string&) override { return kAusgabe; }
  std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) override {
    if (datei != kAusgabe) return innen_.Schreiben(datei, daten, anzahl);
    return Ausgeben(daten, anzahl);
  }
  void Schliessen(TDateiNummer datei) override {
    if (datei != kAusgabe) return innen_.Schliessen(datei);
    AusgabeSchliessen();
  }
  void Loeschen(const std::string&) override {}
  std::int64_t FreierPlatz(int) override { return std::numeric_limits<std::int64_t>::max(); }

 protected:
  // The member's bytes; all of them are taken, or the call raises.
  virtual std::size_t Ausgeben(const std::uint8_t* daten, std::size_t anzahl) = 0;
  virtual void AusgabeSchliessen() = 0;

 private:
  static constexpr TDateiNummer kAusgabe = 1 << 24;  // apart from the archive's numbers
  TArcDateisystem& innen_;
};

}  // namespace deplox
