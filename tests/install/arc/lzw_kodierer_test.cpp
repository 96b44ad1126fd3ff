// The LZW writer of methods 8 and 9: where it clears its table, how it cuts a member into
// blocks, and that neither the worker threads nor the pieces the input comes in change a byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/arc/arc_schreiben.h"
#include "install/arc/lzw_bloecke.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/speicher_ports.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

using arc::kLzwBlock;
using ::testing::IsEmpty;

TBytes Verbunden(std::initializer_list<TBytes> teile) {
  TBytes t;
  for (const TBytes& teil : teile) t.insert(t.end(), teil.begin(), teil.end());
  return t;
}

// Words of another vocabulary than Text's: a full table of Text's strings is of little use.
TBytes AndererText(std::size_t laenge) {
  static const std::string kWoerter[] = {"quux ",        "zyklop ",  "Wirbelwind ", "#include <vector>\n",
                                         "0xDEADBEEF, ", "return; ", "Ypsilon ",    "jod "};
  return Woertertext(laenge, kWoerter, 43);
}

// One member by `methode`, and its stored size; the bytes come back through the unit.
std::uint32_t Gespeichert(const TBytes& daten, std::uint8_t methode) {
  TSpeicherQuelle quelle(daten);
  TSpeicherAusgabe aus;
  TArcSchreibwahl wahl;
  wahl.Methode = methode;
  const std::vector<TArcMitglied> m = ArcSchreiben({{"a.dat", 0, 0, &quelle}}, aus, wahl);
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(aus.Daten).Meldungen, IsEmpty()) << int{methode};
  EXPECT_EQ(lauf.Datei("A.DAT"), daten) << int{methode} << ", " << daten.size() << " Bytes";
  return m.at(0).Eintrag.Groesse;
}

TBytes Kodiert(const TBytes& daten, unsigned breite, unsigned arbeiter, std::size_t stueck) {
  arc::TLzwBloecke lzw(breite, arbeiter);
  arc::TKodierPuffer aus;
  for (std::size_t i = 0; i < daten.size(); i += stueck)
    lzw.Kodieren(daten.data() + i, std::min(stueck, daten.size() - i), aus);
  lzw.Abschliessen(aus);
  return TBytes(aus.Daten(), aus.Daten() + aus.Groesse());
}

TEST(LzwKodierer, NeuerInhaltBekommtEineNeueTabelle) {
  // Once the data changes, a fresh table soon catches up with the full one: the two halves
  // together cost little more than each alone. (A table that kept the first half's strings
  // would store these 200000 bytes in six times as many.)
  const TBytes a = Text(100000);
  const TBytes b = AndererText(100000);
  for (int m : {8, 9}) {
    const auto methode = static_cast<std::uint8_t>(m);
    const std::uint32_t einzeln = Gespeichert(a, methode) + Gespeichert(b, methode);
    const std::uint32_t zusammen = Gespeichert(Verbunden({a, b}), methode);
    EXPECT_LT(zusammen, einzeln + einzeln / 4) << "Methode " << m;
  }
}

TEST(LzwKodierer, BloeckeKommenBitGenauZurueck) {
  // Around the block edges, and a block whose clear code falls on a full table and on a
  // growing one.
  const TBytes text = Text(3 * kLzwBlock + 7);
  const std::size_t laengen[] = {kLzwBlock - 1, kLzwBlock, kLzwBlock + 1, 2 * kLzwBlock, 2 * kLzwBlock + 600};
  for (std::size_t n : laengen) {
    const TBytes t(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    for (int m : {8, 9}) Gespeichert(t, static_cast<std::uint8_t>(m));
  }
  // The second block begins with 600 random bytes: its table is far from full at its end.
  Gespeichert(Verbunden({Text(kLzwBlock), Zufall(600), Text(1000)}), 8);
  Gespeichert(Verbunden({Zufall(kLzwBlock + 3), TBytes(70000, 0), BinaerMitNullen(90000)}), 9);
}

TEST(LzwBloecke, GleicheBytesBeiJederZahlDerArbeiterUndStueckelung) {
  const TBytes daten = Verbunden(
      {Text(kLzwBlock + 5000), BinaerMitNullen(kLzwBlock), AndererText(kLzwBlock / 2), Zufall(kLzwBlock + 1)});
  for (unsigned breite : {12u, 13u}) {
    const TBytes vorlage = Kodiert(daten, breite, 0, daten.size());
    struct Fall {
      unsigned Arbeiter;
      std::size_t Stueck;
    };
    for (const Fall f : {Fall{0, 1}, Fall{1, 4093}, Fall{3, 65536}, Fall{8, kLzwBlock}, Fall{2, daten.size()}})
      EXPECT_EQ(Kodiert(daten, breite, f.Arbeiter, f.Stueck), vorlage)
          << breite << " Bits, " << f.Arbeiter << " Arbeiter, Stücke von " << f.Stueck;
  }
}

TEST(LzwBloecke, EinMitgliedNachDemAnderen) {
  // Blocks of one member never reach the next, also when a member is given up half-way.
  arc::TLzwBloecke lzw(12, 3);
  arc::TKodierPuffer aus;
  const TBytes gross = Text(3 * kLzwBlock);
  lzw.Kodieren(gross.data(), gross.size(), aus);
  lzw.Beginnen();
  aus.Leeren();
  const TBytes klein = AndererText(5000);
  lzw.Kodieren(klein.data(), klein.size(), aus);
  lzw.Abschliessen(aus);
  EXPECT_EQ(TBytes(aus.Daten(), aus.Daten() + aus.Groesse()), Kodiert(klein, 12, 0, klein.size()));
  aus.Leeren();
  lzw.Abschliessen(aus);  // an empty member
  EXPECT_EQ(aus.Groesse(), 0u);
}

}  // namespace
}  // namespace deplox::test
