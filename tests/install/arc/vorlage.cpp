/*
 * Decodes archive members in the plainest steps, as a yardstick for the unit's decoders, and runs
 * either set over a series of members. FolgeDekodieren builds an archive in memory, sets up the
 * state for each member and calls the decoder picked by method. The decoders here take stored
 * bytes from the shared TArcZustand through LiesDatenByte and write until Voll() or the data ends.
 * Those that check the remainder then set Ueberschuss from it, so the caller must clear that flag
 * first. Trees, tables and stacks live in that state and pass from member to member, so the
 * squeeze, crunch and LZW decoders set up their part before the first code.
 */
#include "tests/install/arc/vorlage.h"

#include <cstring>

#include "install/arc/kopieren.h"
#include "install/arc/rle.h"
#include "tests/install/arc/speicher_dateisystem.h"

namespace deplox::test {
namespace {

using arc::TArcZustand;

void Schreiben(TArcZustand& z, bool mitRle, std::uint8_t b) {
  if (mitRle)
    arc::SchreibeRle(z, b);
  else
    z.SchreibeByte(b);
}

// Squeeze: the tree walked bit by bit, least significant bit of each byte first.

bool Lies16(TArcZustand& z, std::int16_t& wert) {
  // Low byte first: 0xFF 0xFE gives 0xFEFF, which is -257 as a signed value. When a byte is
  // missing, `wert` stays as it was, though the low byte may already be taken.
  const int lo = z.LiesDatenByte();
  if (lo < 0) return false;
  const int hi = z.LiesDatenByte();
  if (hi < 0) return false;
  wert = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  return true;
}

// Returns 0 to 255, or -1 for the end code, the end of the data or a child outside the tree. Each
// step down takes a bit, so even a tree that loops back ends with the data.
int HuffmanSymbol(TArcZustand& z) {
  arc::THuffmanZustand& h = z.Huffman;
  int knoten = 0;
  for (;;) {
    if (++h.Bitzaehler > 7) {
      const int b = z.LiesDatenByte();
      if (b < 0) return -1;
      h.Byte = static_cast<std::uint8_t>(b);
      h.Bitzaehler = 0;
    } else {
      h.Byte = static_cast<std::uint8_t>(h.Byte >> 1);
    }
    const int kind = h.Baum[static_cast<std::size_t>(knoten)][h.Byte & 1u];
    if (kind < 0) {
      // Leaves are stored as -(symbol + 1): -66 is symbol 65, and -257 is 256, the end code.
      const int symbol = -(kind + 1);
      return symbol < 256 ? symbol : -1;
    }
    if (kind >= h.Knotenzahl) return -1;
    knoten = kind;
  }
}

// Crunch: strings walked from their last byte back along the predecessors.

unsigned CrunchHash(bool neu, std::uint16_t vorgaenger, std::uint8_t folger) {
  // The sum wraps at 16 bits, and the slot depends on it: 0xFFFF + 0x41 gives 0x40, which lands in
  // slot 0x840 with the new hash and in slot 0x040 with the old one.
  const auto summe = static_cast<std::uint16_t>(vorgaenger + folger);
  if (neu) return (summe * 15073u) & 0xFFFu;
  const std::uint32_t schluessel = summe | 0x0800u;
  return ((schluessel * schluessel) >> 6) & 0xFFFu;
}

// The slot an entry lands in is its code, so hash, chain and probing must stay exactly as they
// are, or later codes name other strings.
void CrunchEintragen(arc::TCrunchZustand& c, std::uint16_t vorgaenger, std::uint8_t folger) {
  arc::TCrunchEintrag* t = c.Tabelle.get();
  unsigned i = CrunchHash(c.NeuerHash, vorgaenger, folger);
  if (t[i].InGebrauch) {
    for (std::size_t schritte = 0; t[i].Naechster != 0 && schritte < 4096; ++schritte) i = t[i].Naechster;
    // On a collision the search for a free slot starts 101 past the end of the chain and wraps at
    // 4096. The link is set only once a slot is found, so a full table is left unchanged.
    unsigned j = (i + 101) & 0xFFFu;
    std::size_t gesucht = 0;
    while (t[j].InGebrauch) {
      if (++gesucht == 4096) return;
      j = (j + 1) & 0xFFFu;
    }
    t[i].Naechster = static_cast<std::uint16_t>(j);
    i = j;
  }
  t[i] = {1, folger, 0, vorgaenger};
}

// Two 12-bit codes share three bytes, high bits first: 0x12 0x34 0x56 gives 0x123, then 0x456. The
// pending half-byte is at most 15, so 0xFFFF can stand for none.
int CrunchCode(TArcZustand& z) {
  arc::TCrunchZustand& c = z.Crunch;
  if (c.Halbbyte == 0xFFFF) {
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
  c.Halbbyte = 0xFFFF;
  return code;
}

// Pushes the next code's string; false at the end of the data or when the stack overflows.
bool CrunchString(TArcZustand& z) {
  arc::TCrunchZustand& c = z.Crunch;
  const arc::TCrunchEintrag* t = c.Tabelle.get();
  const int neu = CrunchCode(z);
  if (neu < 0) return false;
  auto schieben = [&](std::uint8_t byte) {
    c.Stapel[c.Stapelzeiger++] = byte;
    if (c.Stapelzeiger < 4096) return true;
    z.ArcFehler("Stack overflow");
    c.Stapelzeiger = 0;
    return false;
  };
  unsigned code = static_cast<unsigned>(neu);
  // A code not yet in the table stands for the previous string plus that string's own first byte,
  // which Endbyte still holds. It is pushed first to come out last: after "AB" the result is
  // "ABA".
  if (!t[code].InGebrauch) {
    code = c.AlterCode;
    if (!schieben(static_cast<std::uint8_t>(c.Endbyte))) return false;
  }
  while (t[code].Vorgaenger != 0xFFFF) {
    if (!schieben(t[code].Folger)) return false;
    code = t[code].Vorgaenger & 0xFFFu;
  }
  c.Endbyte = t[code].Folger;
  if (!schieben(static_cast<std::uint8_t>(c.Endbyte))) return false;
  // The new entry is the previous string plus the first byte of this one, so it can be made only
  // after the walk has found that byte, and before AlterCode moves on.
  if (c.FreiAnzahl > 0) {
    CrunchEintragen(c, c.AlterCode, static_cast<std::uint8_t>(c.Endbyte));
    --c.FreiAnzahl;
  }
  c.AlterCode = static_cast<std::uint16_t>(neu);
  return true;
}

// Dynamic LZW: codes in groups of `Breite` bytes, strings walked back along the prefixes.

bool LzwGruppe(TArcZustand& z) {
  arc::TLzwZustand& l = z.Lzw;
  // Once the next free code no longer fits, codes grow by a bit, from 511 to 1023 as the highest.
  // At full width the limit is `Grenze`, which NaechsterFreier never passes, so growth stops
  // there.
  if (l.NaechsterFreier > l.HoechsterCode) {
    ++l.Breite;
    l.HoechsterCode = l.Breite == l.MaxBreite ? l.Grenze : (1u << l.Breite) - 1;
  }
  if (l.Loeschen == 1) {
    l.Breite = 9;
    l.HoechsterCode = 511;
    l.Loeschen = 0;
  }
  int n = 0;
  while (n < l.Breite) {
    const int b = z.LiesDatenByte();
    if (b < 0) break;
    l.Gruppe[n++] = static_cast<std::uint8_t>(b);
  }
  if (n == 0) return false;
  // A last group may be too short for even one code, yet LzwCode still reads one from it; the bits
  // beyond the data must then be zero, not left over from the group before.
  std::memset(l.Gruppe + n, 0, sizeof l.Gruppe - static_cast<std::size_t>(n));
  l.GruppenOffset = 0;
  // Offsets below this value begin a code that lies whole in the bytes read: with 5 bytes and 9
  // bits it is 32, so codes start at 0, 9, 18 and 27.
  l.GruppenGroesse = static_cast<std::int16_t>(8 * n - (l.Breite - 1));
  return true;
}

int LzwCode(TArcZustand& z) {
  arc::TLzwZustand& l = z.Lzw;
  // A clear or a change of width drops the rest of the current group, since the next code starts
  // on a fresh one.
  if (l.Loeschen == 1 || l.GruppenOffset >= l.GruppenGroesse || l.NaechsterFreier > l.HoechsterCode) {
    if (!LzwGruppe(z)) return -1;
  }
  int code = 0;
  for (int b = 0; b < l.Breite; ++b) {
    const int bit = l.GruppenOffset + b;
    // Low bits come first: at 9 bits, the bytes 0x00 0x01 give code 256.
    if (l.Gruppe[bit / 8] & (1u << (bit % 8))) code |= 1 << b;
  }
  l.GruppenOffset = static_cast<std::int16_t>(l.GruppenOffset + l.Breite);
  return code;
}

}  // namespace

void VorlageSqueeze(TArcZustand& z) {
  arc::THuffmanZustand& h = z.Huffman;
  // Any count above 7 makes the first HuffmanSymbol call fetch a byte instead of shifting one left
  // by the tree or the member before.
  h.Bitzaehler = 99;
  std::int16_t anzahl = 0;
  if (!Lies16(z, anzahl)) anzahl = 0;
  if (anzahl < 0 || anzahl > 256) {
    z.ArcFehler("Datei hat einen ungültigen Dekodierbaum");
    anzahl = 0;
  }
  // With no nodes read, both branches of the root lead to the end code, so an empty or rejected
  // tree writes nothing.
  h.Baum[0] = {-257, -257};
  h.Knotenzahl = 0;
  for (std::int16_t i = 0; i < anzahl; ++i) {
    std::int16_t kind0 = 0;
    std::int16_t kind1 = 0;
    if (!Lies16(z, kind0) || !Lies16(z, kind1)) break;
    h.Baum[static_cast<std::size_t>(i)] = {kind0, kind1};
    // Counts only nodes read in full, so in a tree cut short a child beyond them ends the decoding
    // in HuffmanSymbol.
    h.Knotenzahl = static_cast<std::int16_t>(i + 1);
  }
  while (!z.Voll()) {
    const int c = HuffmanSymbol(z);
    if (c < 0) break;
    arc::SchreibeRle(z, static_cast<std::uint8_t>(c));
  }
  // After `Laenge` bytes: one more literal or run pair (arc writes the last one twice) and the
  // end code; from the last stored byte on, padding.
  if (!z.Voll()) return;
  bool einesErlaubt = true;
  while (z.Rest > 0) {
    const int c = HuffmanSymbol(z);
    if (c < 0 || !einesErlaubt) {
      // A further symbol is surplus at once; an end code is surplus only if stored bytes follow
      // it.
      z.Ueberschuss = c >= 0 || z.Rest > 0;
      return;
    }
    einesErlaubt = false;
    // A marker and its count are two symbols but one run pair, so the count is taken here without
    // using up another turn.
    if (c == 0x90 && HuffmanSymbol(z) < 0) {
      z.Ueberschuss = z.Rest > 0;
      return;
    }
  }
}

void VorlageCrunch(TArcZustand& z, bool neuerHash, bool mitRle) {
  arc::TCrunchZustand& c = z.Crunch;
  c.NeuerHash = neuerHash;
  c.Stapelzeiger = 0;
  std::memset(c.Tabelle.get(), 0, 4096 * sizeof(arc::TCrunchEintrag));
  // The single bytes must go in first and in this order, because collisions decide their slots.
  // They take 256 of the 4096 entries, which leaves the 3840 in FreiAnzahl.
  for (unsigned f = 0; f < 256; ++f) CrunchEintragen(c, 0xFFFF, static_cast<std::uint8_t>(f));
  c.Halbbyte = 0xFFFF;
  c.FreiAnzahl = 3840;
  // After `Laenge` bytes no whole code may be left: two bytes, or one with a half-byte pending.
  const auto codeFolgt = [&] { return z.Rest >= (c.Halbbyte == 0xFFFF ? 2u : 1u); };
  // Both are noted before the first code is read: for a member of length 0 that very code is the
  // surplus, and reading it would hide it.
  const bool leer = z.Voll();
  const bool codeDa = codeFolgt();
  const int erster = CrunchCode(z);
  if (erster >= 0) {
    c.AlterCode = static_cast<std::uint16_t>(erster);
    c.Endbyte = c.Tabelle[static_cast<std::size_t>(erster)].Folger;
    Schreiben(z, mitRle, static_cast<std::uint8_t>(c.Endbyte));
    while (!z.Voll()) {
      if (c.Stapelzeiger == 0 && !CrunchString(z)) break;
      Schreiben(z, mitRle, c.Stapel[--c.Stapelzeiger]);
    }
  }
  z.Ueberschuss = leer ? codeDa : z.Voll() && codeFolgt();
}

void VorlageLzw(TArcZustand& z, bool squash) {
  arc::TLzwZustand& l = z.Lzw;
  l.MaxBreite = squash ? 13 : 12;
  l.Grenze = 1u << l.MaxBreite;
  l.GruppenOffset = 0;
  l.GruppenGroesse = 0;
  // Only method 8 starts with a byte for the code width. Another value, or none at all, is
  // reported, and decoding goes on with 12 bits.
  if (!squash && z.LiesDatenByte() != 12) z.ArcFehler(" ");
  l.Loeschen = 0;
  l.Breite = 9;
  l.HoechsterCode = 511;
  for (unsigned c = 0; c < 256; ++c) {
    l.Praefix[c] = 0;
    l.Suffix[c] = static_cast<std::uint8_t>(c);
  }
  // Code 256 is the clear code, so strings start at 257.
  l.NaechsterFreier = 257;
  const bool mitRle = !squash;

  // Whether the code last read lay whole in the stored bytes.
  const auto ganz = [&l] { return l.GruppenOffset - l.Breite < l.GruppenGroesse; };
  int code = LzwCode(z);
  if (code < 0) return;
  const bool leer = z.Voll();
  const bool ersterGanz = ganz();
  unsigned alterCode = static_cast<unsigned>(code);
  auto endbyte = static_cast<std::uint8_t>(code);
  Schreiben(z, mitRle, endbyte);
  code = LzwCode(z);
  while (code >= 0 && !z.Voll()) {
    if (code == 256) {
      for (unsigned c = 0; c < 256; ++c) l.Praefix[c] = 0;
      l.Loeschen = 1;
      // The entry made after the next string still joins it to the code from before the clear.
      // Starting at 256 lets that one land there and puts the next entry on 257 again.
      l.NaechsterFreier = 256;
      code = LzwCode(z);
      if (code < 0) break;
    }
    const auto eingang = static_cast<unsigned>(code);
    auto c = static_cast<unsigned>(code);
    std::size_t sp = 0;
    if (c >= l.NaechsterFreier) {
      l.Stapel[sp++] = endbyte;
      c = alterCode;
    }
    // The prefixes are followed down to a single byte. The bound keeps a chain that runs in a
    // circle from writing past the stack.
    while (c >= 256 && sp < 8192) {
      l.Stapel[sp++] = l.Suffix[c];
      c = l.Praefix[c];
    }
    if (sp == 8192) break;  // a chain that does not end: the member ends
    endbyte = l.Suffix[c];
    l.Stapel[sp++] = endbyte;
    while (sp > 0 && !z.Voll()) Schreiben(z, mitRle, l.Stapel[--sp]);
    if (l.NaechsterFreier < l.Grenze) {
      l.Praefix[l.NaechsterFreier] = static_cast<std::uint16_t>(alterCode);
      l.Suffix[l.NaechsterFreier] = endbyte;
      ++l.NaechsterFreier;
    }
    // Keeps the code as read, not the one it was replaced by: a code that was not yet defined
    // names the entry just made.
    alterCode = eingang;
    // Read ahead of the Voll() test, so when the member is full `code` already holds the first one
    // beyond it, which the check after the loop needs.
    code = LzwCode(z);
  }
  // After `Laenge` bytes the code read next must be none, or short of whole.
  if (z.Voll()) z.Ueberschuss = leer ? ersterGanz : code >= 0 && ganz();
}

// Stored and packed: one stored byte after the other.

void VorlageKopieren(TArcZustand& z, bool mitRle) {
  while (!z.Voll()) {
    const int c = z.LiesDatenByte();
    if (c < 0) break;
    Schreiben(z, mitRle, static_cast<std::uint8_t>(c));
  }
  if (!mitRle || !z.Voll()) return;
  // What follows `Laenge` writes nothing only as repeat counts of 1 and a marker at the end.
  // The first byte that would write something is the last one taken.
  bool nachMarke = z.NachMarke;
  // A marker followed by 1 passes, a marker followed by 5 or 0 is surplus, and so is any plain
  // byte. If the output ended right after a marker, the first byte here is its count.
  while (!z.Ueberschuss) {
    const int c = z.LiesDatenByte();
    if (c < 0) break;
    if (nachMarke) {
      z.Ueberschuss = c != 1;
      nachMarke = false;
    } else if (c == arc::kWiederholMarke) {
      nachMarke = true;
    } else {
      z.Ueberschuss = true;
    }
  }
}

// Any number outside 2 to 8 gets the squash decoder, so callers must keep to 2 to 9.
TDekodierer UnitDekodierer(std::uint8_t methode) {
  switch (methode) {
    case 2: return [](TArcZustand& z) { arc::GespeichertKopieren(z); };
    case 3: return [](TArcZustand& z) { arc::GepacktKopieren(z); };
    case 4: return [](TArcZustand& z) { arc::SqueezeEntpacken(z); };
    case 5: return [](TArcZustand& z) { arc::CrunchEntpacken(z, false, false); };
    case 6: return [](TArcZustand& z) { arc::CrunchEntpacken(z, false, true); };
    case 7: return [](TArcZustand& z) { arc::CrunchEntpacken(z, true, true); };
    case 8: return [](TArcZustand& z) { arc::LzwEntpacken(z, false); };
    default: return [](TArcZustand& z) { arc::LzwEntpacken(z, true); };
  }
}

// The flags must match those in UnitDekodierer case by case, or a comparison would set two
// different methods against each other.
TDekodierer VorlageDekodierer(std::uint8_t methode) {
  switch (methode) {
    case 2: return [](TArcZustand& z) { VorlageKopieren(z, false); };
    case 3: return [](TArcZustand& z) { VorlageKopieren(z, true); };
    case 4: return [](TArcZustand& z) { VorlageSqueeze(z); };
    case 5: return [](TArcZustand& z) { VorlageCrunch(z, false, false); };
    case 6: return [](TArcZustand& z) { VorlageCrunch(z, false, true); };
    case 7: return [](TArcZustand& z) { VorlageCrunch(z, true, true); };
    case 8: return [](TArcZustand& z) { VorlageLzw(z, false); };
    default: return [](TArcZustand& z) { VorlageLzw(z, true); };
  }
}

std::vector<TDekodiert> FolgeDekodieren(const std::vector<TProbeMitglied>& mitglieder, bool vorlage,
                                        std::size_t vorlauf, std::size_t nachlauf) {
  const std::string archiv = "A:\\PROBE.ARC";
  TSpeicherDateisystem fs;
  TBytes datei(vorlauf, 0xA5);
  std::vector<std::uint64_t> anfang;
  for (const TProbeMitglied& m : mitglieder) {
    // With a `vorlauf` of 100 and a first member of 50 bytes, the members start at 100 and 150.
    anfang.push_back(datei.size());
    datei.insert(datei.end(), m.Gespeichert.begin(), m.Gespeichert.end());
  }
  datei.insert(datei.end(), nachlauf, 0x5A);
  fs.Dateien[archiv] = datei;

  std::vector<TDekodiert> ergebnisse;
  // One state serves all members, so whatever a decoder leaves behind meets the next one. The loop
  // resets the counters and flags but not LetztesByte or the tables.
  TArcZustand z(fs, nullptr);
  z.ArchivOeffnen(archiv);
  for (std::size_t i = 0; i < mitglieder.size(); ++i) {
    const TProbeMitglied& m = mitglieder[i];
    const std::string pfad = "C:\\M" + std::to_string(i);
    z.ArchivPositionieren(anfang[i]);
    z.AusgabeAnlegen(pfad);
    z.Crc = 0;
    z.Rest = static_cast<std::uint32_t>(m.Gespeichert.size());
    z.Offen = m.Laenge;
    z.NachMarke = false;
    z.Ueberschuss = false;
    // Reports pile up over the whole series; this mark lets each result take only those its own
    // member added.
    const std::size_t gemeldet = z.Bericht.Meldungen.size();
    (vorlage ? VorlageDekodierer(m.Methode) : UnitDekodierer(m.Methode))(z);
    TDekodiert d;
    d.Rest = z.Rest;
    d.Position = z.LesePosition();
    d.Ueberschuss = z.Ueberschuss;
    d.NachMarke = z.NachMarke;
    d.LetztesByte = z.LetztesByte;
    z.AusgabeSchliessen();
    d.Ausgabe = fs.Dateien.at(pfad);
    d.Meldungen.assign(z.Bericht.Meldungen.begin() + static_cast<std::ptrdiff_t>(gemeldet), z.Bericht.Meldungen.end());
    ergebnisse.push_back(std::move(d));
  }
  return ergebnisse;
}

}  // namespace deplox::test
