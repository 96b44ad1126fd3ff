#include "platform/datei/ersetzende_datei.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/utf8.h"

namespace plattform {
namespace {

// The temporary files this process has open. A signal handler may call little more than
// unlink(2), so the names lie in fixed slots that it only reads.
struct TPlatz {
  std::atomic<bool> belegt{false};
  char pfad[PATH_MAX];
};
std::array<TPlatz, 16> gPlaetze;
int gBelegt = 0;

constexpr std::array<int, 3> kSignale = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> gVorher;
std::array<bool, 3> gGesetzt{};

extern "C" void TemporaereDateienEntfernen(int signal) {
  for (TPlatz& p : gPlaetze) {
    if (p.belegt.load(std::memory_order_acquire)) ::unlink(p.pfad);
  }
  // The signal's earlier course: mostly the end of the process with this signal.
  for (std::size_t i = 0; i < kSignale.size(); ++i) {
    if (gGesetzt[i]) ::sigaction(kSignale[i], &gVorher[i], nullptr);
  }
  ::raise(signal);
}

void HandlerSetzen() {
  struct sigaction neu {};
  neu.sa_handler = TemporaereDateienEntfernen;
  ::sigemptyset(&neu.sa_mask);
  for (const int s : kSignale) ::sigaddset(&neu.sa_mask, s);
  for (std::size_t i = 0; i < kSignale.size(); ++i) {
    struct sigaction alt {};
    ::sigaction(kSignale[i], nullptr, &alt);
    gGesetzt[i] = alt.sa_handler != SIG_IGN;  // nohup's SIGHUP stays ignored
    if (!gGesetzt[i]) continue;
    gVorher[i] = alt;
    ::sigaction(kSignale[i], &neu, nullptr);
  }
}

void HandlerZuruecksetzen() {
  for (std::size_t i = 0; i < kSignale.size(); ++i) {
    if (gGesetzt[i]) ::sigaction(kSignale[i], &gVorher[i], nullptr);
    gGesetzt[i] = false;
  }
}

// The three signals blocked for as long as the object lives: between making a temporary file
// and entering it in a slot, no signal may come.
class TSignaleAufgehalten {
 public:
  TSignaleAufgehalten() {
    sigset_t menge;
    ::sigemptyset(&menge);
    for (const int s : kSignale) ::sigaddset(&menge, s);
    ::sigprocmask(SIG_BLOCK, &menge, &vorher_);
  }
  ~TSignaleAufgehalten() { ::sigprocmask(SIG_SETMASK, &vorher_, nullptr); }
  TSignaleAufgehalten(const TSignaleAufgehalten&) = delete;
  TSignaleAufgehalten& operator=(const TSignaleAufgehalten&) = delete;

 private:
  sigset_t vorher_;
};

int Anmelden(const std::string& pfad) {
  for (std::size_t i = 0; i < gPlaetze.size(); ++i) {
    TPlatz& p = gPlaetze[i];
    if (p.belegt.load(std::memory_order_relaxed)) continue;
    std::memcpy(p.pfad, pfad.c_str(), pfad.size() + 1);
    p.belegt.store(true, std::memory_order_release);
    if (gBelegt++ == 0) HandlerSetzen();
    return static_cast<int>(i);
  }
  return -1;
}

void Abmelden(int platz) {
  if (platz < 0) return;
  gPlaetze[static_cast<std::size_t>(platz)].belegt.store(false, std::memory_order_release);
  if (--gBelegt == 0) HandlerZuruecksetzen();
}

// The umask without changing it, where the kernel tells it; else by setting it back at once.
mode_t Umask() {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile)) {
    if (zeile.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(zeile.substr(6), nullptr, 8));
  }
  const mode_t maske = ::umask(0);
  ::umask(maske);
  return maske;
}

// Longer names would leave no room for the dot and the six random letters (NAME_MAX is 255).
constexpr std::size_t kHoechsteNamenslaenge = 200;

}  // namespace

ESchreibfehler::ESchreibfehler(const std::filesystem::path& ziel, int fehlernummer)
    : std::runtime_error("Kann nicht nach " + Sichtbar(ziel.string()) +
                         " schreiben: " + SystemfehlerText(fehlernummer)),
      ziel_(ziel),
      fehlernummer_(fehlernummer) {}

TErsetzendeDatei::TErsetzendeDatei(std::filesystem::path ziel, unsigned neueRechte, TSicherung sicherung,
                                   TSonderziel sonderziel)
    : ziel_(std::move(ziel)) {
  if (ziel_.empty()) Fehler(ENOENT);
  echt_ = ziel_.string();
  mode_t rechte = 0;
  bool vorhanden = false;
  struct stat st {};
  if (::stat(echt_.c_str(), &st) == 0) {  // through links: what the target is in the end
    if (S_ISDIR(st.st_mode)) Fehler(EISDIR);
    if (!S_ISREG(st.st_mode)) {
      if (sonderziel == TSonderziel::Ablehnen) Fehler(EINVAL);
      // A device, a FIFO, or a link to one such as /dev/stdout.
      direkt_ = true;
      fd_ = ::open(echt_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) Fehler(errno);
      return;
    }
    vorhanden = true;
    rechte = st.st_mode & 07777;
    struct stat link {};
    if (::lstat(echt_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      std::error_code fehler;
      echt_ = std::filesystem::canonical(ziel_, fehler).string();
      if (fehler) Fehler(fehler.value());
    }
  } else if (errno != ENOENT) {
    Fehler(errno);
  } else {
    // A dangling link is not followed into a new file.
    struct stat link {};
    if (::lstat(echt_.c_str(), &link) == 0) Fehler(ENOENT);
    static const mode_t maske = Umask();  // no part of the programs changes it
    rechte = static_cast<mode_t>(neueRechte & 07777) & ~maske;
  }

  ersetzt_ = vorhanden;
  sichern_ = vorhanden || sicherung == TSicherung::Immer;
  const std::filesystem::path echt(echt_);
  const std::string ordner = echt.has_parent_path() ? echt.parent_path().string() : std::string(".");
  const std::string name = echt.filename().string().substr(0, kHoechsteNamenslaenge);
  std::string muster = ordner + "/." + name + ".XXXXXX";
  if (muster.size() >= PATH_MAX) Fehler(ENAMETOOLONG);
  {
    TSignaleAufgehalten aufgehalten;
    fd_ = ::mkostemp(muster.data(), O_CLOEXEC);
    if (fd_ < 0) Fehler(errno);
    temporaer_ = muster;
    platz_ = Anmelden(temporaer_);
  }
  // The owner first: a change of owner clears the set-user-ID bits that fchmod then sets.
  if (vorhanden && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    [[maybe_unused]] const int egal = ::fchown(fd_, st.st_uid, st.st_gid);  // only root may give files away
  }
  if (::fchmod(fd_, rechte) != 0) Fehler(errno);
}

TErsetzendeDatei::~TErsetzendeDatei() { Verwerfen(); }

void TErsetzendeDatei::Verwerfen() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporaer_.empty()) ::unlink(temporaer_.c_str());
  temporaer_.clear();
  Abmelden(platz_);
  platz_ = -1;
}

void TErsetzendeDatei::Fehler(int fehlernummer) {
  Verwerfen();
  throw ESchreibfehler(ziel_, fehlernummer);
}

std::optional<std::size_t> TErsetzendeDatei::Uebernehmen(int quelle, std::size_t hoechstens) {
  if (fd_ < 0) Fehler(EBADF);
  for (;;) {
    const ssize_t n = ::copy_file_range(quelle, nullptr, fd_, nullptr, hoechstens, 0);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) Fehler(errno);
    // Other file systems, special files, an old kernel, or a failure that the plain way will
    // put down to the side it belongs to.
    return std::nullopt;
  }
}

void TErsetzendeDatei::Schreiben(std::string_view daten) {
  if (fd_ < 0) Fehler(EBADF);
  while (!daten.empty()) {
    const ssize_t n = ::write(fd_, daten.data(), daten.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fehler(errno);
    if (n == 0) Fehler(ENOSPC);
    daten.remove_prefix(static_cast<std::size_t>(n));
    geschrieben_ += static_cast<std::uint64_t>(n);
  }
  // The disk takes what is written while the rest comes, so that the flush before the rename has
  // only the last few MiB to wait for. Only a start: its errors come with the flush.
  if (!direkt_ && sichern_ && geschrieben_ - angestossen_ >= kAnstossen) {
    ::sync_file_range(fd_, static_cast<off_t>(angestossen_), static_cast<off_t>(geschrieben_ - angestossen_),
                      SYNC_FILE_RANGE_WRITE);
    angestossen_ = geschrieben_;
  }
}

void TErsetzendeDatei::AlteSeitenFreigeben() const {
  if (direkt_ || !ersetzt_) return;
  const int alt = ::open(echt_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (alt < 0) return;
  struct stat st {};
  // Only the regular file found at the start; anything put there since is left alone.
  if (::fstat(alt, &st) == 0 && S_ISREG(st.st_mode)) ::posix_fadvise(alt, 0, 0, POSIX_FADV_DONTNEED);
  ::close(alt);
}

void TErsetzendeDatei::Abschliessen() {
  if (fd_ < 0) Fehler(EBADF);
  // EINVAL: the file cannot be synchronised (a device, some special file systems).
  if (!direkt_ && sichern_ && ::fsync(fd_) != 0 && errno != EINVAL) Fehler(errno);
  const int ergebnis = ::close(fd_);
  fd_ = -1;
  if (ergebnis != 0 && errno != EINTR) Fehler(errno);
  if (direkt_) return;
  if (std::rename(temporaer_.c_str(), echt_.c_str()) != 0) Fehler(errno);
  temporaer_.clear();
  Abmelden(platz_);
  platz_ = -1;
  if (!sichern_) return;
  // The new name on the disk as well; a folder that cannot be synchronised keeps it anyway.
  const std::filesystem::path echt(echt_);
  const std::string ordner = echt.has_parent_path() ? echt.parent_path().string() : std::string(".");
  const int ordnerFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ordnerFd >= 0) {
    ::fsync(ordnerFd);
    ::close(ordnerFd);
  }
}

void DateiErsetzen(const std::filesystem::path& ziel, std::string_view inhalt, TSicherung sicherung) {
  TErsetzendeDatei datei(ziel, 0666, sicherung);
  datei.Schreiben(inhalt);
  datei.Abschliessen();
}

}  // namespace plattform
