/*
 * Removes the password from archive data while it is being read. The file system wrapper remembers
 * the archive's handle and its read position, intersects each read with the members' stored ranges
 * and hands the overlaps to the XOR, which both garbles and restores. Opening, seeking and reading
 * the archive must therefore all go through the wrapper. It holds the inner file system and the
 * password by reference, so both must outlive it.
 */
#include "install/arc/passwort.h"

#include <algorithm>

namespace deplox::arc {

TArcPasswort::TArcPasswort(std::string_view text) : schluessel_(text) {
  for (char& c : schluessel_)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void TArcPasswort::Anwenden(std::uint8_t* daten, std::size_t n, std::uint64_t versatz) const {
  if (schluessel_.empty()) return;
  // With a key of 5 bytes, offset 12 starts at key byte 2, so a member may be read in pieces of
  // any size.
  std::size_t k = static_cast<std::size_t>(versatz % schluessel_.size());
  for (std::size_t i = 0; i < n; ++i) {
    daten[i] ^= static_cast<std::uint8_t>(schluessel_[k]);
    if (++k == schluessel_.size()) k = 0;
  }
}

TPasswortDateisystem::TPasswortDateisystem(TArcDateisystem& innen, std::string archivName,
                                           const std::vector<TArcMitglied>& mitglieder, const TArcPasswort& passwort)
    : innen_(innen), archivName_(std::move(archivName)), passwort_(passwort) {
  for (const TArcMitglied& m : mitglieder) bereiche_.push_back({m.Position, m.Position + m.Eintrag.Groesse});
}

TDateiNummer TPasswortDateisystem::Oeffnen(const std::string& pfad) {
  const TDateiNummer datei = innen_.Oeffnen(pfad);
  if (pfad == archivName_) {
    archiv_ = datei;
    position_ = 0;
  }
  return datei;
}

void TPasswortDateisystem::Positionieren(TDateiNummer datei, std::uint64_t position) {
  innen_.Positionieren(datei, position);
  if (datei == archiv_) position_ = position;
}

std::size_t TPasswortDateisystem::Lesen(TDateiNummer datei, std::uint8_t* ziel, std::size_t anzahl) {
  const std::size_t n = innen_.Lesen(datei, ziel, anzahl);
  // A count above the one requested is passed on untouched, as decoding it would run past the
  // buffer.
  if (datei != archiv_ || n == 0 || n > anzahl) return n;
  const std::uint64_t anfang = position_;
  const std::uint64_t ende = anfang + n;
  // The first member that ends after the bytes read begin.
  auto b = std::upper_bound(bereiche_.begin(), bereiche_.end(), anfang,
                            [](std::uint64_t p, const TBereich& x) { return p < x.Ende; });
  // A read of 50 bytes at 180 against a member at 100 to 200 decodes 20 bytes, from member offset
  // 80.
  for (; b != bereiche_.end() && b->Anfang < ende; ++b) {
    const std::uint64_t von = std::max(anfang, b->Anfang);
    const std::uint64_t bis = std::min(ende, b->Ende);
    if (von < bis) passwort_.Anwenden(ziel + (von - anfang), static_cast<std::size_t>(bis - von), von - b->Anfang);
  }
  // Advances by the bytes delivered, which keeps the key aligned after a short read.
  position_ = ende;
  return n;
}

void TPasswortDateisystem::Schliessen(TDateiNummer datei) {
  if (datei == archiv_) archiv_ = kKeineDatei;
  innen_.Schliessen(datei);
}

}  // namespace deplox::arc
