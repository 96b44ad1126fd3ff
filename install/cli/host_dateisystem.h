#pragma once
// The archive unit's file system on the host, for the command line: the archive by its host path
// under the name the unit was given, and the target folder as drive C: ("C:\"). Member names
// (code page 850) become UTF-8 file names in the target folder, matched against the files it
// held before without regard to case (a name that code page 850 cannot hold matches none), and
// against those this run wrote by their exact names. File errors are told as the command line
// tells them.
#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// A member whose host file an earlier member of the same run wrote: its name and that file's.
// `ersetzt`: it took the file's place (-o); otherwise its bytes were decoded and dropped.
using TDoppelterName = std::function<void(const std::string& mitglied, const std::string& datei, bool ersetzt)>;

class THostDateisystem : private intern::TDosHalter, public TDosArcDateisystem {
 public:
  // `archivName` is the name the unit is given, `archivPfad` the host file it stands for.
  // With `nurPruefen` nothing is written: outputs are counted and dropped.
  THostDateisystem(std::string archivName, std::string archivPfad, std::string zielordner, bool nurPruefen);

  // Two members of one run whose names give one host file (one name twice, or two names the
  // host takes for one file): the second replaces the first only with `ueberschreiben`; each
  // such member is told to `melden`.
  void DoppelteNamen(bool ueberschreiben, TDoppelterName melden);

  // The host path of one of the unit's paths: a member's by the file of its name that the
  // folder holds, else by its name in UTF-8.
  std::string HostPfad(const std::string& pfad) const;
  // The name a message gives it (UTF-8): a member by its own name, anything else by its host path.
  std::string AnzeigeName(const std::string& pfad) const;
  // The host file that the last output of this path went to; none when it was dropped.
  std::optional<std::string> Angelegt(const std::string& pfad) const;

  bool NameBindbar(const std::string& pfad) override;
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
  // The member name (cp850) of a path in the target folder; none for any other path.
  std::optional<std::string> Mitglied(const std::string& pfad) const;
  // The name of the folder's file for a member, as the host spells it: one of exactly its name,
  // else one the folder held before of its name in another case; none when it has none.
  std::optional<std::string> Vorhandener(const std::string& mitglied) const;
  // The file an earlier member of this run wrote that a host name stands for: the file of that
  // name, or the same file under another name; none when the name stands for none of them.
  std::optional<std::string> Eigene(const std::string& name) const;
  // The host file name a member is written to.
  std::string Hostname(const std::string& mitglied) const;
  // A host file of the target folder.
  std::string Im(const std::string& name) const;
  // The unit's path of an open output, for its messages.
  std::string Pfad(TDateiNummer datei) const;
  TDateiNummer Attrappe(const std::string& pfad);

  std::string archivName_;
  std::string archivPfad_;
  std::string zielordner_;
  bool nurPruefen_;
  bool ueberschreiben_ = false;
  TDoppelterName doppelt_;
  // The folder's names by their capitals in code page 850, read once; kept up to date with
  // what this run creates and deletes.
  mutable std::optional<std::map<std::string, std::vector<std::string>>> verzeichnis_;
  std::set<std::string> geschrieben_;                      // host names this run has written
  std::map<std::pair<dev_t, ino_t>, std::string> eigene_;  // their files, by device and inode
  std::map<std::string, std::string> angelegt_;            // unit path to the host file of its last output
  std::map<TDateiNummer, std::string> offen_;              // outputs written, by their unit paths
  std::map<TDateiNummer, std::string> attrappen_;          // outputs dropped
  TDateiNummer naechsteAttrappe_ = 1 << 20;
};

}  // namespace deplox
