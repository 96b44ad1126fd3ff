/*
 * Gives programs a DOS file system laid over host folders. A DOS path is split against the current
 * drive and folder, then Aufloesen walks it part by part on the host, ignoring case, and the file
 * operations work on the host path it returns. Open files are kept in offen_ under a number; each
 * holds either a descriptor or a replacement file that takes the old one's place only in
 * ErsetzenAbschliessen. Failing file operations throw EEAFehler with the DOS path, while a full
 * medium shows as fewer bytes written. The observer hears of changes after they succeeded.
 */
#include "platform/dos/dos_dateisystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/dos/ea_fehler.h"
#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

namespace fs = std::filesystem;

// A host name has a DOS form only when cp1252 holds every character of it and it holds no
// separator of DOS paths: "Q\..\X" would be read as a path that leaves its folder.
std::optional<std::string> DosName(std::string_view host) {
  if (host.find_first_of("\\:") != std::string_view::npos) return std::nullopt;
  std::string dos = Utf8ZuCp1252(host, TUngueltigesUtf8::Fragezeichen);
  // Whatever the conversion had to replace does not come back the same, so the round trip tells
  // whether the name survived.
  if (Cp1252ZuUtf8(dos) != host) return std::nullopt;
  return dos;
}

// Owns the directory stream, hence not copyable: a copy would close it twice. A folder that cannot
// be opened reads like an empty one.
class TOrdnerliste {
 public:
  explicit TOrdnerliste(const fs::path& ordner) : d_(::opendir(ordner.c_str())) {}
  ~TOrdnerliste() {
    if (d_) ::closedir(d_);
  }
  TOrdnerliste(const TOrdnerliste&) = delete;
  TOrdnerliste& operator=(const TOrdnerliste&) = delete;
  // The next name other than "." and ".."; nothing at the end.
  std::optional<std::string> Naechster() {
    while (d_) {
      const dirent* e = ::readdir(d_);
      if (!e) return std::nullopt;
      const std::string_view name = e->d_name;
      if (name != "." && name != "..") return std::string(name);
    }
    return std::nullopt;
  }

 private:
  DIR* d_;
};

// The entry of `ordner` that stands for the DOS name `teil`: the one of that exact spelling, or
// else the first whose name equals it but for case.
std::optional<std::string> EintragFinden(const fs::path& ordner, const std::string& teil) {
  const std::string host = Cp1252ZuUtf8(teil);
  struct stat st {};
  // lstat, so that a link counts as an entry even when its target is missing. A direct hit also
  // saves reading the folder.
  if (::lstat((ordner / host).c_str(), &st) == 0) return host;
  TOrdnerliste liste(ordner);
  while (const auto name = liste.Naechster()) {
    const auto dos = DosName(*name);
    if (dos && Cp1252GleichOhneFall(*dos, teil)) return *name;
  }
  return std::nullopt;
}

// DOS attributes made up from the host's: a leading dot means hidden, and read-only means that no
// write bit is set for anyone, so 0444 is read-only and 0644 is not, whoever asks.
std::uint8_t Attribute(const std::string& name, const struct stat& st) {
  std::uint8_t a = 0;
  if (S_ISDIR(st.st_mode))
    a |= kDosOrdner;
  else if (S_ISREG(st.st_mode))
    a |= kDosArchiv;
  else
    a |= kDosSystem;
  if (name.front() == '.') a |= kDosVersteckt;
  if ((st.st_mode & 0222) == 0) a |= kDosSchreibgeschuetzt;
  return a;
}

bool IstOrdner(const fs::path& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Is `pfad` `ordner` or inside it? Both normal and absolute.
std::optional<fs::path> Rest(const fs::path& ordner, const fs::path& pfad) {
  auto o = ordner.begin();
  auto p = pfad.begin();
  for (; o != ordner.end(); ++o) {
    if (o->empty()) continue;  // the empty name after a trailing separator
    // Whole names are compared, so /a/bc is not inside /a/b. For /a/b/c the rest is c, and for
    // /a/b itself an empty path, which is not the same as nothing.
    if (p == pfad.end() || *o != *p) return std::nullopt;
    ++p;
  }
  fs::path rest;
  for (; p != pfad.end(); ++p) rest /= *p;
  return rest;
}

// A used-up quota counts as a full medium, which callers report by a short count or false instead
// of an exception.
bool Voll(int fehler) { return fehler == ENOSPC || fehler == EDQUOT; }

// What failed, in the words the programs' messages use.
constexpr const char* kOeffnen = "Datei kann nicht ge\366ffnet werden";
constexpr const char* kLesen = "Datei kann nicht gelesen werden";
constexpr const char* kSchreiben = "Datei kann nicht geschrieben werden";

// A path that is none, or on a drive that is not mapped.
[[noreturn]] void Unaufloesbar(const char* vorgang, std::string_view pfad, const TDosStandort& standort) {
  // Splits the path again to learn which of the two reasons made Aufloesen fail: no valid path, or
  // a drive without a folder.
  const auto dos = DosPfadZerlegen(pfad, standort);
  if (!dos) throw EEAFehler(EINVAL, vorgang, pfad, "kein g\xFCltiger Pfad");
  throw EEAFehler(ENODEV, vorgang, pfad, std::string("Laufwerk ") + dos->Laufwerk + ": nicht vorhanden");
}

}  // namespace

TDosDateisystem::TDosDateisystem(TLaufwerke laufwerke) : laufwerke_(std::move(laufwerke)) {
  std::error_code fehler;
  const fs::path hier = fs::current_path(fehler);
  // An empty text covers both a working directory that cannot be read and one outside the drives.
  const std::string dos = fehler ? std::string() : DosForm(hier);
  if (const auto pfad = dos.empty() ? std::nullopt : DosPfadZerlegen(dos, standort_)) {
    standort_.Laufwerk = pfad->Laufwerk;
    standort_.Ordner[pfad->Laufwerk - 'A'] = pfad->Teile;
    return;
  }
  // A working directory without a DOS form: the root of the first drive there is.
  for (char l = 'A'; l <= 'Z'; ++l) {
    if (laufwerke_.Belegt(l)) {
      standort_.Laufwerk = l;
      break;
    }
  }
}

TDosDateisystem::~TDosDateisystem() {
  for (const auto& [nummer, offen] : offen_)
    if (offen.fd >= 0) ::close(offen.fd);
}

// Returns the DOS path with its parts respelled as found, and the host path. Missing parts are no
// failure: they are appended as given, so the result can name something still to be created.
// Nothing comes back only for an invalid path or an unmapped drive.
std::optional<TDosDateisystem::TAufgeloest> TDosDateisystem::Aufloesen(std::string_view pfad) const {
  auto dos = DosPfadZerlegen(pfad, standort_);
  if (!dos) return std::nullopt;
  const auto wurzel = laufwerke_.Ordner(dos->Laufwerk);
  if (!wurzel) return std::nullopt;
  TAufgeloest a{*dos, *wurzel};
  // Inside the current folder the search starts where entering it ended.
  std::size_t erster = 0;
  const std::size_t laufwerk = static_cast<std::size_t>(dos->Laufwerk - 'A');
  const std::vector<std::string>& hier = standort_.Ordner[laufwerk];
  // Only an exact match of the leading parts counts; the lookups for these parts are then skipped.
  if (ordnerHost_[laufwerk] && a.Dos.Teile.size() >= hier.size() &&
      std::equal(hier.begin(), hier.end(), a.Dos.Teile.begin())) {
    a.Host = *ordnerHost_[laufwerk];
    erster = hier.size();
  }
  bool vorhanden = true;
  for (std::size_t i = erster; i < a.Dos.Teile.size(); ++i) {
    std::string& teil = a.Dos.Teile[i];
    if (vorhanden) {
      if (const auto name = EintragFinden(a.Host, teil)) {
        a.Host /= *name;
        teil = *DosName(*name);  // found by its DOS form, or spelled as the DOS name
        continue;
      }
      // Below a missing part nothing can exist, so the searching stops. With the parts DATEN, NEU,
      // X.TXT and only a host folder Daten, the host path ends in Daten/NEU/X.TXT and the DOS
      // parts become Daten, NEU, X.TXT.
      vorhanden = false;
    }
    a.Host /= Cp1252ZuUtf8(teil);
  }
  return a;
}

std::optional<fs::path> TDosDateisystem::HostPfad(std::string_view pfad) const {
  auto a = Aufloesen(pfad);
  if (!a) return std::nullopt;
  return std::move(a->Host);
}

// Tries each drive whose folder contains the path and keeps the deepest. With C on /a and D on
// /a/b, /a/b/x becomes x on D. At equal depth the earlier letter stays. The text is empty when no
// drive fits or a name has no DOS form.
std::string TDosDateisystem::DosForm(const fs::path& host) const {
  std::error_code fehler;
  const fs::path pfad = fs::weakly_canonical(fs::absolute(host, fehler), fehler);
  if (fehler) return {};
  std::optional<TDosPfad> bester;
  std::size_t besteTiefe = 0;
  for (char l = 'A'; l <= 'Z'; ++l) {
    if (!laufwerke_.Belegt(l)) continue;
    const fs::path ordner = fs::weakly_canonical(*laufwerke_.Ordner(l), fehler);
    if (fehler) continue;
    const auto rest = Rest(ordner, pfad);
    if (!rest) continue;
    const std::size_t tiefe = static_cast<std::size_t>(std::distance(ordner.begin(), ordner.end()));
    if (bester && tiefe <= besteTiefe) continue;
    TDosPfad kandidat{l, {}};
    bool darstellbar = true;
    for (const fs::path& teil : *rest) {
      const auto name = DosName(teil.string());
      if (!name) {
        darstellbar = false;
        break;
      }
      kandidat.Teile.push_back(*name);
    }
    if (!darstellbar) continue;
    bester = std::move(kandidat);
    besteTiefe = tiefe;
  }
  return bester ? DosPfadText(*bester) : std::string();
}

std::string TDosDateisystem::AktuellerOrdner() const {
  return DosPfadText({standort_.Laufwerk, standort_.Ordner[standort_.Laufwerk - 'A']});
}

// Changes the drive along with the folder. standort_ and ordnerHost_ must change together, because
// Aufloesen starts at the remembered host folder whenever the DOS parts match.
bool TDosDateisystem::OrdnerWechseln(std::string_view pfad) {
  const auto a = Aufloesen(pfad);
  if (!a || !IstOrdner(a->Host)) return false;
  standort_.Laufwerk = a->Dos.Laufwerk;
  standort_.Ordner[a->Dos.Laufwerk - 'A'] = a->Dos.Teile;
  ordnerHost_[static_cast<std::size_t>(a->Dos.Laufwerk - 'A')] = a->Host;
  return true;
}

void TDosDateisystem::OrdnerAnlegen(std::string_view pfad) {
  constexpr const char* kVorgang = "Verzeichnis kann nicht angelegt werden";
  const auto a = Aufloesen(pfad);
  if (!a) Unaufloesbar(kVorgang, pfad, standort_);
  // Makes one level only; a missing parent fails with ENOENT.
  if (::mkdir(a->Host.c_str(), 0777) != 0) throw EEAFehler(errno, kVorgang, pfad);
  if (beobachter_) beobachter_->OrdnerAngelegt(pfad, a->Host);
}

// Returns the observer set before, so a caller can put it back.
TDosBeobachter* TDosDateisystem::BeobachterSetzen(TDosBeobachter* beobachter) {
  std::swap(beobachter_, beobachter);
  return beobachter;
}

bool TDosDateisystem::DateiVorhanden(std::string_view pfad) const {
  const auto a = Aufloesen(pfad);
  struct stat st {};
  return a && ::stat(a->Host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TDosDateisystem::Wechsellaufwerk(std::string_view pfad) const {
  const auto dos = DosPfadZerlegen(pfad, standort_);
  return dos && laufwerke_.Ordnerzahl(dos->Laufwerk) > 1;
}

// Tries the inserted disk first and then the others in a circle: with 3 disks and number 1
// inserted, the order is 1, 2, 0. The disk with the file stays in; if none has it, the disk and
// the remembered host folder are put back.
bool TDosDateisystem::DisketteMitDateiEinlegen(std::string_view pfad) {
  const auto dos = DosPfadZerlegen(pfad, standort_);
  if (!dos) return false;
  const char laufwerk = dos->Laufwerk;
  const std::size_t zahl = laufwerke_.Ordnerzahl(laufwerk);
  const std::size_t vorher = laufwerke_.Eingelegt(laufwerk);
  auto& host = ordnerHost_[static_cast<std::size_t>(laufwerk - 'A')];
  const auto hostVorher = host;
  for (std::size_t n = 0; n < zahl; ++n) {
    const std::size_t nummer = (vorher + n) % zahl;
    laufwerke_.Einlegen(laufwerk, nummer);
    // Where the current folder lies on the host is found anew on the other disk.
    if (nummer != vorher) host.reset();
    if (DateiVorhanden(pfad)) return true;
  }
  laufwerke_.Einlegen(laufwerk, vorher);
  host = hostVorher;
  return false;
}

std::vector<TDosEintrag> TDosDateisystem::Suchen(std::string_view maske, std::uint8_t attribute,
                                                 std::size_t hoechstens) const {
  std::vector<TDosEintrag> gefunden;
  auto dos = DosPfadZerlegen(maske, standort_);
  // The last part is the mask; a bare root has none and finds nothing.
  if (!dos || dos->Teile.empty()) return gefunden;
  const std::string muster = dos->Teile.back();
  dos->Teile.pop_back();
  const auto ordner = Aufloesen(DosPfadText(*dos));
  if (!ordner) return gefunden;
  const std::uint8_t verborgen = kDosVersteckt | kDosSystem | kDosOrdner;
  TOrdnerliste liste(ordner->Host);
  while (gefunden.size() < hoechstens) {
    const auto name = liste.Naechster();
    if (!name) break;
    const auto dosName = DosName(*name);
    if (!dosName || !DosMaskePasst(muster, *dosName)) continue;
    struct stat st {};
    if (::stat((ordner->Host / *name).c_str(), &st) != 0) continue;  // a dangling link
    const std::uint8_t a = Attribute(*name, st);
    // Hidden, system and folder entries appear only if asked for by their bit; with `attribute` 0
    // a plain file passes, even a read-only one, and a folder does not.
    if ((a & verborgen & ~attribute) != 0) continue;
    gefunden.push_back({*dosName, a});
  }
  return gefunden;
}

namespace {

// Free bytes of the file system that holds `pfad`; -1 when it cannot be asked.
std::int64_t FreiAuf(const fs::path& pfad) {
  struct statvfs st {};
  if (::statvfs(pfad.c_str(), &st) != 0) return -1;
  constexpr auto kHoechstens = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // Tested by division, because the product itself could overflow; values too large are capped.
  if (st.f_frsize != 0 && st.f_bavail > kHoechstens / st.f_frsize) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(st.f_bavail * st.f_frsize);
}

}  // namespace

std::int64_t TDosDateisystem::FreierPlatz(char laufwerk) const {
  const auto ordner = laufwerke_.Ordner(laufwerk == 0 ? standort_.Laufwerk : laufwerk);
  if (!ordner) return -1;
  return FreiAuf(*ordner);
}

std::int64_t TDosDateisystem::FreierPlatzIn(std::string_view pfad) const {
  const auto a = Aufloesen(pfad);
  if (!a) return -1;
  // A folder still to be made lies on the file system of the nearest one that is there.
  fs::path ordner = a->Host;
  while (!IstOrdner(ordner) && ordner.has_relative_path()) ordner = ordner.parent_path();
  return FreiAuf(ordner);
}

TDosDatei TDosDateisystem::Eintragen(TOffen offen) {
  // Numbers count up and are not reused after closing, so a stale one meets EBADF in Offen and not
  // another file.
  const TDosDatei nummer = naechste_++;
  offen_.emplace(nummer, std::move(offen));
  return nummer;
}

TDosDateisystem::TOffen& TDosDateisystem::Offen(TDosDatei datei) {
  const auto it = offen_.find(datei);
  // The umlaut is octal here because a hexadecimal escape would take the two f after it as further
  // digits.
  if (it == offen_.end()) throw EEAFehler(EBADF, "Datei ist nicht ge\366ffnet", std::to_string(datei));
  return it->second;
}

TDosDatei TDosDateisystem::Oeffnen(std::string_view pfad) {
  const auto a = Aufloesen(pfad);
  if (!a) Unaufloesbar(kOeffnen, pfad, standort_);
  return HostOeffnen(a->Host, pfad);
}

// O_NONBLOCK: a named pipe of that name must not stop the program; only regular files are read.
TDosDatei TDosDateisystem::HostOeffnen(const fs::path& host, std::string_view name) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw EEAFehler(errno, kOeffnen, name);
  struct stat st {};
  // Checked on the descriptor and not on the path, so the file tested is the one opened.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int fehler = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    throw EEAFehler(fehler, kOeffnen, name, S_ISDIR(st.st_mode) ? "ein Verzeichnis" : "keine gew\xF6hnliche Datei");
  }
  ::fcntl(fd, F_SETFL, 0);
  return Eintragen(TOffen{fd, std::string(name), false, nullptr});
}

TDosDatei TDosDateisystem::Anlegen(std::string_view pfad) {
  const auto a = Aufloesen(pfad);
  if (!a) Unaufloesbar("Datei kann nicht angelegt werden", pfad, standort_);
  return HostAnlegen(a->Host, pfad);
}

TDosDatei TDosDateisystem::HostAnlegen(const fs::path& host, std::string_view name) {
  constexpr const char* kVorgang = "Datei kann nicht angelegt werden";
  // Removing the old entry first means that a link, or a file with other hard links, is replaced
  // and not written through. EISDIR and EPERM, which unlink gives for a folder, are left to the
  // open, where O_EXCL reports that the name exists.
  if (::unlink(host.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM)
    throw EEAFehler(errno, kVorgang, name);
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw EEAFehler(errno, kVorgang, name);
  TOffen offen{fd, std::string(name), true, nullptr};
  offen.host = host;
  return Eintragen(std::move(offen));
}

TDosDatei TDosDateisystem::Ersetzen(std::string_view pfad, TDosDatei vorlage) {
  const auto a = Aufloesen(pfad);
  if (!a) Unaufloesbar("Datei kann nicht angelegt werden", pfad, standort_);
  return HostErsetzen(a->Host, pfad, vorlage);
}

TDosDatei TDosDateisystem::HostErsetzen(const fs::path& host, std::string_view pfad, TDosDatei vorlage) {
  constexpr const char* kVorgang = "Datei kann nicht angelegt werden";
  unsigned rechte = 0666;
  struct stat st {};
  // Takes over the permission bits of the template file, without set-user-ID and the like; 0666
  // applies if there is none.
  if (vorlage != kKeineDosDatei && ::fstat(Offen(vorlage).fd, &st) == 0) rechte = st.st_mode & 0777;
  try {
    // A named pipe, a device or a folder of that name is a file that cannot be made, never one
    // to write into: opening a pipe without a reader would never return.
    TOffen offen{-1, std::string(pfad), true,
                 std::make_unique<TErsetzendeDatei>(host, rechte, TSicherung::NurErsetzte, TSonderziel::Ablehnen)};
    offen.host = host;
    return Eintragen(std::move(offen));
  } catch (const ESchreibfehler& f) {
    if (f.Fehlernummer() == EINVAL) throw EEAFehler(EINVAL, kVorgang, pfad, "keine gew\xF6hnliche Datei");
    throw EEAFehler(f.Fehlernummer(), kVorgang, pfad);
  }
}

bool TDosDateisystem::ErsetzenAbschliessen(TDosDatei datei) {
  TOffen& o = Offen(datei);
  // Moved out and erased first, so the number is gone whatever the outcome; `o` must not be used
  // after the erase.
  const TOffen offen = std::move(o);
  offen_.erase(datei);
  if (offen.voll || !offen.ersatz) return false;
  try {
    offen.ersatz->Abschliessen();
  } catch (const ESchreibfehler& f) {
    // Written blocks may first meet the full medium when they are flushed.
    if (Voll(f.Fehlernummer())) return false;
    throw EEAFehler(f.Fehlernummer(), "Datei kann nicht geschlossen werden", offen.pfad);
  }
  if (beobachter_) beobachter_->DateiGeschrieben(offen.pfad, offen.host);
  return true;
}

// Moves up to `anzahl` bytes and returns how many were read and written; fewer written than read
// means a full medium. For replacements it first tries Uebernehmen directly from the descriptor;
// once that returns nothing, imSystem keeps this target on the buffer path.
TUebertragen TDosDateisystem::Uebertragen(TDosDatei quelle, TDosDatei ziel, std::size_t anzahl) {
  const TOffen& q = Offen(quelle);
  TOffen& z = Offen(ziel);
  if (q.fd >= 0 && z.ersatz && z.imSystem && !z.voll) {
    try {
      if (const auto n = z.ersatz->Uebernehmen(q.fd, anzahl)) return {*n, *n};
      z.imSystem = false;
    } catch (const ESchreibfehler& f) {
      if (!Voll(f.Fehlernummer())) throw EEAFehler(f.Fehlernummer(), kSchreiben, z.pfad);
      z.voll = true;  // the temporary file is gone, the old one untouched
      return {anzahl, 0};
    }
  }
  return UebertragenMitPuffer(quelle, ziel, anzahl);
}

TUebertragen TDosDateisystem::UebertragenMitPuffer(TDosDatei quelle, TDosDatei ziel, std::size_t anzahl) {
  constexpr std::size_t kPuffer = std::size_t{128} * 1024;
  puffer_.resize(kPuffer);
  TUebertragen u;
  // One call moves 128 KiB at most, so a caller with more to copy has to repeat it.
  u.Gelesen = Lesen(quelle, puffer_.data(), std::min(anzahl, kPuffer));
  if (u.Gelesen > 0) u.Geschrieben = Schreiben(ziel, puffer_.data(), u.Gelesen);
  return u;
}

std::size_t TDosDateisystem::Lesen(TDosDatei datei, std::uint8_t* ziel, std::size_t anzahl) {
  const TOffen& o = Offen(datei);
  if (o.fd < 0) throw EEAFehler(EBADF, kLesen, o.pfad);
  for (;;) {
    const ssize_t n = ::read(o.fd, ziel, anzahl);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw EEAFehler(errno, kLesen, o.pfad);
  }
}

// A short count means a full medium. A replacement is all or nothing: after the first such failure
// voll stays set and each later call writes 0.
std::size_t TDosDateisystem::Schreiben(TDosDatei datei, const std::uint8_t* daten, std::size_t anzahl) {
  TOffen& o = Offen(datei);
  if (o.ersatz) {
    if (o.voll) return 0;
    try {
      o.ersatz->Schreiben(std::string_view(reinterpret_cast<const char*>(daten), anzahl));
      return anzahl;
    } catch (const ESchreibfehler& f) {
      if (!Voll(f.Fehlernummer())) throw EEAFehler(f.Fehlernummer(), kSchreiben, o.pfad);
      o.voll = true;  // the temporary file is gone, the old one untouched
      return 0;
    }
  }
  std::size_t fertig = 0;
  // write may take only part of the data, so the rest is offered again: with 60 of 100 bytes
  // taken, the next call starts at byte 60.
  while (fertig < anzahl) {
    const ssize_t n = ::write(o.fd, daten + fertig, anzahl - fertig);
    if (n > 0) {
      fertig += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || Voll(errno)) break;
    throw EEAFehler(errno, kSchreiben, o.pfad);
  }
  return fertig;
}

void TDosDateisystem::Positionieren(TDosDatei datei, std::uint64_t position) {
  const TOffen& o = Offen(datei);
  if (o.fd < 0) throw EEAFehler(ESPIPE, "Datei kann nicht positioniert werden", o.pfad);
  // off_t is signed; larger positions are capped, as the cast would turn them negative.
  const auto ziel = position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())
                        ? std::numeric_limits<off_t>::max()
                        : static_cast<off_t>(position);
  if (::lseek(o.fd, ziel, SEEK_SET) < 0) throw EEAFehler(errno, "Datei kann nicht positioniert werden", o.pfad);
}

void TDosDateisystem::Schliessen(TDosDatei datei) {
  const auto it = offen_.find(datei);
  // An unknown or already closed number is ignored here, whereas Offen throws.
  if (it == offen_.end()) return;
  const TOffen o = std::move(it->second);
  offen_.erase(it);
  // A failed close matters for written files alone, because delayed write errors can show up
  // there.
  if (o.fd >= 0 && ::close(o.fd) != 0 && o.schreiben)
    throw EEAFehler(errno, "Datei kann nicht geschlossen werden", o.pfad);
  // A new file is whole once closed; a replacement dropped here never took its place.
  if (beobachter_ && o.fd >= 0 && o.schreiben) beobachter_->DateiGeschrieben(o.pfad, o.host);
}

void TDosDateisystem::Loeschen(std::string_view pfad) {
  const auto a = Aufloesen(pfad);
  if (!a) Unaufloesbar("Datei kann nicht gel\xF6scht werden", pfad, standort_);
  HostLoeschen(a->Host, pfad);
}

void TDosDateisystem::HostLoeschen(const fs::path& host, std::string_view pfad) {
  // unlink removes a link itself, not its target.
  if (::unlink(host.c_str()) != 0) throw EEAFehler(errno, "Datei kann nicht gel\xF6scht werden", pfad);
  if (beobachter_) beobachter_->DateiGeloescht(pfad, host);
}

std::string DateiEinlesen(TDosDateisystem& dos, std::string_view pfad) {
  const TDosDatei datei = dos.Oeffnen(pfad);
  std::string inhalt;
  std::uint8_t puffer[8192];
  try {
    while (const std::size_t n = dos.Lesen(datei, puffer, sizeof puffer))
      inhalt.append(reinterpret_cast<char*>(puffer), n);
  } catch (...) {
    // Closes the file before passing the error on. For a file opened for reading Schliessen throws
    // nothing itself, so the first exception survives.
    dos.Schliessen(datei);
    throw;
  }
  dos.Schliessen(datei);
  return inhalt;
}

}  // namespace plattform
