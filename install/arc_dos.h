#pragma once
// The archive unit on the DOS layer, for the installation run: its files through the drive map,
// its overwrite question as a message box. The unit's paths are in code page 850 like the member
// names of the archive; the installer's are cp1252. The archive's name and the target folder are
// given to the unit in code page 850 and mapped back here whole, so no character of them is lost
// and the unit's reports hold one code page only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "install/arc/arc_extrahieren.h"
#include "platform/dos/dos_dateisystem.h"

namespace deplox {

// How a member's file is written: created anew in place (the command line's "x"), or as a
// replacement that takes the old file's place only once the member is complete (the
// installation: a full medium, a file error or a signal leave the old file as it was).
enum class TMitgliedsausgabe { Anlegen, Ersetzen };

class TDosArcDateisystem : public TArcDateisystem {
 public:
  // `archiv` and `zielordner` as the run names them (cp1252). The unit is given the target
  // folder as its drive's root ("C:\\"), which this file system maps back to the folder, so
  // that the unit's 79 characters never cut a long folder or the names in it.
  TDosArcDateisystem(plattform::TDosDateisystem& dos, const std::string& archiv, const std::string& zielordner,
                     TMitgliedsausgabe ausgabe = TMitgliedsausgabe::Anlegen);

  // The names to give the unit.
  const std::string& ArchivFuerDieEinheit() const { return archivEinheit_; }
  const std::string& ZielFuerDieEinheit() const { return zielEinheit_; }
  // The DOS path (cp1252) of one of the unit's paths.
  std::string DosPfad(const std::string& pfad) const;

  bool NameBindbar(const std::string& pfad) override;
  TDateiNummer Oeffnen(const std::string& pfad) override;
  std::size_t Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) override;
  void Positionieren(TDateiNummer datei, std::uint64_t position) override;
  bool Vorhanden(const std::string& pfad) override;
  TDateiNummer Anlegen(const std::string& pfad) override;
  std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) override;
  // A replacement takes the old file's place here. One that met a full medium leaves the old
  // file; a full medium found only now raises, as no short write reported it.
  void Schliessen(TDateiNummer datei) override;
  void Verwerfen(TDateiNummer datei) override;
  // With replacements a member's old file is not deleted before the member is written: its
  // replacement takes its place when complete.
  void Loeschen(const std::string& pfad) override;
  // The free space where the target folder lies, which may be a file system of its own.
  std::int64_t FreierPlatz(int laufwerk) override;

 protected:
  // A file opened for reading elsewhere, read ahead from here on like those Oeffnen opens.
  TDateiNummer Vorauslesend(TDateiNummer datei);

 private:
  // The unit reads its archive in blocks of 4096 bytes, a call of the system each; a file opened
  // for reading is read ahead here in pieces of kVorrat bytes, from which those blocks are served.
  // The file's own position stays at the end of the piece. A read of half a piece or more (a
  // stored member's) takes what the piece holds and the rest from the file as it is: a piece
  // would save it nothing.
  static constexpr std::size_t kVorrat = std::size_t{64} << 10;
  struct TVorrat {
    std::vector<std::uint8_t> Daten;
    std::uint64_t Position = 0;  // of Daten[0] in the file
    std::size_t Anfang = 0;      // the next byte to hand out
    std::size_t Ende = 0;        // of what was read
  };
  std::size_t DirektLesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl);

  std::map<TDateiNummer, TVorrat> vorrat_;
  // The replacements being written: their DOS path, and whether one of their writes came back
  // short (the unit has reported that).
  struct TErsatz {
    std::string Pfad;
    bool Kurz = false;
  };
  std::map<TDateiNummer, TErsatz> ersatz_;
  plattform::TDosDateisystem& dos_;
  TMitgliedsausgabe ausgabe_;
  std::string archiv_;
  std::string archivEinheit_;
  std::string ziel_;
  std::string zielEinheit_;
};

// The unit's overwrite question as the information box "…überschreiben?" with "&Nein", "&OK"
// and "&Alles".
class TMeldungsNachfrage : public TArcNachfrage {
 public:
  explicit TMeldungsNachfrage(const TDosArcDateisystem& dateisystem) : dateisystem_(dateisystem) {}
  TArcAntwort Fragen(const TArcFrage& frage) override;

 private:
  const TDosArcDateisystem& dateisystem_;
};

}  // namespace deplox
