// The decoders of methods 3 to 9 and the run-length layer, on members built byte by byte and
// on members made by the test encoders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/crc16.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A member of `methode` with the given stored bytes, whose header announces `erwartet`.
TTestMitglied Roh(std::uint8_t methode, const TBytes& gespeichert, const TBytes& erwartet,
                  const std::string& name = "M.DAT") {
  TTestMitglied m;
  m.Methode = methode;
  m.Name = name;
  m.Gespeichert = gespeichert;
  m.Laenge = static_cast<std::uint32_t>(erwartet.size());
  m.Crc = arc::Crc16(erwartet);
  return m;
}

const TTestMitglied kDanach = Kodiert(2, "DANACH.TXT", Bytes("danach"));

// Extracts the member followed by a stored one, which must come out right whatever went before.
TArcBericht Einzeln(TLauf& lauf, const TTestMitglied& m) {
  TArcBericht bericht = lauf.Extrahieren(Archiv({m, kDanach}));
  EXPECT_EQ(lauf.Datei("DANACH.TXT"), Bytes("danach"));
  return bericht;
}

TEST(Rle, FaelleDerWiederholung) {
  struct Fall {
    TBytes Gespeichert, Erwartet;
  };
  const Fall faelle[] = {
      {{0x41, 0x90, 0x05}, {0x41, 0x41, 0x41, 0x41, 0x41}},
      {{0x90, 0x00}, {0x90}},
      {{0x41, 0x90, 0x01}, {0x41}},
      {{0x41, 0x90, 0x00, 0x90, 0x03}, {0x41, 0x90, 0x41, 0x41}},  // a literal 0x90 is not the last byte
      {{0x41, 0x90, 0x02, 0x42}, {0x41, 0x41, 0x42}},
      {{0x41, 0x90}, {0x41}},
  };
  for (const Fall& f : faelle) {
    TLauf lauf;
    EXPECT_THAT(Einzeln(lauf, Roh(3, f.Gespeichert, f.Erwartet)).Meldungen, IsEmpty());
    EXPECT_EQ(lauf.Datei("M.DAT"), f.Erwartet);
  }
}

TEST(Rle, LetztesByteGiltUeberDasMitgliedHinaus) {
  TLauf lauf;
  const TBytes archiv =
      Archiv({Roh(3, Bytes("XYZ"), Bytes("XYZ"), "A.DAT"), Roh(3, {0x90, 0x04}, Bytes("ZZZ"), "B.DAT")});
  EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("B.DAT"), Bytes("ZZZ"));
}

// A tree of one node: bit 0 gives 'A', bit 1 the end symbol.
const TBytes kBaumA = {0x01, 0x00, 0xBE, 0xFF, 0xFF, 0xFE};

TBytes Mit(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Squeeze, FaelleDesBaums) {
  struct Fall {
    const char* Wozu;
    TBytes Gespeichert, Erwartet;
    std::vector<std::string> Meldungen;
  };
  const Fall faelle[] = {
      {"Knotenzahl 0", {0x00, 0x00}, {}, {}},
      {"Knotenzahl 0 mit Bitdaten", {0x00, 0x00, 0xFF}, {}, {}},
      {"Knotenzahl 300",
       {0x2C, 0x01, 0xBE, 0xFF, 0xFF, 0xFE, 0x00},
       Bytes("AAA"),
       {"Datei hat einen ungültigen Dekodierbaum", "CRC-Fehler"}},
      {"Knotenzahl -1", {0xFF, 0xFF, 0x00}, {}, {"Datei hat einen ungültigen Dekodierbaum"}},
      {"Endsymbol", Mit(kBaumA, {0x08}), Bytes("AAA"), {}},
      {"Daten enden ohne Endsymbol", Mit(kBaumA, {0x00}), Bytes("AAAAAAAA"), {}},
      {"Fuellbits nach dem Ende", Mit(kBaumA, {0x00}), Bytes("AAA"), {}},
      {"zu kurz fuer den Baum", {0x02, 0x00, 0xBE, 0xFF}, Bytes("A"), {"CRC-Fehler"}},
      {"Kind hinter der Knotenzahl", {0x01, 0x00, 0x05, 0x00, 0xFF, 0xFE, 0x00}, Bytes("A"), {"CRC-Fehler"}},
      {"Blatt jenseits von 256", {0x01, 0x00, 0x00, 0x80, 0xFF, 0xFE, 0x00}, Bytes("A"), {"CRC-Fehler"}},
  };
  for (const Fall& f : faelle) {
    TLauf lauf;
    TTestMitglied m = Roh(4, f.Gespeichert, f.Erwartet);
    EXPECT_EQ(Einzeln(lauf, m).Meldungen, f.Meldungen) << f.Wozu;
    const TBytes& aus = lauf.Datei("M.DAT");
    if (f.Meldungen.empty()) {
      EXPECT_EQ(aus, f.Erwartet) << f.Wozu;
    }
    EXPECT_LE(aus.size(), f.Erwartet.size()) << f.Wozu;
  }
}

// Symbols 'A' (bit 0), 0x90 (bits 1 0), 0x05 (bits 1 1 0), end (bits 1 1 1).
const TBytes kBaumLauf = {0x03, 0x00, 0xBE, 0xFF, 0x01, 0x00, 0x6F, 0xFF, 0x02, 0x00, 0xFA, 0xFF, 0xFF, 0xFE};

TEST(Squeeze, AusgabeGehtDurchDieWiederholung) {
  // A, 0x90, 0x05, end: bits 0 | 1 0 | 1 1 0 | 1 1 1, least significant first.
  const TBytes daten = {0b11011010, 0b00000001};
  TLauf lauf;
  EXPECT_THAT(Einzeln(lauf, Roh(4, Mit(kBaumLauf, daten), Bytes("AAAAA"))).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("M.DAT"), Bytes("AAAAA"));
}

TEST(Crunch, ErsterCodeSchonDasEndeGibtLeer) {
  for (const std::uint8_t methode : {std::uint8_t{5}, std::uint8_t{6}, std::uint8_t{7}}) {
    for (const TBytes& gespeichert : {TBytes{}, TBytes{0x41}}) {
      TLauf lauf;
      EXPECT_THAT(Einzeln(lauf, Roh(methode, gespeichert, {})).Meldungen, IsEmpty());
      EXPECT_EQ(lauf.Datei("M.DAT"), TBytes{});
    }
  }
}

TEST(Crunch, KwKwKUndVolleTabelle) {
  TBytes abwechselnd;
  for (int i = 0; i < 5000; ++i) abwechselnd.push_back(i % 2 ? 'B' : 'A');
  const TBytes zufall = Zufall(20000, 3);
  for (const std::uint8_t methode : {std::uint8_t{5}, std::uint8_t{6}, std::uint8_t{7}}) {
    for (const TBytes& daten : {TBytes(9, 'A'), Bytes("ABABABABA"), abwechselnd, zufall}) {
      const TTestMitglied m = Kodiert(methode, "M.DAT", daten);
      // Random bytes take almost one code each, so the table fills after 3840 entries.
      if (daten.size() == zufall.size()) {
        EXPECT_GT(m.Gespeichert.size() * 2 / 3, 3840u + 1000u);
      }
      TLauf lauf;
      EXPECT_THAT(Einzeln(lauf, m).Meldungen, IsEmpty()) << int{methode} << " " << daten.size();
      EXPECT_EQ(lauf.Datei("M.DAT"), daten) << int{methode} << " " << daten.size();
    }
  }
}

TEST(Crunch, Methode5OhneWiederholungsschicht) {
  const TBytes daten = {0x41, 0x90, 0x05};
  TLauf lauf;
  EXPECT_THAT(Einzeln(lauf, Roh(5, CrunchKodieren(daten, false), daten)).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("M.DAT"), daten);
  TLauf gepackt;
  EXPECT_THAT(Einzeln(gepackt, Roh(6, CrunchKodieren(daten, false), Bytes("AAAAA"))).Meldungen, IsEmpty());
}

// Codes of `breite` bits, least significant bit first, in one group of `breite` bytes (or
// fewer for the last group).
TBytes Gruppe(std::initializer_list<unsigned> codes, int breite, bool voll) {
  TBytes g(static_cast<std::size_t>(breite), 0);
  std::size_t bit = 0;
  for (unsigned code : codes)
    for (int b = 0; b < breite; ++b, ++bit)
      if (code & (1u << b)) g[bit / 8] = static_cast<std::uint8_t>(g[bit / 8] | (1u << (bit % 8)));
  if (!voll) g.resize((bit + 7) / 8);
  return g;
}

TEST(Lzw, LoeschcodeBeginntNeueGruppeUndCode256BekommtEinenEintrag) {
  // A B CLEAR | C D 257: after the clear, C's entry goes to 256, so 257 is "CD". The rest of
  // the first group is junk that the clear drops.
  TBytes erste = Gruppe({'A', 'B', 256}, 9, true);
  erste[3] = static_cast<std::uint8_t>(erste[3] | 0xF0);
  for (std::size_t i = 4; i < erste.size(); ++i) erste[i] = 0xFF;
  const TBytes gespeichert = Mit(erste, Gruppe({'C', 'D', 257}, 9, false));
  TLauf lauf;
  EXPECT_THAT(Einzeln(lauf, Roh(9, gespeichert, Bytes("ABCDCD"))).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("M.DAT"), Bytes("ABCDCD"));
}

TEST(Lzw, EndloseKetteFuelltDenStapelUndBeendetDasMitglied) {
  // 260 lies beyond the next free code, so it becomes the old code and entry 258 gets it as
  // prefix; 258 as old code then gives entry 260 the prefix 258: the chain 258 -> 260 -> 258
  // never ends, and the member ends when the decode stack is full.
  const TBytes gespeichert = Gruppe({'A', 260, 'A', 258, 'A', 258, 'A'}, 9, false);
  TLauf lauf;
  EXPECT_THAT(Einzeln(lauf, Roh(9, gespeichert, Bytes("AAAAAAAAAAAAAAAAAAAA"))).Meldungen, ElementsAre("CRC-Fehler"));
  EXPECT_LT(lauf.Datei("M.DAT").size(), 20u);
}

TEST(Lzw, Methode8DurchDieWiederholungUnd9Nicht) {
  const TBytes daten = {0x41, 0x90, 0x05};
  TLauf neun;
  EXPECT_THAT(Einzeln(neun, Roh(9, LzwKodieren(daten, 13), daten)).Meldungen, IsEmpty());
  EXPECT_EQ(neun.Datei("M.DAT"), daten);
  TLauf acht;
  EXPECT_THAT(Einzeln(acht, Roh(8, Mit({12}, LzwKodieren(daten, 12)), Bytes("AAAAA"))).Meldungen, IsEmpty());
  EXPECT_EQ(acht.Datei("M.DAT"), Bytes("AAAAA"));
}

TEST(Lzw, FalschesBreitenbyteWirdGemeldetUndMit12Dekodiert) {
  const TBytes daten = Text(5000);
  TLauf lauf;
  EXPECT_THAT(Einzeln(lauf, Roh(8, Mit({13}, LzwKodieren(RleKodieren(daten), 12)), daten)).Meldungen, ElementsAre(" "));
  EXPECT_EQ(lauf.Datei("M.DAT"), daten);
}

TEST(Lzw, BreiteWaechstUndLoeschcodes) {
  const TBytes zufall = Zufall(60000, 5);
  const TBytes text = Text(200000);
  for (const TBytes* daten : {&zufall, &text}) {
    for (std::size_t loeschenNach : {std::size_t{0}, std::size_t{300}, std::size_t{5000}}) {
      for (int breite : {12, 13}) {
        TBytes gespeichert = LzwKodieren(breite == 12 ? RleKodieren(*daten) : *daten, breite, loeschenNach);
        if (breite == 12) gespeichert.insert(gespeichert.begin(), 12);
        TLauf lauf;
        EXPECT_THAT(Einzeln(lauf, Roh(breite == 12 ? 8 : 9, gespeichert, *daten)).Meldungen, IsEmpty())
            << breite << " " << loeschenNach;
        EXPECT_EQ(lauf.Datei("M.DAT"), *daten) << breite << " " << loeschenNach;
      }
    }
  }
}

TEST(Lzw, BreiteWaechstWennDerNaechsteFreieCode511Uebersteigt) {
  // 256 single bytes fill the table up to code 511; the 257th code ("01" = 257) is the first
  // of 10 bits and starts a new group.
  TBytes daten;
  for (unsigned i = 0; i < 256; ++i) daten.push_back(static_cast<std::uint8_t>(i));
  daten.insert(daten.end(), {0, 1});
  const TBytes gespeichert = LzwKodieren(daten, 13);
  ASSERT_EQ(gespeichert.size(), 32 * 9 + 2u);
  EXPECT_EQ(gespeichert[288], 0x01);
  EXPECT_EQ(gespeichert[289], 0x01);
  TLauf lauf;
  EXPECT_THAT(Einzeln(lauf, Roh(9, gespeichert, daten)).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("M.DAT"), daten);
}

// Once `Laenge` bytes are out, no further code may lie whole in the stored bytes. What is short of
// one belongs to the last code: the padding bits of the last byte (where arc's squeezed members
// lack their end code), a byte short of a code, a repeat that writes nothing.
TEST(NachLaenge, NurDerLetzteCodeDarfUebrigSein) {
  struct Fall {
    const char* Wozu;
    std::uint8_t Methode;
    TBytes Gespeichert, Erwartet;
    bool Gemeldet;
  };
  const TBytes achtCodes = Gruppe({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 9, true);
  const Fall faelle[] = {
      {"gepackt: Wiederholung ueber die Laenge hinaus", 3, {0x41, 0x90, 0x03}, Bytes("AA"), false},
      {"gepackt: Wiederholungen um nichts", 3, {0x41, 0x90, 0x01, 0x90}, Bytes("A"), false},
      {"gepackt: ein Byte mehr", 3, {0x41, 0x42}, Bytes("A"), true},
      {"gepackt: 0x90 nach der Marke", 3, {0x41, 0x90, 0x00}, Bytes("A"), true},
      {"gequetscht: Fuellbits", 4, Mit(kBaumA, {0x00}), Bytes("AAA"), false},
      {"gequetscht: Endcode im naechsten Byte", 4, Mit(kBaumA, {0x00, 0x01}), Bytes("AAAAAAAA"), false},
      {"gequetscht: ein Byte nach dem Endcode", 4, Mit(kBaumA, {0x08, 0x00}), Bytes("AAA"), true},
      {"gequetscht: ein Byte nach den Fuellbits", 4, Mit(kBaumA, {0x00, 0x00}), Bytes("AAA"), true},
      // A, 0x90 5 twice, end: arc writes the last run pair twice in members above 32 KiB.
      {"gequetscht: letzter Lauf doppelt", 4, Mit(kBaumLauf, {0x5A, 0x3B}), Bytes("AAAAA"), false},
      {"gequetscht: letzter Lauf doppelt, kein Endcode", 4, Mit(kBaumLauf, {0x5A, 0x03}), Bytes("AAAAA"), false},
      {"gequetscht: letzter Lauf dreifach", 4, Mit(kBaumLauf, {0x5A, 0x6B, 0x07}), Bytes("AAAAA"), true},
      // A, 0x90 5, then one more literal A before the end: arc writes a last literal twice too.
      {"gequetscht: letztes Zeichen doppelt", 4, Mit(kBaumLauf, {0x9A, 0x03}), Bytes("AAAAA"), false},
      {"gequetscht: zwei Zeichen mehr", 4, Mit(kBaumLauf, {0x1A, 0x07}), Bytes("AAAAA"), true},
      {"gequetscht: ein Zeichen und ein Lauf mehr", 4, Mit(kBaumLauf, {0x9A, 0x76}), Bytes("AAAAA"), true},
      {"gecruncht: ein Byte zu wenig fuer einen Code", 5, Mit(CrunchKodieren(Bytes("AB"), false), {0x00}), Bytes("AB"),
       false},
      {"gecruncht: ein Byte macht den halben Code ganz", 5, Mit(CrunchKodieren(Bytes("ABC"), false), {0x00}),
       Bytes("ABC"), true},
      {"gecruncht: Laenge 0", 5, CrunchKodieren(Bytes("A"), false), {}, true},
      {"gesquasht: ein Byte zu wenig fuer einen Code", 9, Mit(achtCodes, {0xFF}), Bytes("ABCDEFGH"), false},
      {"gesquasht: ein Code im Rest der Gruppe", 9, Mit(Gruppe({'A', 'B'}, 9, false), {0x00}), Bytes("AB"), true},
      {"gesquasht: Laenge 0", 9, Gruppe({'A'}, 9, false), {}, true},
  };
  for (const Fall& f : faelle) {
    TLauf lauf;
    const std::vector<std::string> erwartet =
        f.Gemeldet ? std::vector<std::string>{"CRC-Fehler"} : std::vector<std::string>{};
    EXPECT_EQ(Einzeln(lauf, Roh(f.Methode, f.Gespeichert, f.Erwartet)).Meldungen, erwartet) << f.Wozu;
    EXPECT_EQ(lauf.Datei("M.DAT"), f.Erwartet) << f.Wozu;
  }
}

// A member of Debian's arc, found by making archives of skewed bytes (33 KB) until one showed it:
// its bits hold one symbol past `Laenge`, the last byte once more, before the end code it cut.
TEST(NachLaenge, ArcsLetztesZeichenDoppelt) {
  std::ifstream datei(ARC_TESTDATEN "/SCHIEF.ARC", std::ios::binary);
  const TBytes archiv{std::istreambuf_iterator<char>(datei), {}};
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, IsEmpty());
  const std::vector<TArcMitglied> mitglieder = ArcInhalt(kArchiv, lauf.Fs).Mitglieder;
  ASSERT_EQ(mitglieder.size(), 1u);
  const TArcMitglied& m = mitglieder[0];
  ASSERT_EQ(m.Methode, arc::kMethodeGequetscht);
  const TBytes daten = lauf.Datei(NameText(m.Eintrag));
  ASSERT_EQ(daten.size(), m.Eintrag.Laenge);

  TBytes laenger = archiv;
  const std::uint32_t mehr = m.Eintrag.Laenge + 1;
  for (std::size_t i = 0; i < 4; ++i) laenger[m.Position - 4 + i] = static_cast<std::uint8_t>(mehr >> (8 * i));
  TLauf probe;
  probe.Extrahieren(laenger);
  const TBytes& probeDaten = probe.Datei(NameText(m.Eintrag));
  ASSERT_EQ(probeDaten.size(), daten.size() + 1);
  EXPECT_EQ(probeDaten.back(), daten.back());
  EXPECT_TRUE(std::equal(daten.begin(), daten.end(), probeDaten.begin()));
}

class AlleMethoden : public ::testing::TestWithParam<int> {};

TEST_P(AlleMethoden, JederInhaltKommtBitGenauHeraus) {
  const auto methode = static_cast<std::uint8_t>(GetParam());
  std::vector<TTestMitglied> mitglieder;
  const std::vector<TInhalt> inhalte = Inhalte();
  for (const TInhalt& i : inhalte) mitglieder.push_back(Kodiert(methode, i.Name, i.Daten));
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(Archiv(mitglieder)).Meldungen, IsEmpty());
  for (const TInhalt& i : inhalte) EXPECT_EQ(lauf.Datei(i.Name), i.Daten) << i.Name;
  const std::string bezeichnung(arc::MethodenInfo(methode).Bezeichnung);
  ASSERT_EQ(bezeichnung.size(), 14u);
  EXPECT_EQ(lauf.Mitschrift.Fortschritt.front(), bezeichnung + inhalte.front().Name);
}

INSTANTIATE_TEST_SUITE_P(Methoden, AlleMethoden, ::testing::Range(1, 10));

TEST(Bezeichnungen, JeMethode) {
  EXPECT_EQ(arc::MethodenInfo(1).Bezeichnung, "Extracting  : ");
  EXPECT_EQ(arc::MethodenInfo(3).Bezeichnung, "unPacking   : ");
  EXPECT_EQ(arc::MethodenInfo(4).Bezeichnung, "unSqueezing : ");
  EXPECT_EQ(arc::MethodenInfo(6).Bezeichnung, "uncrunching : ");
  EXPECT_EQ(arc::MethodenInfo(8).Bezeichnung, "unCrunching : ");
  EXPECT_EQ(arc::MethodenInfo(9).Bezeichnung, "unSquashing : ");
  EXPECT_EQ(arc::MethodenInfo(10).Bezeichnung, "");
}

}  // namespace
}  // namespace deplox::test
