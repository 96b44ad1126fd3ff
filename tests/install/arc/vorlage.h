#pragma once
// The decoders of methods 2 to 9 as they stood before their lookup tables and block copies: one
// stored byte at a time, one tree step per bit, one table step per byte. The unit's decoders must
// agree with them on every input, damaged or not, in bytes written, reports, bytes taken and the
// state left for the next member.
#include <cstdint>
#include <string>
#include <vector>

#include "install/arc/arc_zustand.h"
#include "tests/install/arc/kodierer.h"

namespace deplox::test {

void VorlageKopieren(arc::TArcZustand& z, bool mitRle);
void VorlageSqueeze(arc::TArcZustand& z);
void VorlageCrunch(arc::TArcZustand& z, bool neuerHash, bool mitRle);
void VorlageLzw(arc::TArcZustand& z, bool squash);

using TDekodierer = void (*)(arc::TArcZustand&);

// The unit's decoder and the model of one method (2 to 9).
TDekodierer UnitDekodierer(std::uint8_t methode);
TDekodierer VorlageDekodierer(std::uint8_t methode);

struct TProbeMitglied {
  std::uint8_t Methode = 4;
  TBytes Gespeichert;
  std::uint32_t Laenge = 0;
};

// What decoding one member left behind.
struct TDekodiert {
  TBytes Ausgabe;
  std::vector<std::string> Meldungen;
  std::uint32_t Rest = 0;      // stored bytes not taken
  std::uint64_t Position = 0;  // read position in the archive file
  bool Ueberschuss = false;    // a whole code was left once `Laenge` bytes were out
  bool NachMarke = false;
  std::uint8_t LetztesByte = 0;
  bool operator==(const TDekodiert&) const = default;
};

// Decodes the members one after the other in one unit state, as one archive would, each
// member's stored bytes placed `vorlauf` bytes into the file so that blocks end elsewhere.
// `nachlauf` bytes follow the last member.
std::vector<TDekodiert> FolgeDekodieren(const std::vector<TProbeMitglied>& mitglieder, bool vorlage,
                                        std::size_t vorlauf = 0, std::size_t nachlauf = 16);

}  // namespace deplox::test
