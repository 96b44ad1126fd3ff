/*
 * Removes one file, link or empty folder and reports the outcome as a value. The public functions
 * share one course: Aufsuchen opens the folder that holds the entry, Ansehen looks at the entry
 * and deals with a link, the caller checks its type, and Loesen removes it. The steps after
 * Aufsuchen name the entry relative to the folder held open, so a folder renamed or exchanged on
 * the way meanwhile does not lead them elsewhere.
 */
#include "platform/datei/entfernen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace plattform {
namespace {

namespace fs = std::filesystem;

// An open descriptor, closed when it goes.
class TFd {
 public:
  explicit TFd(int fd = -1) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(TFd&& anderer) noexcept : fd_(anderer.fd_) { anderer.fd_ = -1; }
  // Swapping hands the old descriptor to the source, whose destructor closes it.
  TFd& operator=(TFd&& anderer) noexcept {
    std::swap(fd_, anderer.fd_);
    return *this;
  }
  int Nummer() const { return fd_; }

 private:
  int fd_;
};

// The folder that holds the last part of `pfad`, entered part by part from "/" without following
// a link; or why not.
struct TOrt {
  TFd Ordner;
  std::string Name;
  std::optional<TEntfernergebnis> Nicht;
};

TOrt Aufsuchen(const fs::path& pfad) {
  TOrt ort;
  // A path that ends in a slash has no file name and is refused, as is "/" itself.
  if (!pfad.is_absolute() || !pfad.has_filename()) {
    ort.Nicht = TEntfernergebnis{TEntfernt::Ungueltig, 0};
    return ort;
  }
  // The whole path is checked before the first folder is opened.
  for (const fs::path& teil : pfad.relative_path())
    if (teil == "." || teil == ".." || teil.empty()) {
      ort.Nicht = TEntfernergebnis{TEntfernt::Ungueltig, 0};
      return ort;
    }
  // O_PATH needs no right to read the folder; the descriptor serves only as the starting point for
  // the *at calls.
  ort.Ordner = TFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  const fs::path oben = pfad.relative_path().parent_path();
  // For "/a/b/c" this enters "a" and then "b"; "c" becomes Name and is not opened here.
  for (const fs::path& teil : oben) {
    const int weiter = ::openat(ort.Ordner.Nummer(), teil.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (weiter < 0) {
      const int fehler = errno;
      if (fehler == ENOENT) {
        ort.Nicht = TEntfernergebnis{TEntfernt::Fehlt, 0};
      } else if (fehler == ENOTDIR || fehler == ELOOP) {
        // With these flags a link fails to open just as a plain file does, so both get the same
        // answer.
        ort.Nicht = TEntfernergebnis{TEntfernt::UeberVerknuepfung, 0};
      } else {
        ort.Nicht = TEntfernergebnis{TEntfernt::Fehler, fehler};
      }
      return ort;
    }
    // The folder above passes into the temporary and is closed at the end of this statement; only
    // the deepest one stays open.
    ort.Ordner = TFd(weiter);
  }
  ort.Name = pfad.filename().string();
  return ort;
}

// `art` is the flag for unlinkat: 0 for a file or link, AT_REMOVEDIR for a folder. `erfolg` is
// what a success is reported as.
TEntfernergebnis Loesen(const TOrt& ort, int art, TEntfernt erfolg) {
  if (::unlinkat(ort.Ordner.Nummer(), ort.Name.c_str(), art) == 0) return {erfolg, 0};
  const int fehler = errno;
  if (fehler == ENOENT) return {TEntfernt::Fehlt, 0};
  // POSIX allows either number for a folder that is not empty.
  if (fehler == ENOTEMPTY || fehler == EEXIST) return {TEntfernt::NichtLeer, 0};
  return {TEntfernt::Fehler, fehler};
}

// What stands in the last place, looked at itself; nothing when it is gone.
std::optional<TEntfernergebnis> Ansehen(const TOrt& ort, struct stat& angaben) {
  if (::fstatat(ort.Ordner.Nummer(), ort.Name.c_str(), &angaben, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return TEntfernergebnis{TEntfernt::Fehlt, 0};
    return TEntfernergebnis{TEntfernt::Fehler, errno};
  }
  // A link is finished with here, and the callers return any result they get. Only nullopt lets
  // them go on, with `angaben` filled.
  if (S_ISLNK(angaben.st_mode)) return Loesen(ort, 0, TEntfernt::Verknuepfung);
  return std::nullopt;
}

}  // namespace

TEntfernergebnis DateiEntfernenWennGleich(const fs::path& pfad, const TPruefsumme& summe) {
  const TOrt ort = Aufsuchen(pfad);
  if (ort.Nicht) return *ort.Nicht;
  struct stat angaben {};
  if (const auto anders = Ansehen(ort, angaben)) return *anders;
  if (!S_ISREG(angaben.st_mode)) return {TEntfernt::AndereArt, 0};
  // Another size already proves a change and spares reading the file.
  if (static_cast<std::uint64_t>(angaben.st_size) != summe.Groesse) return {TEntfernt::Geaendert, 0};

  // The entry may have been exchanged since the look at it: O_NOFOLLOW refuses a link, and
  // O_NONBLOCK keeps a FIFO from holding up the open.
  const TFd datei(::openat(ort.Ordner.Nummer(), ort.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (datei.Nummer() < 0) return {TEntfernt::Fehler, errno};
  struct stat offen {};
  // Taken from the descriptor, this describes the very file that is read; `angaben` came by name.
  if (::fstat(datei.Nummer(), &offen) != 0) return {TEntfernt::Fehler, errno};
  const TPruefsummenergebnis gelesen = PruefsummeLesen(datei.Nummer());
  if (!gelesen.Summe) return {TEntfernt::Fehler, gelesen.Fehlernummer};
  if (!(*gelesen.Summe == summe)) return {TEntfernt::Geaendert, 0};
  // The name must still be the file that was read, not one put in its place meanwhile.
  struct stat jetzt {};
  // Inode and device together identify a file. The check is by name because unlinkat removes a
  // name, not an open file.
  if (::fstatat(ort.Ordner.Nummer(), ort.Name.c_str(), &jetzt, AT_SYMLINK_NOFOLLOW) != 0 ||
      jetzt.st_ino != offen.st_ino || jetzt.st_dev != offen.st_dev)
    return {TEntfernt::Geaendert, 0};
  return Loesen(ort, 0, TEntfernt::Entfernt);
}

TEntfernergebnis DateiEntfernen(const fs::path& pfad) {
  const TOrt ort = Aufsuchen(pfad);
  if (ort.Nicht) return *ort.Nicht;
  struct stat angaben {};
  if (const auto anders = Ansehen(ort, angaben)) return *anders;
  if (!S_ISREG(angaben.st_mode)) return {TEntfernt::AndereArt, 0};
  return Loesen(ort, 0, TEntfernt::Entfernt);
}

TEntfernergebnis OrdnerEntfernenWennLeer(const fs::path& pfad) {
  const TOrt ort = Aufsuchen(pfad);
  if (ort.Nicht) return *ort.Nicht;
  struct stat angaben {};
  if (const auto anders = Ansehen(ort, angaben)) return *anders;
  if (!S_ISDIR(angaben.st_mode)) return {TEntfernt::AndereArt, 0};
  // The system itself refuses a folder that holds something, so no listing is needed beforehand.
  return Loesen(ort, AT_REMOVEDIR, TEntfernt::Entfernt);
}

}  // namespace plattform
