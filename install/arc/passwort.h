#pragma once
// Garbled members, as arc's "g" writes them: each stored byte of a member XORed with the
// password, its ASCII letters in capitals and its other bytes as given, from the member's first
// stored byte on. Headers are not garbled, so the members can be listed without it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/arc/arc_eintrag.h"
#include "install/arc/dateisystem.h"

namespace deplox::arc {

class TArcPasswort {
 public:
  // An empty password garbles nothing (arc then garbles with what follows it in memory).
  explicit TArcPasswort(std::string_view text);

  bool Leer() const { return schluessel_.empty(); }
  // Garbles, or ungarbles, `n` bytes that begin `versatz` bytes into a member's stored data.
  void Anwenden(std::uint8_t* daten, std::size_t n, std::uint64_t versatz) const;

 private:
  std::string schluessel_;
};

// The archive file read through the password: the stored bytes of the given members come back
// plain, everything else as it is. Every other call goes to the file system underneath.
class TPasswortDateisystem : public TArcDateisystem {
 public:
  TPasswortDateisystem(TArcDateisystem& innen, std::string archivName, const std::vector<TArcMitglied>& mitglieder,
                       const TArcPasswort& passwort);

  bool NameBindbar(const std::string& pfad) override { return innen_.NameBindbar(pfad); }
  TDateiNummer Oeffnen(const std::string& pfad) override;
  std::size_t Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) override;
  void Positionieren(TDateiNummer datei, std::uint64_t position) override;
  bool Vorhanden(const std::string& pfad) override { return innen_.Vorhanden(pfad); }
  TDateiNummer Anlegen(const std::string& pfad) override { return innen_.Anlegen(pfad); }
  std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) override {
    return innen_.Schreiben(datei, daten, anzahl);
  }
  void Schliessen(TDateiNummer datei) override;
  void Verwerfen(TDateiNummer datei) override { innen_.Verwerfen(datei); }
  void Loeschen(const std::string& pfad) override { innen_.Loeschen(pfad); }
  std::int64_t FreierPlatz(int laufwerk) override { return innen_.FreierPlatz(laufwerk); }

 private:
  struct TBereich {
    std::uint64_t Anfang;
    std::uint64_t Ende;
  };
  TArcDateisystem& innen_;
  std::string archivName_;
  std::vector<TBereich> bereiche_;  // ascending, as the members lie in the file
  const TArcPasswort& passwort_;
  TDateiNummer archiv_ = kKeineDatei;
  std::uint64_t position_ = 0;
};

}  // namespace deplox::arc
