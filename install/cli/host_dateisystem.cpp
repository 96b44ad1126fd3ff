/*
 * Gives the archive unit a file system made of one host archive and one target folder. A path is
 * the archive's given name, a member below "C:\", or something else, which is left to the base
 * class. A member's name is matched with the folder's files to find its host name, and creating a
 * file records that name, so that later members and existence checks know what this run wrote.
 * Outputs not to be written get numbers of their own, under which writes are counted and dropped.
 */
#include "install/cli/host_dateisystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <memory>
#include <utility>

#include "install/arc/datei_fehler.h"
#include "install/cli/anzeige.h"
#include "platform/dos/ea_fehler.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/cp850.h"

namespace deplox {

namespace intern {

TDosHalter::TDosHalter(const std::string& zielordner)
    : Dos([&] {
        plattform::TLaufwerke laufwerke;
        laufwerke.Setzen('C', zielordner);
        return laufwerke;
      }()) {
  // Makes the target folder the current one as well, not only the root of drive C:.
  Dos.OrdnerWechseln(kHostZiel);
}

}  // namespace intern

namespace {

// A name in capitals of code page 850, as DOS compares names; none for a host name that code
// page 850 cannot hold.
std::optional<std::string> Schluessel(std::string_view hostname) {
  std::string dos;
  try {
    dos = plattform::Utf8ZuCp850(hostname, plattform::TUngueltigesUtf8::Fehler);
  } catch (const plattform::EUngueltigesUtf8&) {
    return std::nullopt;
  }
  // A character that became '?' in the conversion shows as a surplus: a name without '?' that
  // turns into "?.TXT" counts 1 against 0 and gets no key, while a real '?' counts the same on
  // both sides.
  if (std::count(dos.begin(), dos.end(), '?') != std::count(hostname.begin(), hostname.end(), '?')) return std::nullopt;
  for (char& c : dos) c = plattform::Cp850Gross(c);
  return dos;
}

// For member names, which are in code page 850 already. The capitals must be made as in
// Schluessel, or the two would not meet in the map.
std::string GrossCp850(std::string name) {
  for (char& c : name) c = plattform::Cp850Gross(c);
  return name;
}

}  // namespace

// The bases are initialised before the members, so they still see the strings that the member
// initialisers move away.
THostDateisystem::THostDateisystem(std::string archivName, std::string archivPfad, std::string zielordner,
                                   bool nurPruefen)
    : TDosHalter(zielordner),
      TDosArcDateisystem(Dos, archivName, kHostZiel),
      archivName_(std::move(archivName)),
      archivPfad_(std::move(archivPfad)),
      zielordner_(std::move(zielordner)),
      nurPruefen_(nurPruefen) {}

void THostDateisystem::DoppelteNamen(bool ueberschreiben, TDoppelterName melden) {
  ueberschreiben_ = ueberschreiben;
  doppelt_ = std::move(melden);
}

// The archive's name is ruled out first, for it may begin with "C:\" too. "C:\A.TXT" gives
// "A.TXT".
std::optional<std::string> THostDateisystem::Mitglied(const std::string& pfad) const {
  if (pfad == archivName_ || pfad.rfind(kHostZiel, 0) != 0) return std::nullopt;
  return pfad.substr(kHostZiel.size());
}

std::optional<std::string> THostDateisystem::Vorhandener(const std::string& mitglied) const {
  if (!verzeichnis_) {
    // Set before the folder is opened, so a folder that cannot be read counts as empty and is not
    // tried again. Later changes by other programs are not seen.
    verzeichnis_.emplace();
    const std::unique_ptr<DIR, int (*)(DIR*)> ordner(::opendir(zielordner_.c_str()), ::closedir);
    if (ordner) {
      while (const dirent* e = ::readdir(ordner.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // One key can stand for several files: "a.txt" and "A.TXT" both go under "A.TXT".
        if (const auto schluessel = Schluessel(name)) (*verzeichnis_)[*schluessel].push_back(name);
      }
    }
  }
  const auto it = verzeichnis_->find(GrossCp850(mitglied));
  if (it == verzeichnis_->end()) return std::nullopt;
  // A file of exactly the member's name goes before others of that name in another case, and of
  // those only one the folder held before counts: a file an earlier member wrote has a name of
  // its own, and the host holds "a.txt" beside "A.TXT" as the archive does.
  const std::string genau = plattform::Cp850ZuUtf8(mitglied);
  if (std::find(it->second.begin(), it->second.end(), genau) != it->second.end()) return genau;
  for (const std::string& name : it->second)
    if (!geschrieben_.count(name)) return name;
  return std::nullopt;
}

// Where the host ignores case and "A.TXT" was written before, the name "a.txt" is not among the
// written ones, but lstat finds the same device and inode, and "A.TXT" is returned.
std::optional<std::string> THostDateisystem::Eigene(const std::string& name) const {
  if (geschrieben_.count(name)) return name;
  // A host that finds one file under two names (without regard to case, say) finds an earlier
  // member's under this one.
  struct stat st {};
  if (eigene_.empty() || ::lstat(Im(name).c_str(), &st) != 0) return std::nullopt;
  const auto it = eigene_.find({st.st_dev, st.st_ino});
  if (it == eigene_.end()) return std::nullopt;
  return it->second;
}

std::string THostDateisystem::Im(const std::string& name) const {
  return (std::filesystem::path(zielordner_) / name).string();
}

std::string THostDateisystem::Hostname(const std::string& mitglied) const {
  // The spelling of a file already there wins: with "readme.txt" in the folder, the member
  // "README.TXT" goes into that file.
  return Vorhandener(mitglied).value_or(plattform::Cp850ZuUtf8(mitglied));
}

std::string THostDateisystem::HostPfad(const std::string& pfad) const {
  if (pfad == archivName_) return archivPfad_;
  if (const auto m = Mitglied(pfad)) return Im(Hostname(*m));
  return pfad;
}

std::string THostDateisystem::AnzeigeName(const std::string& pfad) const {
  if (const auto m = Mitglied(pfad)) return plattform::Cp850ZuUtf8(*m);
  return HostPfad(pfad);
}

std::optional<std::string> THostDateisystem::Angelegt(const std::string& pfad) const {
  const auto it = angelegt_.find(pfad);
  if (it == angelegt_.end()) return std::nullopt;
  return it->second;
}

template <class F>
auto THostDateisystem::Gemeldet(const std::string& pfad, F aufruf) const -> decltype(aufruf()) {
  try {
    return aufruf();
  } catch (const plattform::EEAFehler& f) {
    // The exception carries the host path, while its text names a member by its own name.
    throw EDateiFehler(f.Fehlercode(), HostPfad(pfad),
                       DateifehlerText(f.Fehlercode(), plattform::Cp1252ZuUtf8(f.Vorgang()), AnzeigeName(pfad)));
  }
}

bool THostDateisystem::NameBindbar(const std::string& pfad) {
  if (pfad == archivName_) return archivPfad_.size() < PATH_MAX;
  // Counts the bytes of the UTF-8 name, in which an "Ä" takes two instead of one, and 1 for the
  // separator. PATH_MAX includes the closing null, hence "less than".
  if (const auto m = Mitglied(pfad)) return zielordner_.size() + 1 + plattform::Cp850ZuUtf8(*m).size() < PATH_MAX;
  return TDosArcDateisystem::NameBindbar(pfad);
}

TDateiNummer THostDateisystem::Oeffnen(const std::string& pfad) {
  if (pfad != archivName_) return TDosArcDateisystem::Oeffnen(pfad);
  try {
    return Vorauslesend(Dos.HostOeffnen(archivPfad_, pfad));
  } catch (const plattform::EEAFehler&) {
    // A failure to open the archive is returned as a number, not thrown.
    return kKeineDatei;
  }
}

// A file this run wrote is no file to ask about: with -o it is replaced, otherwise kept.
bool THostDateisystem::Vorhanden(const std::string& pfad) {
  if (nurPruefen_) return false;
  const auto m = Mitglied(pfad);
  if (!m) return TDosArcDateisystem::Vorhanden(pfad);
  if (Eigene(Hostname(*m))) return ueberschreiben_;
  const auto name = Vorhandener(*m);
  if (!name) return false;
  try {
    Dos.Schliessen(Dos.HostOeffnen(Im(*name), ""));
  } catch (const plattform::EEAFehler&) {
    return false;  // a folder, say: creating the file over it tells
  }
  return true;
}

// A number that is not among the open outputs is taken for the archive.
std::string THostDateisystem::Pfad(TDateiNummer datei) const {
  const auto it = offen_.find(datei);
  return it == offen_.end() ? archivName_ : it->second;
}

// The numbers start at 1 << 20, which is 1048576, and count up. They must stay apart from those of
// real files, since Schreiben and Schliessen tell a dropped output by its number alone.
TDateiNummer THostDateisystem::Attrappe(const std::string& pfad) {
  attrappen_[naechsteAttrappe_] = pfad;
  return naechsteAttrappe_++;
}

TDateiNummer THostDateisystem::Anlegen(const std::string& pfad) {
  if (nurPruefen_) return Attrappe(pfad);
  const auto m = Mitglied(pfad);
  if (!m) {
    const TDateiNummer datei = Gemeldet(pfad, [&] { return TDosArcDateisystem::Anlegen(pfad); });
    offen_[datei] = pfad;
    return datei;
  }
  std::string name = Hostname(*m);
  if (const auto eigene = Eigene(name)) {
    if (doppelt_) doppelt_(plattform::Cp850ZuUtf8(*m), *eigene, ueberschreiben_);
    if (!ueberschreiben_) {
      // Otherwise Angelegt would still give the earlier member's file for an output that was
      // dropped.
      angelegt_.erase(pfad);
      return Attrappe(pfad);
    }
    // The replacement goes to the file under the name it was written by before.
    name = *eigene;
  }
  const std::string host = Im(name);
  const TDateiNummer datei = Gemeldet(pfad, [&] { return Dos.HostAnlegen(host, ""); });
  if (const auto schluessel = Schluessel(name)) {
    // The map exists by now, because Hostname has read the folder.
    std::vector<std::string>& namen = (*verzeichnis_)[*schluessel];
    if (std::find(namen.begin(), namen.end(), name) == namen.end()) namen.push_back(name);
  }
  geschrieben_.insert(name);
  // The file's old identity goes first: the new file may have another inode, and the old number
  // could later belong to a different file.
  std::erase_if(eigene_, [&](const auto& e) { return e.second == name; });
  if (struct stat st{}; ::lstat(host.c_str(), &st) == 0) eigene_[{st.st_dev, st.st_ino}] = name;
  angelegt_[pfad] = host;
  offen_[datei] = pfad;
  return datei;
}

std::size_t THostDateisystem::Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) {
  // Reports all bytes as written, so the unit goes on as with a real output.
  if (attrappen_.count(datei)) return anzahl;
  return Gemeldet(Pfad(datei), [&] { return TDosArcDateisystem::Schreiben(datei, daten, anzahl); });
}

void THostDateisystem::Schliessen(TDateiNummer datei) {
  if (attrappen_.erase(datei)) return;
  // Taken before the entry is erased, or an error on closing would name the archive.
  const std::string pfad = Pfad(datei);
  offen_.erase(datei);
  Gemeldet(pfad, [&] { TDosArcDateisystem::Schliessen(datei); });
}

void THostDateisystem::Loeschen(const std::string& pfad) {
  const auto m = Mitglied(pfad);
  if (!m) return Gemeldet(pfad, [&] { TDosArcDateisystem::Loeschen(pfad); });
  const std::string name = Hostname(*m);
  Gemeldet(pfad, [&] { Dos.HostLoeschen(Im(name), ""); });
  // Keeps the folder's names true, so that Vorhandener no longer finds the deleted file.
  if (const auto schluessel = Schluessel(name)) std::erase((*verzeichnis_)[*schluessel], name);
}

std::int64_t THostDateisystem::FreierPlatz(int laufwerk) {
  // A trial run writes nothing, so no lack of space may stop it.
  if (nurPruefen_) return std::numeric_limits<std::int64_t>::max();
  return TDosArcDateisystem::FreierPlatz(laufwerk);
}

}  // namespace deplox
