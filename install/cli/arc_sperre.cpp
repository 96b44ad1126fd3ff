/*
 * Takes an advisory flock on an archive for as long as the object lives. The constructor opens the
 * file, or its folder when a writer finds no file, lets Sperren get the lock, then checks that the
 * path still leads to what was locked and starts again if not. Only a descriptor that passes this
 * check reaches fd_, which the destructor closes.
 */
#include "install/cli/arc_sperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>

#include "install/arc/datei_fehler.h"
#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

// Inode numbers are unique only within one device, so both must match.
bool Gleich(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

TArcSperre::TArcSperre(const std::string& archiv, TArt art, bool nichtWarten, std::ostream& meldungen)
    : archiv_(archiv), art_(art), nichtWarten_(nichtWarten), meldungen_(meldungen) {
  for (;;) {
    // O_NONBLOCK: a named pipe of that name must not stop the program.
    const int fd = ::open(archiv.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      const int fehler = errno;
      if (art == TArt::Lesen)
        throw EDateiFehler(fehler, archiv,
                           "Kein Zugriff auf Archiv " + plattform::Sichtbar(archiv) + " (" +
                               plattform::SystemfehlerText(fehler) + ")");
      if (fehler != ENOENT) return;
      // A new archive: its folder, until another run has made it.
      std::filesystem::path ordner = std::filesystem::path(archiv).parent_path();
      if (ordner.empty()) ordner = ".";
      const int ordnerFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (ordnerFd < 0) return;  // writing there tells
      Sperren(ordnerFd);
      // Another run may have created the archive before the folder lock was granted; the next
      // round then locks the file itself.
      struct stat st {};
      if (::lstat(archiv.c_str(), &st) != 0 && errno == ENOENT) {
        fd_ = ordnerFd;
        return;
      }
      ::close(ordnerFd);
      continue;
    }
    struct stat offen {};
    if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode)) {
      const int fehler = S_ISDIR(offen.st_mode) ? EISDIR : EINVAL;
      ::close(fd);
      if (art == TArt::Lesen)
        throw EDateiFehler(fehler, archiv,
                           "Kein Zugriff auf Archiv " + plattform::Sichtbar(archiv) + " (" +
                               plattform::SystemfehlerText(fehler) + ")");
      return;
    }
    Sperren(fd);
    struct stat jetzt {};
    // If this run waited on inode 7 and a rename put inode 8 under the name, the two differ and
    // the loop opens inode 8.
    if (::stat(archiv.c_str(), &jetzt) == 0 && Gleich(jetzt, offen)) {
      fd_ = fd;
      return;
    }
    ::close(fd);  // replaced while this run waited: the lock belongs on the new file
  }
}

TArcSperre::~TArcSperre() {
  // Closing the descriptor releases the lock; fd_ is still -1 where the constructor returned
  // without one.
  if (fd_ >= 0) ::close(fd_);
}

void TArcSperre::Sperren(int fd) {
  const int art = art_ == TArt::Aendern ? LOCK_EX : LOCK_SH;
  if (::flock(fd, art | LOCK_NB) == 0) return;
  if (errno != EWOULDBLOCK) return;  // a file system without locks: as before them
  if (nichtWarten_) {
    // Saved first, since close may overwrite errno.
    const int nummer = errno;
    ::close(fd);
    throw EDateiFehler(nummer, archiv_,
                       "Das Archiv " + plattform::Sichtbar(archiv_) + " wird gerade geändert; " +
                           (art_ == TArt::Aendern ? "nichts geändert" : "nichts gelesen") + " (--nicht-warten)");
  }
  if (!gewartet_)
    meldungen_ << "deplox: Warte auf das Archiv " << plattform::Sichtbar(archiv_) << ", das gerade geändert wird\n"
               << std::flush;
  // Kept across rounds of the constructor's loop, so the notice appears once per object.
  gewartet_ = true;
  // A signal can interrupt the blocking call, which is then repeated.
  while (::flock(fd, art) != 0 && errno == EINTR) {
  }
}

}  // namespace deplox
