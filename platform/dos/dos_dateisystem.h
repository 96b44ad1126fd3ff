#pragma once
// The DOS file system as the run-time library offered it, over a drive map. Paths are the
// program's texts (cp1252) and are matched against the host's entries without regard to case;
// new names are created as written. Host names are UTF-8, converted here and nowhere else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datei/ersetzende_datei.h"
#include "platform/dos/dos_pfad.h"
#include "platform/dos/host_pfade.h"
#include "platform/dos/laufwerke.h"

namespace plattform {

// File attributes of a search.
inline constexpr std::uint8_t kDosSchreibgeschuetzt = 0x01;
inline constexpr std::uint8_t kDosVersteckt = 0x02;  // a name beginning with "."
inline constexpr std::uint8_t kDosSystem = 0x04;     // neither a regular file nor a folder
inline constexpr std::uint8_t kDosOrdner = 0x10;
inline constexpr std::uint8_t kDosArchiv = 0x20;  // every regular file
inline constexpr std::uint8_t kDosAlle = 0x3F;

// One block of a copy: the bytes taken from the source (0 at its end) and those that reached the
// target (fewer when the medium is full).
struct TUebertragen {
  std::size_t Gelesen = 0;
  std::size_t Geschrieben = 0;
};

struct TDosEintrag {
  std::string Name;  // cp1252, as the host spells it
  std::uint8_t Attribute = 0;
};

using TDosDatei = int;
inline constexpr TDosDatei kKeineDosDatei = -1;

// Told what the file system creates, writes and deletes, for whoever keeps a record of it. The
// path as the caller gave it and the host path it stands for.
class TDosBeobachter {
 public:
  virtual ~TDosBeobachter() = default;
  virtual void OrdnerAngelegt(std::string_view pfad, const std::filesystem::path& host) = 0;
  // A file written whole: a replacement that took its place, or a new file closed.
  virtual void DateiGeschrieben(std::string_view pfad, const std::filesystem::path& host) = 0;
  virtual void DateiGeloescht(std::string_view pfad, const std::filesystem::path& host) = 0;
};

// Failures raise EEAFehler (ea_fehler.h) unless a call says otherwise. The file operations are
// virtual so that a test can make the medium full or a read fail.
class TDosDateisystem : public THostPfade {
 public:
  // The current drive and folder become the host's working directory in DOS form.
  explicit TDosDateisystem(TLaufwerke laufwerke);
  ~TDosDateisystem() override;
  TDosDateisystem(const TDosDateisystem&) = delete;
  TDosDateisystem& operator=(const TDosDateisystem&) = delete;

  const TLaufwerke& Laufwerke() const { return laufwerke_; }
  // The observer, or nullptr for none; returns the one set before.
  TDosBeobachter* BeobachterSetzen(TDosBeobachter* beobachter);

  // "C:\APPKIT", the root as "C:\", with the names as the host spells them.
  std::string AktuellerOrdner() const;
  // False when the path names no folder; nothing changes then.
  bool OrdnerWechseln(std::string_view pfad);
  void OrdnerAnlegen(std::string_view pfad);
  // A regular file of that name.
  bool DateiVorhanden(std::string_view pfad) const;
  // The entries of a folder whose names match the mask's last part, in the order the host gives
  // them, at most `hoechstens`. Regular files are always found (with or without the archive and
  // read-only attributes); folders, hidden and system entries only when `attribute` asks for them.
  // Names that cp1252 cannot hold have no DOS path and are passed over; so are "." and "..".
  std::vector<TDosEintrag> Suchen(std::string_view maske, std::uint8_t attribute,
                                  std::size_t hoechstens = std::numeric_limits<std::size_t>::max()) const;
  // The drive of `pfad` names several folders (TLaufwerke): a disk changer.
  bool Wechsellaufwerk(std::string_view pfad) const;
  // A regular file `pfad`, looked for on each folder of its drive in turn, from the one in it;
  // the first that holds it stays in the drive, as a disk put in. False, with the drive as it
  // was, when none holds it. The current folder of the drive keeps its DOS path.
  bool DisketteMitDateiEinlegen(std::string_view pfad);
  // Free bytes of a drive ('A' to 'Z', 0 for the current one); -1 for a drive that is not mapped.
  std::int64_t FreierPlatz(char laufwerk) const;
  // Free bytes where the folder `pfad` lies, which may be another file system than its drive's
  // root (a folder of its own mount); -1 for a path on a drive that is not mapped.
  std::int64_t FreierPlatzIn(std::string_view pfad) const;

  // The host path that a DOS path stands for; nothing for a text that is no path or a drive that
  // is not mapped.
  std::optional<std::filesystem::path> HostPfad(std::string_view pfad) const override;
  // The DOS path of a host path: on the drive whose folder holds it most closely. Empty when no
  // drive holds it or a name in it has no cp1252 form.
  std::string DosForm(const std::filesystem::path& host) const;

  // Opens an existing regular file for reading only; never blocks on a named pipe.
  virtual TDosDatei Oeffnen(std::string_view pfad);
  // The same for a file the host names, which may have no DOS path; `name` for messages.
  virtual TDosDatei HostOeffnen(const std::filesystem::path& host, std::string_view name);
  // A new empty file; one of that name is unlinked first, so that a link of that name is never
  // written through and a file being read under that name stays whole for its reader.
  virtual TDosDatei Anlegen(std::string_view pfad);
  // The same for a file the host names, which may have no DOS path; `name` for messages.
  virtual TDosDatei HostAnlegen(const std::filesystem::path& host, std::string_view name);
  // A replacement of the file: written to a temporary file beside it, which takes its place only
  // by ErsetzenAbschliessen. Until then, and when the medium is full, the old file stays as it
  // was; Schliessen drops the replacement. A new file gets the host rights of the open file
  // `vorlage` less the umask, as cp gives them (those of any new file without one); a file that
  // is replaced keeps its own. Its date and time are those of the writing. The data is flushed
  // to the disk before it replaces a file, not for a new one. A target that is no regular file
  // (a named pipe, a device, a folder) raises: it is never opened.
  virtual TDosDatei Ersetzen(std::string_view pfad, TDosDatei vorlage = kKeineDosDatei);
  // The same for a file the host names, which may have no DOS path; `name` for messages.
  virtual TDosDatei HostErsetzen(const std::filesystem::path& host, std::string_view name,
                                 TDosDatei vorlage = kKeineDosDatei);
  // False when the medium was full; the old file then stays.
  virtual bool ErsetzenAbschliessen(TDosDatei datei);
  // A block of up to `anzahl` bytes from an open file to a replacement, inside the system where
  // it can (copy_file_range), else through Lesen and Schreiben. A failure of either raises.
  virtual TUebertragen Uebertragen(TDosDatei quelle, TDosDatei ziel, std::size_t anzahl);
  // Reads up to `anzahl` bytes; 0 at the end. A failure of the medium raises.
  virtual std::size_t Lesen(TDosDatei datei, std::uint8_t* ziel, std::size_t anzahl);
  // A full medium (ENOSPC, EDQUOT) is no failure: the count done comes back short.
  virtual std::size_t Schreiben(TDosDatei datei, const std::uint8_t* daten, std::size_t anzahl);
  // Positions past the end are allowed; reading there gives 0 bytes.
  virtual void Positionieren(TDosDatei datei, std::uint64_t position);
  // Closing a file opened for reading never fails.
  virtual void Schliessen(TDosDatei datei);
  virtual void Loeschen(std::string_view pfad);
  // The same for a file the host names.
  void HostLoeschen(const std::filesystem::path& host, std::string_view name);

 protected:
  // Uebertragen's way through the program, by Lesen and Schreiben.
  TUebertragen UebertragenMitPuffer(TDosDatei quelle, TDosDatei ziel, std::size_t anzahl);

  // A path resolved on the host: its DOS form with the names as the host spells them as far as
  // they exist, and the host path.
  struct TAufgeloest {
    TDosPfad Dos;
    std::filesystem::path Host;
  };
  std::optional<TAufgeloest> Aufloesen(std::string_view pfad) const;

 private:
  struct TOffen {
    int fd = -1;
    std::string pfad;  // as the caller gave it, for messages
    bool schreiben = false;
    std::unique_ptr<TErsetzendeDatei> ersatz;
    bool voll = false;                // the replacement met a full medium and is gone
    bool imSystem = true;             // copying into it inside the system has not failed yet
    std::filesystem::path host = {};  // of a file being written, for the observer
  };
  TOffen& Offen(TDosDatei datei);
  TDosDatei Eintragen(TOffen offen);

  TLaufwerke laufwerke_;
  TDosStandort standort_;
  // The host folder of each drive's current folder, as entering it found it.
  std::array<std::optional<std::filesystem::path>, 26> ordnerHost_;
  std::map<TDosDatei, TOffen> offen_;
  std::vector<std::uint8_t> puffer_;
  TDosDatei naechste_ = 1;
  TDosBeobachter* beobachter_ = nullptr;
};

// A whole file's bytes, read through the file system's operations.
std::string DateiEinlesen(TDosDateisystem& dos, std::string_view pfad);

}  // namespace plattform
