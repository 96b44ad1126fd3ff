#include "install/arc/crunch.h"

#include <cstring>
#include <type_traits>

#include "install/arc/arc_zustand.h"
#include "install/arc/puffer_schreiber.h"
#include "install/arc/rle.h"

namespace deplox::arc {
namespace {

constexpr std::uint16_t kKeinVorgaenger = 0xFFFF;
constexpr std::uint16_t kKeinHalbbyte = 0xFFFF;
constexpr unsigned kTabellenMaske = kCrunchEintraege - 1;                 // 0xFFF
constexpr std::uint16_t kFreieEintraege = kCrunchEintraege - kByteWerte;  // 3840: less the single bytes
constexpr unsigned kKollisionsSprung = 101;

unsigned Hash(bool neu, std::uint16_t vorgaenger, std::uint8_t folger) {
  const auto summe = static_cast<std::uint16_t>(vorgaenger + folger);
  if (neu) return (summe * 15073u) & kTabellenMaske;
  // The format's mid-square hash: bits 6 to 17 of the square.
  const std::uint32_t schluessel = summe | 0x0800u;
  return ((schluessel * schluessel) >> 6) & kTabellenMaske;
}

constexpr unsigned kKeinPlatz = ~0u;

// The entry's index, or kKeinPlatz when the table is full (never with at most 4096 entries).
unsigned Eintragen(TCrunchZustand& c, std::uint16_t vorgaenger, std::uint8_t folger) {
  TCrunchEintrag* t = c.Tabelle.get();
  unsigned i = Hash(c.NeuerHash, vorgaenger, folger);
  if (t[i].InGebrauch) {
    // To the end of the collision chain, then the next free entry from 101 places on.
    for (std::size_t schritte = 0; t[i].Naechster != 0 && schritte < kCrunchEintraege; ++schritte) i = t[i].Naechster;
    unsigned j = (i + kKollisionsSprung) & kTabellenMaske;
    std::size_t gesucht = 0;
    while (t[j].InGebrauch) {
      if (++gesucht == kCrunchEintraege) return kKeinPlatz;
      j = (j + 1) & kTabellenMaske;
    }
    t[i].Naechster = static_cast<std::uint16_t>(j);
    i = j;
  }
  t[i] = {1, folger, 0, vorgaenger};
  return i;
}

// Adds the entry (old code, final byte) while the table has room. Its string is known when the
// old code's is: an entry in use never changes, so neither does a chain of them.
void Hinzufuegen(TCrunchZustand& c, unsigned alterCode, std::uint8_t endbyte) {
  if (c.FreiAnzahl == 0) return;
  const unsigned i = Eintragen(c, static_cast<std::uint16_t>(alterCode), endbyte);
  if (i != kKeinPlatz) {
    const TBekannteStrings bekannt = c.Bekannt->Sicht();
    if (bekannt.Bekannt(alterCode))
      bekannt.Verlaengern(i, alterCode, endbyte);
    else
      bekannt.Vergessen(i);
  }
  --c.FreiAnzahl;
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

void CrunchStart(TArcZustand& z, bool neuerHash) {
  TCrunchZustand& c = z.Crunch;
  c.NeuerHash = neuerHash;
  c.Stapelzeiger = 0;
  std::memset(c.Tabelle.get(), 0, kCrunchEintraege * sizeof(TCrunchEintrag));
  c.Bekannt->AllesVergessen();
  for (unsigned f = 0; f < kByteWerte; ++f) {
    const auto byte = static_cast<std::uint8_t>(f);
    const unsigned i = Eintragen(c, kKeinVorgaenger, byte);
    if (i != kKeinPlatz) c.Bekannt->Sicht().Einzelbyte(i, byte);
  }
  c.Halbbyte = kKeinHalbbyte;
  c.FreiAnzahl = kFreieEintraege;
}

// Pushes the string of the code `neu` just read onto the character stack, last byte first.
// False after a stack overflow. The stack pointer is kept locally while the string is pushed.
bool StringSchieben(TArcZustand& z, int neu) {
  TCrunchZustand& c = z.Crunch;
  const TCrunchEintrag* t = c.Tabelle.get();
  std::uint8_t* stapel = c.Stapel.get();
  unsigned sp = c.Stapelzeiger;
  auto schieben = [&](std::uint8_t byte) {
    stapel[sp++] = byte;
    if (sp < kCrunchStapel) return true;
    z.ArcFehler("Stack overflow");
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
  Hinzufuegen(c, c.AlterCode, static_cast<std::uint8_t>(c.Endbyte));
  c.AlterCode = static_cast<std::uint16_t>(neu);
  return true;
}

int ErstesZeichen(TArcZustand& z) {
  TCrunchZustand& c = z.Crunch;
  const int code = CodeLesen(z);
  if (code < 0) return -1;
  c.AlterCode = static_cast<std::uint16_t>(code);
  c.Endbyte = c.Tabelle[static_cast<std::size_t>(code)].Folger;
  return c.Endbyte;
}

// Decodes until the end of the stored bytes, a whole string at a time: known strings are written
// from beside the table, the others walked through the character stack. Codes are taken
// from the stored bytes at hand in the read buffer, and the decoder's state is held locally;
// both go back to the unit state around the rare calls that use them.
template <typename TSchreiber>
void Entpacken(TArcZustand& z) {
  TCrunchZustand& c = z.Crunch;
  const TCrunchEintrag* t = c.Tabelle.get();
  const TBekannteStrings bekannt = c.Bekannt->Sicht();
  const int erstes = ErstesZeichen(z);
  if (erstes < 0) return;
  if constexpr (std::is_same_v<TSchreiber, TRlePufferSchreiber>)
    SchreibeRle(z, static_cast<std::uint8_t>(erstes));
  else
    z.SchreibeByte(static_cast<std::uint8_t>(erstes));
  if (z.Voll()) return;

  std::span<const std::uint8_t> block = z.GeleseneDaten();
  const std::uint8_t* p = block.data();
  const std::uint8_t* ende = p + block.size();
  unsigned halbbyte = c.Halbbyte;
  unsigned alterCode = c.AlterCode;
  unsigned endbyte = c.Endbyte;

  TSchreiber aus(z);
  for (;;) {
    unsigned neu;
    if (halbbyte == kKeinHalbbyte && ende - p >= 2) {
      neu = (unsigned{p[0]} << 4u) | (unsigned{p[1]} >> 4u);
      halbbyte = p[1] & 0x0Fu;
      p += 2;
    } else if (halbbyte != kKeinHalbbyte && ende - p >= 1) {
      neu = (halbbyte << 8) | p[0];
      halbbyte = kKeinHalbbyte;
      p += 1;
    } else [[unlikely]] {
      // A code across the end of the read buffer, or the end of the stored bytes.
      z.Verbrauchen(static_cast<std::size_t>(p - block.data()));
      c.Halbbyte = static_cast<std::uint16_t>(halbbyte);
      const int code = CodeLesen(z);
      block = z.GeleseneDaten();
      p = block.data();
      ende = p + block.size();
      halbbyte = c.Halbbyte;
      if (code < 0) break;
      neu = static_cast<unsigned>(code);
    }
    unsigned quelle = neu;
    if (!bekannt.Bekannt(neu)) [[unlikely]] {
      if (!t[neu].InGebrauch && bekannt.Bekannt(alterCode)) {
        // The encoder's newest code (KwKwK): the old string and its first byte.
        quelle = bekannt.Zusatz();
        bekannt.Verlaengern(quelle, alterCode, static_cast<std::uint8_t>(endbyte));
      }
      if (!bekannt.Bekannt(quelle)) {
        c.AlterCode = static_cast<std::uint16_t>(alterCode);
        c.Endbyte = static_cast<std::uint16_t>(endbyte);
        const bool geschoben = StringSchieben(z, static_cast<int>(neu));
        alterCode = c.AlterCode;
        endbyte = c.Endbyte;
        if (!geschoben) break;
        const std::uint8_t* stapel = c.Stapel.get();
        bool weiter = true;
        for (unsigned sp = c.Stapelzeiger; weiter && sp > 0;) weiter = aus.Byte(stapel[--sp]);
        c.Stapelzeiger = 0;
        if (!weiter) break;
        continue;
      }
    }
    const bool weiter = bekannt.Schreiben(aus, quelle, endbyte);
    if (c.FreiAnzahl > 0) Hinzufuegen(c, alterCode, static_cast<std::uint8_t>(endbyte));
    alterCode = neu;
    if (!weiter) break;
  }
  aus.Abschliessen();
  z.Verbrauchen(static_cast<std::size_t>(p - block.data()));
  c.Halbbyte = static_cast<std::uint16_t>(halbbyte);
  c.AlterCode = static_cast<std::uint16_t>(alterCode);
  c.Endbyte = static_cast<std::uint16_t>(endbyte);
}

// Whether a further code lies whole in the stored bytes. Once `Laenge` bytes are out one would
// be a surplus; a byte or a half-byte short of one is the padding of the last code.
bool CodeFolgt(const TArcZustand& z) { return z.Rest >= (z.Crunch.Halbbyte == kKeinHalbbyte ? 2u : 1u); }

}  // namespace

void CrunchEntpacken(TArcZustand& z, bool neuerHash, bool mitRle) {
  CrunchStart(z, neuerHash);
  // In a member of no bytes the first code, taken all the same, is already one too many.
  const bool leer = z.Voll();
  const bool codeDa = CodeFolgt(z);
  if (mitRle)
    Entpacken<TRlePufferSchreiber>(z);
  else
    Entpacken<TPufferSchreiber>(z);
  z.Ueberschuss = leer ? codeDa : z.Voll() && CodeFolgt(z);
}

}  // namespace deplox::arc
