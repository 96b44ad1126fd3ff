/*
 * Lets the archive unit work on host files through a DOS layer whose drive C: is the target
 * folder. One name, the archive's, bypasses that drive and is opened by its host path. File errors
 * are rethrown with names the user knows. In test mode outputs get dummy numbers, written bytes
 * are counted and dropped, and existing files are not reported.
 */
#include "install/cli/host_dateisystem.h"

#include <limits>
#include <utility>

#include "install/arc/datei_fehler.h"
#include "install/cli/anzeige.h"
#include "platform/dos/ea_fehler.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/cp850.h"

namespace deplox {

namespace intern {

TDosHalter::TDosHalter(const std::string& zielordner) : Dos([&] {
  plattform::TLaufwerke laufwerke;
  laufwerke.Setzen('C', zielordner);
  return laufwerke;
}()) {
  Dos.OrdnerWechseln(kHostZiel);
}

}  // namespace intern

// The DOS layer must be built before the adapter that refers to it, so TDosHalter stands first
// among the bases. Bases are initialised before members, so archivName is still whole when the
// adapter gets it and is moved afterwards.
THostDateisystem::THostDateisystem(std::string archivName, std::string archivPfad, std::string zielordner,
                                   bool nurPruefen)
    : TDosHalter(zielordner),
      TDosArcDateisystem(Dos, archivName, kHostZiel),
      archivName_(std::move(archivName)),
      archivPfad_(std::move(archivPfad)),
      nurPruefen_(nurPruefen) {}

std::string THostDateisystem::HostPfad(const std::string& pfad) const {
  if (pfad == archivName_) return archivPfad_;
  const auto host = Dos.HostPfad(DosPfad(pfad));
  return host ? host->string() : pfad;
}

std::string THostDateisystem::AnzeigeName(const std::string& pfad) const {
  // Cuts the drive prefix off a member's path: "C:\README.TXT" is shown as "README.TXT".
  if (pfad.rfind(kHostZiel, 0) == 0) return plattform::Cp850ZuUtf8(pfad.substr(kHostZiel.size()));
  return HostPfad(pfad);
}

template <class F>
auto THostDateisystem::Gemeldet(const std::string& pfad, F aufruf) const -> decltype(aufruf()) {
  try {
    return aufruf();
  } catch (const plattform::EEAFehler& f) {
    throw EDateiFehler(f.Fehlercode(), HostPfad(pfad),
                       DateifehlerText(f.Fehlercode(), plattform::Cp1252ZuUtf8(f.Vorgang()), AnzeigeName(pfad)));
  }
}

TDateiNummer THostDateisystem::Oeffnen(const std::string& pfad) {
  if (pfad != archivName_) return TDosArcDateisystem::Oeffnen(pfad);
  try {
    return Vorauslesend(Dos.HostOeffnen(archivPfad_, pfad));
  } catch (const plattform::EEAFehler&) {
    // A failed opening of the archive is told by the return value, not by an exception.
    return kKeineDatei;
  }
}

bool THostDateisystem::Vorhanden(const std::string& pfad) {
  return !nurPruefen_ && TDosArcDateisystem::Vorhanden(pfad);
}

TDateiNummer THostDateisystem::Anlegen(const std::string& pfad) {
  if (nurPruefen_) {
    // The first dummy gets 1048576 (1 << 20), the next 1048577; Schliessen knows them by their
    // entry in attrappen_.
    attrappen_[naechsteAttrappe_] = pfad;
    return naechsteAttrappe_++;
  }
  return Gemeldet(pfad, [&] { return TDosArcDateisystem::Anlegen(pfad); });
}

std::size_t THostDateisystem::Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) {
  if (nurPruefen_) return anzahl;
  // Just the file number is known here, so the error names the archive.
  return Gemeldet(archivName_, [&] { return TDosArcDateisystem::Schreiben(datei, daten, anzahl); });
}

void THostDateisystem::Schliessen(TDateiNummer datei) {
  if (attrappen_.erase(datei)) return;
  Gemeldet(archivName_, [&] { TDosArcDateisystem::Schliessen(datei); });
}

void THostDateisystem::Loeschen(const std::string& pfad) {
  Gemeldet(pfad, [&] { TDosArcDateisystem::Loeschen(pfad); });
}

std::int64_t THostDateisystem::FreierPlatz(int laufwerk) {
  // Nothing is stored while testing, so a full disk must not stop it.
  if (nurPruefen_) return std::numeric_limits<std::int64_t>::max();
  return TDosArcDateisystem::FreierPlatz(laufwerk);
}

}  // namespace deplox
