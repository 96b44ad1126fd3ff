// The decoders of methods 2 to 9 against their models (tests/install/arc/vorlage.h): on encoded
// members, on members cut short or capped by `Laenge`, and on damaged and random stored data,
// they must write the same bytes, report the same, take the same stored bytes and leave the
// same state for the next member.
#include <gtest/gtest.h>

#include <random>

#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/vorlage.h"

namespace deplox::test {
namespace {

TProbeMitglied Probe(std::uint8_t methode, const TBytes& original) {
  const TTestMitglied m = Kodiert(methode, "M.DAT", original);
  return {methode, m.Gespeichert, m.Laenge};
}

void Vergleichen(const std::vector<TProbeMitglied>& folge, const std::string& wozu) {
  for (const std::size_t vorlauf : {std::size_t{0}, std::size_t{1}, std::size_t{4093}}) {
    for (const std::size_t nachlauf : {std::size_t{0}, std::size_t{16}}) {
      const std::vector<TDekodiert> unit = FolgeDekodieren(folge, false, vorlauf, nachlauf);
      const std::vector<TDekodiert> vorlage = FolgeDekodieren(folge, true, vorlauf, nachlauf);
      ASSERT_EQ(unit.size(), vorlage.size());
      for (std::size_t i = 0; i < unit.size(); ++i) {
        EXPECT_EQ(unit[i].Ausgabe, vorlage[i].Ausgabe) << wozu << ", Mitglied " << i << ", Vorlauf " << vorlauf;
        EXPECT_EQ(unit[i].Meldungen, vorlage[i].Meldungen) << wozu << ", Mitglied " << i;
        EXPECT_EQ(unit[i].Rest, vorlage[i].Rest) << wozu << ", Mitglied " << i << ", Vorlauf " << vorlauf;
        EXPECT_EQ(unit[i].Position, vorlage[i].Position) << wozu << ", Mitglied " << i << ", Vorlauf " << vorlauf;
        EXPECT_EQ(unit[i].NachMarke, vorlage[i].NachMarke) << wozu << ", Mitglied " << i;
        EXPECT_EQ(unit[i].LetztesByte, vorlage[i].LetztesByte) << wozu << ", Mitglied " << i;
      }
    }
  }
}

class Gleichlauf : public ::testing::TestWithParam<int> {
 protected:
  std::uint8_t Methode() const { return static_cast<std::uint8_t>(GetParam()); }
};

TEST_P(Gleichlauf, KodierteInhalte) {
  std::vector<TInhalt> inhalte = Inhalte();
  inhalte.push_back({"LANG.TXT", Text(300000)});
  inhalte.push_back({"SCHIEF.DAT", [] {
                       std::mt19937 zufall(5);
                       std::geometric_distribution<int> verteilung(0.3);
                       TBytes t(50000);
                       for (auto& b : t) b = static_cast<std::uint8_t>(verteilung(zufall) % 256);
                       return t;
                     }()});
  std::vector<TProbeMitglied> folge;
  for (const TInhalt& i : inhalte) folge.push_back(Probe(Methode(), i.Daten));
  Vergleichen(folge, "alle Inhalte");
}

TEST_P(Gleichlauf, GekuerztUndGedeckelt) {
  const TProbeMitglied ganz = Probe(Methode(), Text(30000));
  std::vector<TProbeMitglied> folge;
  for (const std::size_t schnitt :
       {std::size_t{1}, std::size_t{7}, ganz.Gespeichert.size() / 2, ganz.Gespeichert.size() - 1}) {
    TProbeMitglied m = ganz;
    m.Gespeichert.resize(schnitt);
    folge.push_back(m);
  }
  for (const std::uint32_t laenge : {0u, 1u, 999u, 29999u, 40000u}) {
    TProbeMitglied m = ganz;
    m.Laenge = laenge;
    folge.push_back(m);
  }
  Vergleichen(folge, "gekuerzt");
}

TEST_P(Gleichlauf, BeschaedigteUndZufaelligeDaten) {
  std::mt19937 zufall(17 + static_cast<unsigned>(Methode()));
  const TProbeMitglied heil = Probe(Methode(), BinaerMitNullen(20000));
  for (int runde = 0; runde < 12; ++runde) {
    // A whole member first, so that the damaged one meets the tables it left.
    std::vector<TProbeMitglied> folge = {heil};
    TProbeMitglied m = heil;
    m.Laenge = 1u << 20;
    const int kippen = 1 + runde % 4;
    for (int k = 0; k < kippen; ++k) {
      const std::size_t stelle = zufall() % m.Gespeichert.size();
      m.Gespeichert[stelle] = static_cast<std::uint8_t>(m.Gespeichert[stelle] ^ (1u << (zufall() % 8)));
    }
    folge.push_back(m);
    TProbeMitglied roh{Methode(), Zufall(3000 + zufall() % 3000, static_cast<unsigned>(zufall())), 1u << 20};
    if (Methode() == 4) roh.Gespeichert[1] = static_cast<std::uint8_t>(zufall() % 2);  // a tree that may be read
    folge.push_back(roh);
    folge.push_back(heil);
    Vergleichen(folge, "Runde " + std::to_string(runde));
  }
}

INSTANTIATE_TEST_SUITE_P(Methoden, Gleichlauf, ::testing::Range(2, 10));

// Packed members whose markers fall on every place of the read blocks: before, on and after a
// block's last byte, a repeat count beginning the next block, runs that fill the member up.
TEST(GleichlaufGepackt, MarkenAnDenBlockgrenzen) {
  std::mt19937 zufall(90);
  std::vector<TProbeMitglied> folge;
  for (int runde = 0; runde < 24; ++runde) {
    TBytes gespeichert;
    while (gespeichert.size() < 9000) {
      const std::size_t lauf = zufall() % (runde % 3 == 0 ? 5 : 300);
      for (std::size_t i = 0; i < lauf; ++i) gespeichert.push_back(static_cast<std::uint8_t>(zufall() % 0x90));
      gespeichert.push_back(0x90);
      // A count: a literal 0x90, a short or a long repeat, and at times a second marker.
      const std::uint8_t zaehler[] = {0, 1, 2, 3, 200, 255, 0x90};
      gespeichert.push_back(zaehler[zufall() % std::size(zaehler)]);
    }
    const std::uint32_t laenge = runde % 4 == 0 ? static_cast<std::uint32_t>(zufall() % 9000) : 1u << 20;
    folge.push_back({3, gespeichert, laenge});
  }
  // `Laenge` just before a marker, on it, inside a repeat and just after one; each followed by
  // a member that starts with a repeat, so that the state left behind shows.
  const TBytes kurz = {'A', 'B', 'C', 0x90, 0x05, 'D', 0x90, 0x00, 'E'};
  for (const std::uint32_t laenge : {0u, 2u, 3u, 4u, 7u, 8u, 9u, 10u, 11u, 12u}) {
    folge.push_back({3, kurz, laenge});
    folge.push_back({3, {0x90, 0x04, 'F'}, 1u << 20});
  }
  Vergleichen(folge, "Marken");
}

// Dynamic LZW with clear codes, whole and with bits flipped: after a clear, entries of the
// epoch before must not be taken for what they held, in this member nor in the next.
TEST(GleichlaufLzw, LoeschcodesUndAlteEintraege) {
  std::mt19937 zufall(31);
  const TBytes text = Text(60000);
  for (const int breite : {12, 13}) {
    const auto methode = static_cast<std::uint8_t>(breite == 12 ? 8 : 9);
    for (const std::size_t loeschenNach : {std::size_t{1}, std::size_t{300}, std::size_t{5000}}) {
      TBytes heil = LzwKodieren(breite == 12 ? RleKodieren(text) : text, breite, loeschenNach);
      if (breite == 12) heil.insert(heil.begin(), 12);
      std::vector<TProbeMitglied> folge = {{methode, heil, static_cast<std::uint32_t>(text.size())}};
      for (int runde = 0; runde < 6; ++runde) {
        TProbeMitglied m{methode, heil, 1u << 20};
        for (int k = 0; k <= runde % 3; ++k) {
          const std::size_t stelle = zufall() % m.Gespeichert.size();
          m.Gespeichert[stelle] = static_cast<std::uint8_t>(m.Gespeichert[stelle] ^ (1u << (zufall() % 8)));
        }
        folge.push_back(m);
      }
      folge.push_back(folge.front());
      Vergleichen(folge, "Breite " + std::to_string(breite) + ", Loeschen nach " + std::to_string(loeschenNach));
    }
  }
}

// Squeezed members whose codes are longer than the decoder's table or never end, on bit data
// that reaches them often: runs of ones and of zeros, and random bytes.
TEST(GleichlaufSqueeze, TiefeUndZyklischeBaeume) {
  using TKnoten = std::pair<int, int>;
  auto blatt = [](int symbol) { return -(symbol + 1); };
  // A comb: node i leads to a byte on bit 0 and to node i + 1 on bit 1; codes of 1 to 256 bits.
  std::vector<TKnoten> kamm;
  for (int i = 0; i < 256; ++i) kamm.push_back({blatt(i), i < 255 ? i + 1 : blatt(0x41)});
  // Zero bits run round between nodes 0 and 1 for ever.
  const std::vector<TKnoten> schleife = {{1, blatt('A')}, {0, blatt('B')}};
  // Fourteen bits deep the path leads past the stored nodes, or to a leaf beyond 256.
  std::vector<TKnoten> tiefFalsch;
  for (int i = 0; i < 14; ++i) tiefFalsch.push_back({blatt('a' + i), i + 1});
  tiefFalsch.push_back({blatt(300), 40});
  const std::vector<TKnoten> baeume[] = {kamm, schleife, tiefFalsch};

  std::mt19937 zufall(23);
  TBytes bitdaten;
  for (int lauf = 0; lauf < 40; ++lauf) {
    const std::uint8_t art[] = {0xFF, 0x00, 0xFE, 0x7F};
    const std::size_t laenge = 1 + zufall() % 700;
    for (std::size_t i = 0; i < laenge; ++i)
      bitdaten.push_back(lauf % 5 == 4 ? static_cast<std::uint8_t>(zufall()) : art[static_cast<std::size_t>(lauf) % 4]);
  }
  for (const auto& baum : baeume) {
    TBytes gespeichert;
    auto wort = [&gespeichert](int w) {
      gespeichert.push_back(static_cast<std::uint8_t>(w & 0xFF));
      gespeichert.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    };
    wort(static_cast<int>(baum.size()));
    for (const TKnoten& k : baum) {
      wort(k.first);
      wort(k.second);
    }
    gespeichert.insert(gespeichert.end(), bitdaten.begin(), bitdaten.end());
    Vergleichen({{4, gespeichert, 1u << 20}}, "Baum mit " + std::to_string(baum.size()) + " Knoten");
  }
}

}  // namespace
}  // namespace deplox::test
