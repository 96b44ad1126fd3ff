#pragma once
// The archive unit's file system. The installer, the command line and the tests each plug in
// their own. Paths are the unit's DOS paths (bytes in code page 850); the implementation maps
// them to whatever it stands on.
#include <cstddef>
#include <cstdint>
#include <string>

namespace deplox {

using TDateiNummer = int;
inline constexpr TDateiNummer kKeineDatei = -1;

class TArcDateisystem {
 public:
  virtual ~TArcDateisystem() = default;

  // False for a path the file system cannot use at all (not merely a missing file).
  virtual bool NameBindbar(const std::string& pfad) = 0;

  // Reading side: never raises. Opening gives kKeineDatei on failure; a failed read gives 0.
  virtual TDateiNummer Oeffnen(const std::string& pfad) = 0;
  virtual std::size_t Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) = 0;
  // Positions past the end are allowed; reading there gives 0 bytes.
  virtual void Positionieren(TDateiNummer datei, std::uint64_t position) = 0;

  // Output side: failures raise EDateiFehler. A full medium is not a failure of Schreiben:
  // it completes with fewer bytes than asked.
  virtual bool Vorhanden(const std::string& pfad) = 0;        // opens as an existing file and closes
  virtual TDateiNummer Anlegen(const std::string& pfad) = 0;  // replaces a file of that name
  virtual std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) = 0;
  virtual void Schliessen(TDateiNummer datei) = 0;
  // An output file that a failure left unfinished: a file system that writes a replacement
  // drops it here, so the old file stays. Never raises; by default the file is only closed.
  virtual void Verwerfen(TDateiNummer datei) {
    try {
      Schliessen(datei);
    } catch (...) {
    }
  }
  virtual void Loeschen(const std::string& pfad) = 0;

  // Free bytes of drive 1 = A, 2 = B, ... (0: the current drive); -1 for an invalid drive.
  virtual std::int64_t FreierPlatz(int laufwerk) = 0;
};

}  // namespace deplox
