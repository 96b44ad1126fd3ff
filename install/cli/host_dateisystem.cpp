#include "install/cli/host_dateisystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <limits>
#include <utility>

#include "install/arc/datei_fehler.h"
#include "install/cli/anzeige.h"
#include "platform/zeichensatz/cp850.h"

namespace deplox {
namespace {

constexpr std::string_view kAnlegen = "Datei kann nicht angelegt werden";
constexpr std::string_view kSchreiben = "Datei kann nicht geschrieben werden";
constexpr std::string_view kSchliessen = "Datei kann nicht geschlossen werden";
constexpr std::string_view kLoeschen = "Datei kann nicht gelöscht werden";

}  // namespace

THostDateisystem::THostDateisystem(std::string archivName, std::string archivPfad, std::string zielordner,
                                   bool nurPruefen)
    : archivName_(std::move(archivName)),
      archivPfad_(std::move(archivPfad)),
      zielordner_(std::move(zielordner)),
      nurPruefen_(nurPruefen) {}

THostDateisystem::~THostDateisystem() {
  // Left open only when a file error ended the extraction.
  if (!nurPruefen_)
    for (const auto& eintrag : ausgaben_) ::close(eintrag.first);
}

std::string THostDateisystem::HostPfad(const std::string& pfad) const {
  if (pfad == archivName_) return archivPfad_;
  if (pfad.rfind(kHostZiel, 0) == 0) return zielordner_ + "/" + plattform::Cp850ZuUtf8(pfad.substr(kHostZiel.size()));
  return pfad;
}

std::string THostDateisystem::AnzeigeName(const std::string& pfad) const {
  if (pfad.rfind(kHostZiel, 0) == 0) return plattform::Cp850ZuUtf8(pfad.substr(kHostZiel.size()));
  return HostPfad(pfad);
}

void THostDateisystem::Dateifehler(int fehlernummer, std::string_view vorgang, const std::string& pfad) const {
  throw EDateiFehler(fehlernummer, HostPfad(pfad), DateifehlerText(fehlernummer, vorgang, AnzeigeName(pfad)));
}

bool THostDateisystem::NameBindbar(const std::string& pfad) {
  const std::string host = HostPfad(pfad);
  return !pfad.empty() && host.size() < PATH_MAX;
}

// O_NONBLOCK: a named pipe of that name must not stop the program; only plain files are read.
TDateiNummer THostDateisystem::Oeffnen(const std::string& pfad) {
  const int fd = ::open(HostPfad(pfad).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return kKeineDatei;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kKeineDatei;
  }
  ::fcntl(fd, F_SETFL, 0);
  return fd;
}

std::size_t THostDateisystem::Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) {
  for (;;) {
    const ssize_t n = ::read(datei, ziel, anzahl);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return 0;  // a failed read is the end of the archive
  }
}

void THostDateisystem::Positionieren(TDateiNummer datei, std::uint64_t position) {
  const auto ziel = position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())
                        ? std::numeric_limits<off_t>::max()
                        : static_cast<off_t>(position);
  ::lseek(datei, ziel, SEEK_SET);
}

bool THostDateisystem::Vorhanden(const std::string& pfad) {
  if (nurPruefen_) return false;
  const int fd = ::open(HostPfad(pfad).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  if (::close(fd) != 0) Dateifehler(errno, kSchliessen, pfad);
  return true;
}

TDateiNummer THostDateisystem::Anlegen(const std::string& pfad) {
  if (nurPruefen_) {
    ausgaben_[naechsteAttrappe_] = pfad;
    return naechsteAttrappe_++;
  }
  const std::string host = HostPfad(pfad);
  // The old file is replaced by a new one rather than emptied: a symbolic or hard link of that
  // name is not written through, and an archive of that name that is being read stays intact
  // for the reader.
  if (::unlink(host.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM)
    Dateifehler(errno, kAnlegen, pfad);
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) Dateifehler(errno, kAnlegen, pfad);
  ausgaben_[fd] = pfad;
  return fd;
}

std::size_t THostDateisystem::Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) {
  if (nurPruefen_) return anzahl;
  std::size_t fertig = 0;
  while (fertig < anzahl) {
    const ssize_t n = ::write(datei, daten + fertig, anzahl - fertig);
    if (n > 0) {
      fertig += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A full medium completes the write short; anything else is a file error.
    if (n == 0 || errno == ENOSPC || errno == EDQUOT) break;
    const int fehlernummer = errno;
    Dateifehler(fehlernummer, kSchreiben, ausgaben_.count(datei) ? ausgaben_[datei] : std::string());
  }
  return fertig;
}

void THostDateisystem::Schliessen(TDateiNummer datei) {
  const auto it = ausgaben_.find(datei);
  if (it == ausgaben_.end()) {
    ::close(datei);  // the archive: closing it never fails the run
    return;
  }
  const std::string pfad = it->second;
  ausgaben_.erase(it);
  if (nurPruefen_) return;
  if (::close(datei) != 0) Dateifehler(errno, kSchliessen, pfad);
}

void THostDateisystem::Loeschen(const std::string& pfad) {
  if (::unlink(HostPfad(pfad).c_str()) != 0) Dateifehler(errno, kLoeschen, pfad);
}

std::int64_t THostDateisystem::FreierPlatz(int laufwerk) {
  if (nurPruefen_) return std::numeric_limits<std::int64_t>::max();
  const int kLaufwerkC = 3;
  if (laufwerk != 0 && laufwerk != kLaufwerkC) return -1;
  struct statvfs st {};
  if (::statvfs(laufwerk == 0 ? "." : zielordner_.c_str(), &st) != 0) return -1;
  constexpr auto kHoechstens = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (st.f_frsize != 0 && st.f_bavail > kHoechstens / st.f_frsize) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(st.f_bavail * st.f_frsize);
}

}  // namespace deplox
