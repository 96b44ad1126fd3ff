/*
 * Reads and replaces host files through the DOS layer and turns its errors into EDateiFehler with
 * the host path. A source stays open for its whole life and can be read again from the start; a
 * section limits the reading to a chosen range. A replacement takes bytes or a whole copied file,
 * and Abschliessen must end it. The DOS file system is used up to the destructors and must outlive
 * these objects.
 */
#include "install/cli/host_quellen.h"

#include <cerrno>

#include "install/arc/datei_fehler.h"
#include "install/cli/anzeige.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

// The DOS layer's texts are cp1252; the name in them only serves its own messages.
std::string DosName(const std::filesystem::path& pfad) {
  // A character that cp1252 lacks becomes '?', which does no harm, as the file is opened by its
  // host path.
  return plattform::Utf8ZuCp1252(pfad.string(), plattform::TUngueltigesUtf8::Fragezeichen);
}

}  // namespace

// Does not return, so the callers' catch blocks need no result of their own.
void HostFehler(const plattform::EEAFehler& fehler, const std::filesystem::path& pfad) {
  throw EDateiFehler(fehler.Fehlercode(), pfad.string(),
                     DateifehlerText(fehler.Fehlercode(), plattform::Cp1252ZuUtf8(fehler.Vorgang()), pfad.string()));
}

THostQuelle::THostQuelle(plattform::TDosDateisystem& dos, std::filesystem::path pfad)
    : dos_(dos), pfad_(std::move(pfad)), datei_(plattform::kKeineDosDatei) {
  try {
    datei_ = dos_.HostOeffnen(pfad_, DosName(pfad_));
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
}

THostQuelle::~THostQuelle() { dos_.Schliessen(datei_); }

std::size_t THostQuelle::Lesen(std::uint8_t* ziel, std::size_t anzahl) {
  try {
    return dos_.Lesen(datei_, ziel, anzahl);
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
}

void THostQuelle::VonVorn() {
  try {
    dos_.Positionieren(datei_, 0);
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
}

THostAusschnitt::THostAusschnitt(plattform::TDosDateisystem& dos, std::filesystem::path pfad)
    : THostQuelle(dos, std::move(pfad)) {}

// Sets the range before VonVorn, which moves to its start and makes its whole length available.
void THostAusschnitt::Waehlen(std::uint64_t position, std::uint64_t anzahl) {
  anfang_ = position;
  laenge_ = anzahl;
  VonVorn();
}

std::size_t THostAusschnitt::Lesen(std::uint8_t* ziel, std::size_t anzahl) {
  // The smaller number is found in 64 bits before the cast, so a long section is not cut off. With
  // 2 bytes left and 5 asked for, 2 are read, and the next call asks for 0.
  const std::size_t n = THostQuelle::Lesen(ziel, static_cast<std::size_t>(std::min<std::uint64_t>(anzahl, offen_)));
  offen_ -= n;
  return n;
}

void THostAusschnitt::VonVorn() {
  try {
    dos_.Positionieren(datei_, anfang_);
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
  // Only after the move succeeded, so the count does not start anew at a wrong position.
  offen_ = laenge_;
}

THostErsatz::THostErsatz(plattform::TDosDateisystem& dos, std::filesystem::path pfad, plattform::TDosDatei vorlage)
    : dos_(dos), pfad_(std::move(pfad)), datei_(plattform::kKeineDosDatei) {
  try {
    datei_ = dos_.HostErsetzen(pfad_, DosName(pfad_), vorlage);
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
}

// Closing a replacement that was not finished drops it: the old file stays.
THostErsatz::~THostErsatz() {
  // Abschliessen has given the number up, whether it succeeded or failed.
  if (datei_ == plattform::kKeineDosDatei) return;
  try {
    dos_.Schliessen(datei_);
  } catch (const plattform::EEAFehler&) {
  }
}

// The DOS layer tells a full disk by a short count and not by an exception; this makes the error
// for it.
void THostErsatz::Voll() const {
  throw EDateiFehler(ENOSPC, pfad_.string(),
                     DateifehlerText(ENOSPC, "Datei kann nicht geschrieben werden", pfad_.string()));
}

void THostErsatz::Schreiben(const std::uint8_t* daten, std::size_t anzahl) {
  std::size_t geschrieben = 0;
  try {
    geschrieben = dos_.Schreiben(datei_, daten, anzahl);
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
  if (geschrieben < anzahl) Voll();
}

void THostErsatz::Kopieren(plattform::TDosDatei quelle) {
  try {
    // Copies from the start, wherever earlier reads left the source, and leaves it at its end.
    // Each round moves at most 1 << 20 bytes, 1048576.
    dos_.Positionieren(quelle, 0);
    for (;;) {
      const plattform::TUebertragen u = dos_.Uebertragen(quelle, datei_, std::size_t{1} << 20);
      if (u.Gelesen == 0) break;
      if (u.Geschrieben < u.Gelesen) Voll();
    }
  } catch (const plattform::EEAFehler& f) {
    HostFehler(f, pfad_);
  }
}

void THostErsatz::Abschliessen() {
  bool fertig = false;
  try {
    fertig = dos_.ErsetzenAbschliessen(datei_);
  } catch (const plattform::EEAFehler& f) {
    // Given up before HostFehler throws, so that the destructor does not close the file a second
    // time.
    datei_ = plattform::kKeineDosDatei;
    HostFehler(f, pfad_);
  }
  datei_ = plattform::kKeineDosDatei;
  if (!fertig) Voll();
}

}  // namespace deplox
