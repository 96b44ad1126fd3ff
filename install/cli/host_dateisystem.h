#pragma once
// The archive unit's file system on the host, for the command line: the DOS layer with the
// target folder as drive C: ("C:\"), and the archive by its host path under the name the unit
// was given. Member names (code page 850) become the DOS layer's names, matched against the
// folder's files without regard to case. File errors are told as the command line tells them.
#include <map>
#include <string>
#include <string_view>

#include "install/arc_dos.h"
#include "platform/dos/dos_dateisystem.h"

namespace deplox {

inline const std::string kHostZiel = "C:\\";

namespace intern {
// Made before the adapter that works on it.
struct TDosHalter {
  explicit TDosHalter(const std::string& zielordner);
  plattform::TDosDateisystem Dos;
};
}  // namespace intern

class THostDateisystem : private intern::TDosHalter, public TDosArcDateisystem {
 public:
  // `archivName` is the name the unit is given, `archivPfad` the host file it stands for.
  // With `nurPruefen` nothing is written: outputs are counted and dropped.
  THostDateisystem(std::string archivName, std::string archivPfad, std::string zielordner, bool nurPruefen);

  // The host path of one of the unit's paths.
  std::string HostPfad(const std::string& pfad) const;
  // The name a message gives it (UTF-8): a member by its own name, anything else by its host path.
  std::string AnzeigeName(const std::string& pfad) const;

  TDateiNummer Oeffnen(const std::string& pfad) override;
  bool Vorhanden(const std::string& pfad) override;
  TDateiNummer Anlegen(const std::string& pfad) override;
  std::size_t Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) override;
  void Schliessen(TDateiNummer datei) override;
  void Loeschen(const std::string& pfad) override;
  std::int64_t FreierPlatz(int laufwerk) override;

 private:
  // Runs `aufruf` and tells its file error with the member's or the archive's name.
  template <class F>
  auto Gemeldet(const std::string& pfad, F aufruf) const -> decltype(aufruf());

  std::string archivName_;
  std::string archivPfad_;
  bool nurPruefen_;
  std::map<TDateiNummer, std::string> attrappen_;  // outputs dropped while testing
  TDateiNummer naechsteAttrappe_ = 1 << 20;
};

}  // namespace deplox
