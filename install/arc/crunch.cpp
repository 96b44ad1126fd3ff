#include "install/arc/crunch.h"

#include <cstring>

#include "install/arc/arc_zustand.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

constexpr std::uint16_t kKeinVorgaenger = 0xFFFF;
constexpr std::uint16_t kKeinHalbbyte = 0xFFFF;
constexpr unsigned kTabellenMaske = kCrunchEintraege - 1;  // 0xFFF
constexpr std::uint16_t kFreieEintraege = 3840;            // 4096 less the 256 single bytes
constexpr unsigned kKollisionsSprung = 101;

unsigned Hash(bool neu, std::uint16_t vorgaenger, std::uint8_t folger) {
  const auto summe = static_cast<std::uint16_t>(vorgaenger + folger);
  if (neu) return (summe * 15073u) & kTabellenMaske;
  // The format's mid-square hash: bits 6 to 17 of the square.
  const std::uint32_t schluessel = summe | 0x0800u;
  return ((schluessel * schluessel) >> 6) & kTabellenMaske;
}

void Eintragen(TCrunchZustand& c, std::uint16_t vorgaenger, std::uint8_t folger) {
  TCrunchEintrag* t = c.Tabelle.get();
  unsigned i = Hash(c.NeuerHash, vorgaenger, folger);
  if (t[i].InGebrauch) {
    // To the end of the collision chain, then the next free entry from 101 places on.
    for (std::size_t schritte = 0; t[i].Naechster != 0 && schritte < kCrunchEintraege; ++schritte)
      i = t[i].Naechster;
    unsigned j = (i + kKollisionsSprung) & kTabellenMaske;
    std::size_t gesucht = 0;
    while (t[j].InGebrauch) {
      if (++gesucht == kCrunchEintraege) return;  // full: never with at most 4096 entries
      j = (j + 1) & kTabellenMaske;
    }
    t[i].Naechster = static_cast<std::uint16_t>(j);
    i = j;
  }
  t[i] = {1, folger, 0, vorgaenger};
}

// Two codes lie in three bytes, the first byte holding the high 8 bits of the first code.
inline int CodeLesen(TArcZustand& z) {
  TCrunchZustand& c = z.Crunch;
  if (c.Halbbyte == kKeinHalbbyte) {
    const int a = z.LiesDatenByte();
    if (a < 0) return -1;
    const int b = z.LiesDatenByte();
    if (b < 0) return -1;
    c.Halbbyte = static_cast<std::uint16_t>(b & 0x0F);
    return (a << 4) + (b >> 4);
  }
  const int d = z.LiesDatenByte();
  if (d < 0) return -1;
  const int code = (c.Halbbyte << 8) + d;
  c.Halbbyte = kKeinHalbbyte;
  return code;
}

}  // namespace

void CrunchStart(TArcZustand& z, bool neuerHash) {
  TCrunchZustand& c = z.Crunch;
  c.NeuerHash = neuerHash;
  c.Stapelzeiger = 0;
  std::memset(c.Tabelle.get(), 0, kCrunchEintraege * sizeof(TCrunchEintrag));
  for (unsigned f = 0; f < 256; ++f) Eintragen(c, kKeinVorgaenger, static_cast<std::uint8_t>(f));
  c.Halbbyte = kKeinHalbbyte;
  c.FreiAnzahl = kFreieEintraege;
  c.ErsterCode = true;
  c.Ueberlauf = false;
}

namespace {

// Reads the next code and pushes its string onto the character stack, last byte first.
// False at the end of the stored bytes and after a stack overflow. The stack pointer is
// kept locally while the string is pushed.
bool StringLesen(TArcZustand& z) {
  TCrunchZustand& c = z.Crunch;
  const TCrunchEintrag* t = c.Tabelle.get();
  std::uint8_t* stapel = c.Stapel.get();
  const int neu = CodeLesen(z);
  if (neu < 0) return false;
  unsigned sp = c.Stapelzeiger;
  auto schieben = [&](std::uint8_t byte) {
    stapel[sp++] = byte;
    if (sp < kCrunchStapel) return true;
    z.ArcFehler("Stack overflow");
    c.Ueberlauf = true;
    c.Stapelzeiger = 0;
    return false;
  };
  unsigned code = static_cast<unsigned>(neu);
  if (!t[code].InGebrauch) {
    // The code the encoder has just made (KwKwK): the old string and its first byte.
    code = c.AlterCode;
    if (!schieben(static_cast<std::uint8_t>(c.Endbyte))) return false;
  }
  // A chain that does not end fills the stack; that ends the member.
  while (t[code].Vorgaenger != kKeinVorgaenger) {
    if (!schieben(t[code].Folger)) return false;
    code = t[code].Vorgaenger & kTabellenMaske;
  }
  c.Endbyte = t[code].Folger;
  if (!schieben(static_cast<std::uint8_t>(c.Endbyte))) return false;
  c.Stapelzeiger = static_cast<std::uint16_t>(sp);
  if (c.FreiAnzahl > 0) {
    Eintragen(c, c.AlterCode, static_cast<std::uint8_t>(c.Endbyte));
    --c.FreiAnzahl;
  }
  c.AlterCode = static_cast<std::uint16_t>(neu);
  return true;
}

int ErstesZeichen(TArcZustand& z) {
  TCrunchZustand& c = z.Crunch;
  c.ErsterCode = false;
  const int code = CodeLesen(z);
  if (code < 0) return -1;
  c.AlterCode = static_cast<std::uint16_t>(code);
  c.Endbyte = c.Tabelle[static_cast<std::size_t>(code)].Folger;
  return c.Endbyte;
}

}  // namespace

int CrunchZeichen(TArcZustand& z) {
  TCrunchZustand& c = z.Crunch;
  if (c.Ueberlauf) return -1;
  if (c.ErsterCode) return ErstesZeichen(z);
  if (c.Stapelzeiger == 0 && !StringLesen(z)) return -1;
  return c.Stapel[--c.Stapelzeiger];
}

// The same as CrunchZeichen until -1, a whole string at a time.
void CrunchEntpacken(TArcZustand& z, bool neuerHash, bool mitRle) {
  CrunchStart(z, neuerHash);
  TCrunchZustand& c = z.Crunch;
  const int erstes = ErstesZeichen(z);
  if (erstes < 0) return;
  if (mitRle)
    SchreibeRle(z, static_cast<std::uint8_t>(erstes));
  else
    z.SchreibeByte(static_cast<std::uint8_t>(erstes));
  while (!z.Voll() && StringLesen(z)) {
    if (mitRle) {
      SchreibeRleStapel(z, c.Stapel.get(), c.Stapelzeiger);
    } else {
      z.SchreibeUmgekehrt(c.Stapel.get(), c.Stapelzeiger);
    }
    c.Stapelzeiger = 0;
  }
}

}  // namespace deplox::arc
