#pragma once
// The one way a user's file is replaced: the new bytes go to a fresh temporary file beside the
// target, which is flushed to the disk and renamed over it, so that the target is at every moment
// either the old file or the whole new one. Two writers of one target never mix: the last rename
// wins whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plattform {

// Writing the target failed. The text, "Kann nicht nach ZIEL schreiben: GRUND" (UTF-8), names
// the target as the caller gave it, never the temporary file.
class ESchreibfehler : public std::runtime_error {
 public:
  ESchreibfehler(const std::filesystem::path& ziel, int fehlernummer);
  const std::filesystem::path& Ziel() const { return ziel_; }
  int Fehlernummer() const { return fehlernummer_; }

 private:
  std::filesystem::path ziel_;
  int fehlernummer_;
};

// A target being written, block by block.
// - The temporary file is made like mkstemp in the target's folder (".NAME.XXXXXX"): no planted
//   name or link can redirect it, and no file of the user's is touched before the rename.
// - The new file gets the rights of the one it replaces (and its owner where the process may
//   give it), a new file `neueRechte` (0666 unless given) less the umask.
// - A target that is a symbolic link is written through to the file it names, as cp does.
// - A target that is no regular file (a device, a FIFO, a terminal) is written directly, or,
//   with TSonderziel::Ablehnen, refused with EINVAL without being opened (a FIFO without a
//   reader would stop the program for good).
// - On any failure, on destruction before Abschliessen and on SIGINT, SIGTERM or SIGHUP the
//   temporary file is removed; the signal then takes its earlier course.
// Every call throws ESchreibfehler when it fails. For a program's one thread.

// When the data is flushed to the disk before the rename: always, or only when a file is replaced
// (a new file has no old content to lose, and copying many new files then goes at the speed of cp).
enum class TSicherung { Immer, NurErsetzte };
enum class TSonderziel { Direkt, Ablehnen };

class TErsetzendeDatei {
 public:
  explicit TErsetzendeDatei(std::filesystem::path ziel, unsigned neueRechte = 0666,
                            TSicherung sicherung = TSicherung::Immer, TSonderziel sonderziel = TSonderziel::Direkt);
  ~TErsetzendeDatei();
  TErsetzendeDatei(const TErsetzendeDatei&) = delete;
  TErsetzendeDatei& operator=(const TErsetzendeDatei&) = delete;

  // One write(2) per call: give it blocks, not bytes.
  void Schreiben(std::string_view daten);
  // Up to `hoechstens` bytes taken from the open file `quelle` inside the system
  // (copy_file_range), without passing through the program; 0 at its end. Nothing when the
  // system cannot copy between these two files: read and Schreiben then. A full medium and any
  // other failure of the target throw as Schreiben does.
  std::optional<std::size_t> Uebernehmen(int quelle, std::size_t hoechstens);
  // fsync, then rename over the target. Nothing can be written afterwards.
  void Abschliessen();

  // Gives the pages of the file being replaced that the system keeps in memory back to it, so that
  // the rename has less to free; the file itself is not changed. Nothing for a new target or one
  // written directly. The one call that may run on another thread while this one writes.
  void AlteSeitenFreigeben() const;

  // The target is no regular file and is written directly.
  bool Direkt() const { return direkt_; }

 private:
  [[noreturn]] void Fehler(int fehlernummer);
  void Verwerfen();

  std::filesystem::path ziel_;  // as given, for messages
  std::string echt_;            // the file that is replaced, links resolved
  std::string temporaer_;       // empty when writing directly or once renamed
  int fd_ = -1;
  int platz_ = -1;  // slot in the list of temporary files a signal removes
  bool direkt_ = false;
  bool sichern_ = true;
  bool ersetzt_ = false;  // a file was there
  // Bytes written, and up to where the disk has been asked to take them.
  static constexpr std::uint64_t kAnstossen = std::uint64_t{8} << 20;
  std::uint64_t geschrieben_ = 0;
  std::uint64_t angestossen_ = 0;
};

// The whole new content at once.
void DateiErsetzen(const std::filesystem::path& ziel, std::string_view inhalt,
                   TSicherung sicherung = TSicherung::Immer);

}  // namespace plattform
