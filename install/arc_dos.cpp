#include "install/arc_dos.h"

#include <algorithm>
#include <climits>

#include "platform/dos/ea_fehler.h"
#include "platform/meldung/meldung.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/cp850.h"

namespace deplox {
namespace {

using plattform::TUngueltigesUtf8;

// What code page 850 lacks, such as the euro sign, becomes "?", so converting back would not
// restore it.
std::string Cp1252ZuCp850(const std::string& text) {
  return plattform::Utf8ZuCp850(plattform::Cp1252ZuUtf8(text), TUngueltigesUtf8::Fragezeichen);
}

std::string Cp850ZuCp1252(const std::string& text) {
  return plattform::Utf8ZuCp1252(plattform::Cp850ZuUtf8(text), TUngueltigesUtf8::Fragezeichen);
}

// The target folder as the unit is given it: the root of its drive, or as it stands when it
// names none.
std::string ZielDerEinheit(const std::string& zielordner) {
  const bool laufwerk =
      zielordner.size() >= 3 && zielordner[1] == ':' && zielordner.back() == '\\' &&
      ((zielordner[0] >= 'A' && zielordner[0] <= 'Z') || (zielordner[0] >= 'a' && zielordner[0] <= 'z'));
  return laufwerk ? std::string{zielordner[0], ':', '\\'} : Cp1252ZuCp850(zielordner);
}

}  // namespace

TDosArcDateisystem::TDosArcDateisystem(plattform::TDosDateisystem& dos, const std::string& archiv,
                                       const std::string& zielordner, TMitgliedsausgabe ausgabe)
    : dos_(dos),
      ausgabe_(ausgabe),
      archiv_(archiv),
      archivEinheit_(Cp1252ZuCp850(archiv)),
      ziel_(zielordner),
      zielEinheit_(ZielDerEinheit(zielordner)) {}

std::string TDosArcDateisystem::DosPfad(const std::string& pfad) const {
  if (pfad == archivEinheit_) return archiv_;
  if (!zielEinheit_.empty() && pfad.rfind(zielEinheit_, 0) == 0)
    return ziel_ + Cp850ZuCp1252(pfad.substr(zielEinheit_.size()));
  return Cp850ZuCp1252(pfad);
}

bool TDosArcDateisystem::NameBindbar(const std::string& pfad) {
  const auto host = dos_.HostPfad(DosPfad(pfad));
  // PATH_MAX counts the closing zero, so a name of exactly that length is too long.
  return host && host->native().size() < PATH_MAX;
}

// Reading never raises for the unit: what cannot be opened or read is an archive that ends.
TDateiNummer TDosArcDateisystem::Oeffnen(const std::string& pfad) {
  TDateiNummer datei = kKeineDatei;
  try {
    datei = dos_.Oeffnen(DosPfad(pfad));
  } catch (const plattform::EEAFehler&) {
    return kKeineDatei;
  }
  return Vorauslesend(datei);
}

TDateiNummer TDosArcDateisystem::Vorauslesend(TDateiNummer datei) {
  // Assigning replaces an entry left under the same number. Position starts at 0, so the file must
  // stand at its start.
  vorrat_[datei] = TVorrat{};
  return datei;
}

std::size_t TDosArcDateisystem::DirektLesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) {
  try {
    return dos_.Lesen(datei, ziel, anzahl);
  } catch (const plattform::EEAFehler&) {
    return 0;
  }
}

std::size_t TDosArcDateisystem::Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) {
  const auto it = vorrat_.find(datei);
  if (it == vorrat_.end()) return DirektLesen(datei, ziel, anzahl);
  TVorrat& v = it->second;
  if (anzahl >= kVorrat / 2) {
    // What the piece still holds, the rest straight from the file: a stretch this long keeps
    // its length, so that the stored member's reads stay in step with its writes.
    std::size_t n = std::min(anzahl, v.Ende - v.Anfang);
    std::copy_n(v.Daten.data() + v.Anfang, n, ziel);
    v.Anfang += n;
    if (n == anzahl) return n;
    // The piece is used up. With 536 bytes left of a first piece of 65536, a read of 40000 takes
    // 39464 from the file, and Position ends at 105000, where the file stands.
    v.Position += v.Ende;
    v.Anfang = v.Ende = 0;
    const std::size_t m = DirektLesen(datei, ziel + n, anzahl - n);
    v.Position += m;
    return n + m;
  }
  if (v.Anfang == v.Ende) {
    v.Daten.resize(kVorrat);
    // Position moves past the old piece before Ende is overwritten; the other order would lose the
    // offset.
    v.Position += v.Ende;
    v.Anfang = 0;
    try {
      v.Ende = dos_.Lesen(datei, v.Daten.data(), kVorrat);
    } catch (const plattform::EEAFehler&) {
      // The piece could not be read: the block asked for alone, as without reading ahead, so
      // that a bad place costs what lies in it and no more.
      v.Ende = 0;
      const std::size_t n = DirektLesen(datei, ziel, anzahl);
      v.Position += n;
      return n;
    }
  }
  const std::size_t n = std::min(anzahl, v.Ende - v.Anfang);
  std::copy_n(v.Daten.data() + v.Anfang, n, ziel);
  v.Anfang += n;
  return n;
}

void TDosArcDateisystem::Positionieren(TDateiNummer datei, std::uint64_t position) {
  const auto it = vorrat_.find(datei);
  if (it != vorrat_.end()) {
    TVorrat& v = it->second;
    // Inside the piece read the file stays where it is.
    if (position >= v.Position && position - v.Position <= v.Ende) {
      // With Position and Ende both 65536, offset 70000 gives Anfang 4464. Offset 131072 still
      // fits: the piece is then used up and the file already stands there.
      v.Anfang = static_cast<std::size_t>(position - v.Position);
      return;
    }
    // Moving the buffer keeps its memory; the piece itself is now empty, so the next read goes to
    // the file.
    v = TVorrat{std::move(v.Daten), position, 0, 0};
  }
  try {
    dos_.Positionieren(datei, position);
  } catch (const plattform::EEAFehler&) {
    // the next read tells
  }
}

bool TDosArcDateisystem::Vorhanden(const std::string& pfad) {
  TDateiNummer datei = kKeineDatei;
  try {
    datei = dos_.Oeffnen(DosPfad(pfad));
  } catch (const plattform::EEAFehler&) {
    return false;
  }
  dos_.Schliessen(datei);
  return true;
}

TDateiNummer TDosArcDateisystem::Anlegen(const std::string& pfad) {
  if (ausgabe_ == TMitgliedsausgabe::Anlegen) return dos_.Anlegen(DosPfad(pfad));
  const std::string dosPfad = DosPfad(pfad);
  const TDateiNummer datei = dos_.Ersetzen(dosPfad);
  ersatz_[datei] = TErsatz{dosPfad};
  return datei;
}

std::size_t TDosArcDateisystem::Schreiben(TDateiNummer datei, const std::uint8_t* daten, std::size_t anzahl) {
  const std::size_t geschrieben = dos_.Schreiben(datei, daten, anzahl);
  if (geschrieben < anzahl)
    if (const auto it = ersatz_.find(datei); it != ersatz_.end()) it->second.Kurz = true;
  return geschrieben;
}

void TDosArcDateisystem::Schliessen(TDateiNummer datei) {
  vorrat_.erase(datei);
  const auto it = ersatz_.find(datei);
  if (it == ersatz_.end()) return dos_.Schliessen(datei);
  const TErsatz ersatz = std::move(it->second);
  ersatz_.erase(it);
  // A member the medium did not take whole never replaces the old file.
  if (ersatz.Kurz) return dos_.Schliessen(datei);
  if (!dos_.ErsetzenAbschliessen(datei))
    throw plattform::EEAFehler(ENOSPC, "Datei kann nicht geschrieben werden", ersatz.Pfad);
}

void TDosArcDateisystem::Verwerfen(TDateiNummer datei) {
  vorrat_.erase(datei);
  ersatz_.erase(datei);
  try {
    dos_.Schliessen(datei);  // drops a replacement
  } catch (const plattform::EEAFehler&) {
  }
}

void TDosArcDateisystem::Loeschen(const std::string& pfad) {
  if (ausgabe_ == TMitgliedsausgabe::Ersetzen && !zielEinheit_.empty() && pfad.rfind(zielEinheit_, 0) == 0) return;
  dos_.Loeschen(DosPfad(pfad));
}

std::int64_t TDosArcDateisystem::FreierPlatz(int laufwerk) {
  if (laufwerk < 0 || laufwerk > 26) return -1;
  const char buchstabe = laufwerk == 0 ? '\0' : static_cast<char>('A' + laufwerk - 1);
  if (buchstabe != '\0' && !ziel_.empty() && (ziel_[0] & ~0x20) == buchstabe) return dos_.FreierPlatzIn(ziel_);
  return dos_.FreierPlatz(buchstabe);
}

TArcAntwort TMeldungsNachfrage::Fragen(const TArcFrage& frage) {
  using plattform::TKnopf;
  const std::string text = dateisystem_.DosPfad(frage.Zielpfad) + " \374berschreiben?";
  switch (plattform::Meldung(text, plattform::TMeldungsart::Information, {TKnopf::Nein, TKnopf::OK, TKnopf::Alles})) {
    case TKnopf::Nein: return TArcAntwort::Nein;
    case TKnopf::OK: return TArcAntwort::OK;
    case TKnopf::Alles: return TArcAntwort::Alles;
    default: return TArcAntwort::Geschlossen;
  }
}

}  // namespace deplox
