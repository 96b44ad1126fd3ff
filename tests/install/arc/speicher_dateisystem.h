#pragma once
// An in-memory file system for the archive unit, for the tests and the fuzz target: files are
// byte vectors, and a test can set free space, a full medium and failing operations.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "install/arc/datei_fehler.h"
#include "install/arc/dateisystem.h"
#include "install/arc/nachfrage.h"

namespace deplox::test {

using TBytes = std::vector<std::uint8_t>;

class TSpeicherDateisystem : public TArcDateisystem {
 public:
  std::map<std::string, TBytes> Dateien;
  std::map<int, std::int64_t> FreierPlatzJeLaufwerk;  // missing drives: kFreiVorgabe
  std::int64_t FreiVorgabe = std::numeric_limits<std::int32_t>::max();
  std::size_t Schreibgrenze = std::numeric_limits<std::size_t>::max();  // bytes a medium takes
  std::size_t Lesegrenze = std::numeric_limits<std::size_t>::max();     // bytes a read gives at most
  std::optional<std::uint64_t> Unlesbar;  // a byte of every file that a read reaching it fails on
  int Lesezahl = 0;
  std::set<std::string> Unbindbar;
  std::set<std::string> AnlegenScheitert;                            // raise EDateiFehler with code 5
  std::map<std::string, std::vector<std::size_t>> Schreibvorgaenge;  // sizes of each write
  std::vector<std::string> Protokoll;                                // every output-side operation with its path
  int OffeneDateien = 0;

  bool NameBindbar(const std::string& pfad) override { return !pfad.empty() && !Unbindbar.count(pfad); }

  TDateiNummer Oeffnen(const std::string& pfad) override {
    if (!Dateien.count(pfad)) return kKeineDatei;
    return Neu(pfad, false);
  }
  std::size_t Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) override {
    ++Lesezahl;
    Offen& o = Handles_.at(datei);
    const TBytes& d = Dateien[o.Pfad];
    if (o.Position >= d.size()) return 0;
    const std::size_t n = std::min({anzahl, Lesegrenze, static_cast<std::size_t>(d.size() - o.Position)});
    if (Unlesbar && *Unlesbar >= o.Position && *Unlesbar < o.Position + n) return 0;
    std::copy_n(d.begin() + static_cast<std::ptrdiff_t>(o.Position), n, ziel);
    o.Position += n;
    return n;
  }
  void Positionieren(TDateiNummer datei, std::uint64_t position) override { Handles_.at(datei).Position = position; }

  bool Vorhanden(const std::string& pfad) override {
    Protokoll.push_back("Vorhanden " + pfad);
    return Dateien.count(pfad) > 0;
  }
  TDateiNummer Anlegen(const std::string& pfad) override {
    Protokoll.push_back("Anlegen " + pfad);
    if (AnlegenScheitert.count(pfad)) throw EDateiFehler(5, pfad, "Datei kann nicht angelegt werden: " + pfad);
    Dateien[pfad].clear();
    Schreibvorgaenge[pfad].clear();
    return Neu(pfad, true);
  }
  std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) override {
    Offen& o = Handles_.at(datei);
    Schreibvorgaenge[o.Pfad].push_back(anzahl);
    const std::size_t n = std::min(anzahl, Schreibgrenze - std::min(Schreibgrenze, Belegt_));
    Dateien[o.Pfad].insert(Dateien[o.Pfad].end(), daten, daten + n);
    Belegt_ += n;
    return n;
  }
  void Schliessen(TDateiNummer datei) override {
    Handles_.erase(datei);
    --OffeneDateien;
  }
  void Loeschen(const std::string& pfad) override {
    Protokoll.push_back("Loeschen " + pfad);
    if (!Dateien.erase(pfad)) throw EDateiFehler(2, pfad, "Datei kann nicht gelöscht werden: " + pfad);
  }
  std::int64_t FreierPlatz(int laufwerk) override {
    auto it = FreierPlatzJeLaufwerk.find(laufwerk);
    return it == FreierPlatzJeLaufwerk.end() ? FreiVorgabe : it->second;
  }

 private:
  struct Offen {
    std::string Pfad;
    std::uint64_t Position = 0;
  };
  TDateiNummer Neu(const std::string& pfad, bool /*schreiben*/) {
    ++OffeneDateien;
    Handles_[Naechste_] = {pfad, 0};
    return Naechste_++;
  }
  std::map<int, Offen> Handles_;
  int Naechste_ = 3;
  std::size_t Belegt_ = 0;
};

// Gives the answers of a script in order ("&OK" once it runs out) and keeps every question.
class TSkriptNachfrage : public TArcNachfrage {
 public:
  std::vector<TArcAntwort> Antworten;
  std::vector<TArcFrage> Fragen_;

  TArcAntwort Fragen(const TArcFrage& frage) override {
    Fragen_.push_back(frage);
    if (Fragen_.size() > Antworten.size()) return TArcAntwort::OK;
    return Antworten[Fragen_.size() - 1];
  }
};

}  // namespace deplox::test
