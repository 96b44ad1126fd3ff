#pragma once
// The archive unit's file system on the host, for the command line. The unit sees the target
// folder as drive C: ("C:\"), and the archive under the name it was given; member names are
// converted from code page 850 to UTF-8 where they become host file names.
#include <map>
#include <string>
#include <string_view>

#include "install/arc/dateisystem.h"

namespace deplox {

inline const std::string kHostZiel = "C:\\";

class THostDateisystem : public TArcDateisystem {
 public:
  // `archivName` is the name the unit is given, `archivPfad` the host file it stands for.
  // With `nurPruefen` nothing is written: outputs are counted and dropped.
  THostDateisystem(std::string archivName, std::string archivPfad, std::string zielordner, bool nurPruefen);
  ~THostDateisystem() override;

  // The host path of one of the unit's paths.
  std::string HostPfad(const std::string& pfad) const;
  // The name a message gives it (UTF-8): a member by its own name, anything else by its host path.
  std::string AnzeigeName(const std::string& pfad) const;

  bool NameBindbar(const std::string& pfad) override;
  TDateiNummer Oeffnen(const std::string& pfad) override;
  std::size_t Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) override;
  void Positionieren(TDateiNummer datei, std::uint64_t position) override;
  bool Vorhanden(const std::string& pfad) override;
  TDateiNummer Anlegen(const std::string& pfad) override;
  std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) override;
  void Schliessen(TDateiNummer datei) override;
  void Loeschen(const std::string& pfad) override;
  std::int64_t FreierPlatz(int laufwerk) override;

 private:
  std::string archivName_;
  std::string archivPfad_;
  std::string zielordner_;
  bool nurPruefen_;
  [[noreturn]] void Dateifehler(int fehlernummer, std::string_view vorgang, const std::string& pfad) const;

  std::map<TDateiNummer, std::string> ausgaben_;  // open output files and their paths in the unit
  TDateiNummer naechsteAttrappe_ = 1 << 20;
};

}  // namespace deplox
