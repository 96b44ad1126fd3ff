// The archive reader: 4096-byte blocks, delivered byte by byte, and for stored members stretches
// read past the block; reading never raises.
#include <algorithm>
#include <array>

#include "install/arc/arc_zustand.h"

namespace deplox::arc {
namespace {

std::uint16_t Wort(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Doppelwort(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

void TArcZustand::ArchivOeffnen(const std::string& archivName) {
  if (!Dateisystem.NameBindbar(archivName)) ArcFehler("Unkorrekter Archivname");
  Archiv_ = Dateisystem.Oeffnen(archivName);
  if (Archiv_ == kKeineDatei) ArcFehler("Kein Zugriff auf Archiv " + archivName);
  ArchivPositionieren(0);
}

bool TArcZustand::BlockLesen() {
  BlockPosition_ += Gueltig_;
  Index_ = 0;
  Gueltig_ = Archiv_ == kKeineDatei ? 0 : Dateisystem.Lesen(Archiv_, Block_.get(), kLeseBlock);
  if (Gueltig_ > kLeseBlock) Gueltig_ = 0;  // a broken read counts as the end
  Ende_ = Gueltig_ == 0;
  return !Ende_;
}

void TArcZustand::ArchivPositionieren(std::uint64_t position) {
  if (Archiv_ != kKeineDatei) Dateisystem.Positionieren(Archiv_, position);
  BlockPosition_ = position;
  Gueltig_ = 0;
  BlockLesen();
}

bool TArcZustand::AmEnde() {
  if (Index_ >= Gueltig_ && !Ende_) BlockLesen();
  return Ende_;
}

int TArcZustand::NaechsterBlockByte() {
  if (Ende_ || !BlockLesen()) return 0;  // past the end the reader gives 0
  return Block_[Index_++];
}

int TArcZustand::NaechstesDatenByte() {
  // Past the end of the file there is no data: the member ends there.
  if (Ende_ || !BlockLesen()) {
    Rest = 0;
    return -1;
  }
  return Block_[Index_++];
}

std::size_t TArcZustand::DatenDirektLesen(std::uint8_t* ziel, std::size_t anzahl) {
  anzahl = std::min<std::size_t>(anzahl, Rest);
  if (anzahl == 0 || Index_ < Gueltig_ || Ende_ || Archiv_ == kKeineDatei) return 0;
  const std::size_t n = Dateisystem.Lesen(Archiv_, ziel, anzahl);
  if (n == 0 || n > anzahl) {
    // The file's position after a failed read is not known: the block is read from the member's.
    ArchivPositionieren(LesePosition());
    return 0;
  }
  BlockPosition_ += Gueltig_ + n;
  Index_ = Gueltig_ = 0;
  Rest -= static_cast<std::uint32_t>(n);
  return n;
}

bool TArcZustand::LiesKopf(const std::string& archivName, TArcMitglied& mitglied) {
  if (AmEnde()) return false;
  bool gemeldet = false;
  const auto beschaedigt = [&] {
    if (!gemeldet) ArcFehler(archivName + " ist kein Archiv oder beschädigt");
    gemeldet = true;
  };
  if (ArchivByte() != kMarke) beschaedigt();
  // A header that the file ends inside is no member: the walk ends there.
  const auto abgeschnitten = [&] {
    if (!AmEnde()) return false;
    beschaedigt();
    return true;
  };
  if (abgeschnitten()) return false;
  const auto methode = static_cast<std::uint8_t>(ArchivByte());
  if (methode == kMethodeEnde) return false;

  std::array<std::uint8_t, kKopfLaenge> kopf{};
  const std::size_t laenge = methode == kMethodeAltGespeichert ? kKopfLaengeAlt : kKopfLaenge;
  for (std::size_t i = 0; i < laenge; ++i) {
    if (abgeschnitten()) return false;
    kopf[i] = static_cast<std::uint8_t>(ArchivByte());
  }

  TArcEintrag& e = mitglied.Eintrag;
  for (std::size_t i = 0; i < kNamenLaenge; ++i) e.Name[i] = static_cast<char>(kopf[i]);
  e.Groesse = Doppelwort(&kopf[13]);
  e.Datum = Wort(&kopf[17]);
  e.Zeit = Wort(&kopf[19]);
  e.Crc = Wort(&kopf[21]);
  e.Laenge = Doppelwort(&kopf[23]);
  mitglied.MethodeImArchiv = methode;
  mitglied.Methode = methode;
  if (methode == kMethodeAltGespeichert) {
    e.Laenge = e.Groesse;
    mitglied.Methode = kMethodeGespeichert;
  }
  mitglied.Position = LesePosition();
  return true;
}

}  // namespace deplox::arc
