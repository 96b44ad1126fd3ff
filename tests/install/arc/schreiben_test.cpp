// The archive writer: every method's encoder through the unit's own decoders, the method
// choice, member names, the header, and the two readings of a file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <utility>

#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/arc_schreiben.h"
#include "install/arc/crc16.h"
#include "install/arc/dos_zeit.h"
#include "install/arc/mitgliedsname.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/speicher_ports.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct TGeschrieben {
  TBytes Archiv;
  std::vector<TArcMitglied> Mitglieder;
};

TGeschrieben Schreiben(const std::vector<TInhalt>& inhalte, TArcSchreibwahl wahl = {}) {
  // The sources are held by pointer, so dateien can keep their addresses while this vector grows;
  // they must live until ArcSchreiben returns.
  std::vector<std::unique_ptr<TSpeicherQuelle>> quellen;
  std::vector<TArcNeueDatei> dateien;
  for (const TInhalt& i : inhalte) {
    quellen.push_back(std::make_unique<TSpeicherQuelle>(i.Daten));
    dateien.push_back({"ordner/" + i.Name, 0x5D94, 0x4309, quellen.back().get()});
  }
  TSpeicherAusgabe aus;
  TGeschrieben g;
  g.Mitglieder = ArcSchreiben(dateien, aus, std::move(wahl));
  g.Archiv = aus.Daten;
  return g;
}

// Contents beside the tests' usual ones: sizes around the output buffer, one byte repeated
// past every run-length limit, and random bytes.
std::vector<TInhalt> RundlaufInhalte() {
  std::vector<TInhalt> inhalte = Inhalte();
  inhalte.push_back({"NULL.DAT", TBytes(65000, 0)});
  inhalte.push_back({"ZUFALL2.BIN", Zufall(130001, 3)});
  // 763 times the run-length marker itself, which an encoder must mark as data even within a run.
  inhalte.push_back({"LAUF.DAT", TBytes(254 * 3 + 1, 0x90)});
  // 255 is the highest count that one byte can hold.
  inhalte.push_back({"KANTE.DAT", TBytes(255, 'Q')});
  return inhalte;
}

// Forces one method for all contents, the empty one included, writes them into a single archive
// and reads it back with the unit's own extraction.
TEST(Schreiben, JedeMethodeKommtBitGenauZurueck) {
  const std::vector<TInhalt> inhalte = RundlaufInhalte();
  for (int m : {2, 3, 4, 8, 9}) {
    const auto methode = static_cast<std::uint8_t>(m);
    TArcSchreibwahl wahl;
    wahl.Methode = methode;
    const TGeschrieben g = Schreiben(inhalte, wahl);
    TLauf lauf;
    EXPECT_THAT(lauf.Extrahieren(g.Archiv).Meldungen, IsEmpty()) << int{methode};
    for (const TInhalt& i : inhalte) EXPECT_EQ(lauf.Datei(i.Name), i.Daten) << int{methode} << " " << i.Name;
    // Bytes that come back right do not show how they were stored: a writer that fell back to
    // plain storing would pass the loop above.
    for (const TArcMitglied& mitglied : ArcInhalt(kArchiv, lauf.Fs).Mitglieder)
      EXPECT_EQ(mitglied.MethodeImArchiv, methode);
  }
}

// Few symbols, very unequal: squeezing wins.
TBytes Schief(std::size_t laenge) {
  std::mt19937 zufall(5);
  // About 40 percent of the bytes are 'A', 24 percent 'B' and 14 percent 'C', so short codes for
  // the common ones pay, while repeated strings stay short.
  std::geometric_distribution<int> verteilung(0.4);
  TBytes t(laenge);
  for (auto& b : t) b = static_cast<std::uint8_t>('A' + std::min(verteilung(zufall), 40));
  return t;
}

TBytes ZufallMitLauf() {
  // The run of 1000 bytes shrinks to a few, while the 6000 random bytes around it give the other
  // methods next to nothing to gain.
  TBytes t = Zufall(3000, 5);
  t.insert(t.end(), 1000, 'A');
  const TBytes rest = Zufall(3000, 6);
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

// Lets the writer choose, then forces each candidate on the same data and compares the stored
// sizes, so the expected method is shown to be the smallest and not just named.
TEST(Schreiben, MethodeMitDenWenigstenBytes) {
  struct Fall {
    const char* Wozu;
    TBytes Daten;
    bool Squash;
    std::uint8_t Methode;
  };
  const Fall faelle[] = {
      {"Zufall: gespeichert", Zufall(3000), false, 2},
      {"leer: gespeichert", {}, false, 2},
      {"ein Byte: gepackt so lang wie gespeichert", Bytes("x"), false, 2},
      {"zwei Zeichen: gespeichert", Bytes("xy"), false, 2},
      {"Zufall mit einem Lauf: gepackt", ZufallMitLauf(), false, 3},
      {"wenige ungleich häufige Zeichen: gequetscht", Schief(1000), false, 4},
      {"Text: gecruncht", Text(20000), false, 8},
      {"Text mit Squash: gesquasht", Text(20000), true, 9},
      {"Zufall mit Squash: gespeichert", Zufall(3000), true, 2},
  };
  for (const Fall& f : faelle) {
    TArcSchreibwahl wahl;
    wahl.Squash = f.Squash;
    const TGeschrieben g = Schreiben({{"A.DAT", f.Daten}}, wahl);
    ASSERT_EQ(g.Mitglieder.size(), 1u);
    EXPECT_EQ(g.Mitglieder[0].Methode, f.Methode) << f.Wozu;
    // No method stores fewer bytes; on a tie the one named first (2, 3, 4, 8/9) wins.
    for (int mm : {2, 3, 4, f.Squash ? 9 : 8}) {
      const auto m = static_cast<std::uint8_t>(mm);
      TArcSchreibwahl nur = wahl;
      nur.Methode = m;
      const std::uint32_t groesse = Schreiben({{"A.DAT", f.Daten}}, nur).Mitglieder[0].Eintrag.Groesse;
      EXPECT_GE(groesse, g.Mitglieder[0].Eintrag.Groesse) << f.Wozu << " Methode " << int{m};
      // A method named before the chosen one would have won a tie, so it must be strictly larger.
      // For "x" plain storing wins at one byte although packing needs no more.
      if (m < f.Methode) {
        EXPECT_GT(groesse, g.Mitglieder[0].Eintrag.Groesse) << f.Wozu << " Methode " << int{m};
      }
    }
  }
}

// The fields follow each other without gaps: mark, method, 13 name bytes, so the stored size
// begins at 2 + 13 = 15 and the data at 29. A reader depends on these offsets.
TEST(Schreiben, KopfTraegtZeitCrcGroessenUndName) {
  const TBytes text = Text(5000);
  const TGeschrieben g = Schreiben({{"bericht.txt", text}});
  const TBytes& a = g.Archiv;
  ASSERT_GE(a.size(), 29u);
  EXPECT_EQ(a[0], arc::kMarke);
  EXPECT_EQ(a[1], arc::kMethodeCrunchDynamisch);
  // The explicit length takes in the two NULs that fill the 11 characters up to 13; a plain C
  // string would end before them.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a[2]), 13), std::string("BERICHT.TXT\0\0", 13));
  // Reads a number stored low byte first by starting at its last byte: 94 5D at offset 19 becomes
  // 0x5D94.
  auto wort = [&](std::size_t o, int n) {
    std::uint32_t w = 0;
    for (int i = n - 1; i >= 0; --i) w = (w << 8) | a[o + static_cast<std::size_t>(i)];
    return w;
  };
  EXPECT_EQ(wort(15, 4), g.Mitglieder[0].Eintrag.Groesse);
  EXPECT_EQ(wort(19, 2), 0x5D94u);
  EXPECT_EQ(wort(21, 2), 0x4309u);
  EXPECT_EQ(wort(23, 2), arc::Crc16(text));
  EXPECT_EQ(wort(25, 4), text.size());
  EXPECT_EQ(a[29], 12);  // the width byte
  EXPECT_EQ(g.Mitglieder[0].Position, 29u);
  // The end mark and nothing after it.
  ASSERT_EQ(a.size(), 29u + g.Mitglieder[0].Eintrag.Groesse + 2);
  EXPECT_EQ(a[a.size() - 2], 0x1A);
  EXPECT_EQ(a[a.size() - 1], 0x00);
}

// Order is by the finished member name: by the names as given, "Z.TXT" would come first, since
// capitals precede small letters in ASCII.
TEST(Schreiben, MitgliederNachNamenGeordnet) {
  const TGeschrieben g = Schreiben({{"b.txt", Bytes("b")}, {"Z.TXT", Bytes("z")}, {"a.txt", Bytes("a")}});
  std::vector<std::string> namen;
  for (const TArcMitglied& m : g.Mitglieder) namen.push_back(NameText(m.Eintrag));
  EXPECT_THAT(namen, ::testing::ElementsAre("A.TXT", "B.TXT", "Z.TXT"));
}

// Of a path only the last part counts; it goes to capitals, also outside ASCII, and to codepage
// 850. A name that does not fit 8.3 is refused, not shortened.
TEST(Mitgliedsname, FaelleDerNamen) {
  struct Fall {
    const char* Datei;
    const char* Name;     // nullptr: refused
    const char* Meldung;  // the start of the message
  };
  const Fall faelle[] = {
      {"ordner/readme.txt", "README.TXT", nullptr},
      {"MAKEFILE", "MAKEFILE", nullptr},
      {"a", "A", nullptr},
      {"12345678.123", "12345678.123", nullptr},
      {"Ärger.txt",
       "\x8E"
       "RGER.TXT",
       nullptr},
      {"äöüß.dat", "\x8E\x99\x9A\xE1.DAT", nullptr},
      {"x/é~1.$$$", "\x90~1.$$$", nullptr},
      {"langername.txt", nullptr, "Name passt nicht ins Archiv"},
      {"abc.text", nullptr, "Name passt nicht ins Archiv"},
      {"a.b.c", nullptr, "Name passt nicht ins Archiv"},
      {".profile", nullptr, "Name passt nicht ins Archiv"},
      {"abc.", nullptr, "Name passt nicht ins Archiv"},
      {"a b.txt", nullptr, "Name passt nicht ins Archiv"},
      {"a*.txt", nullptr, "Name passt nicht ins Archiv"},
      {"ordner/", nullptr, "Unzulässiger Dateiname"},
      {"..", nullptr, "Unzulässiger Dateiname"},
      {"a\\b.txt", nullptr, "Unzulässiger Dateiname"},
      {"c:x.txt", nullptr, "Unzulässiger Dateiname"},
      {"€uro.txt", nullptr, "Name mit Zeichen außerhalb der Codepage 850"},
      {"\xFF.txt", nullptr, "Name mit Zeichen außerhalb der Codepage 850"},
  };
  for (const Fall& f : faelle) {
    if (f.Name) {
      EXPECT_EQ(arc::MitgliedsnameBilden(f.Datei), f.Name) << f.Datei;
      continue;
    }
    // Caught by hand, because the text of the message is checked as well as its type.
    try {
      arc::MitgliedsnameBilden(f.Datei);
      ADD_FAILURE() << f.Datei << " angenommen";
    } catch (const EArcSchreibfehler& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(f.Meldung)) << f.Datei;
      EXPECT_THAT(e.what(), HasSubstr(f.Datei));  // the message names the file
    }
  }
}

// In both cases the first file is good and the second one bad: a name too long, then one that
// equals the first in capitals. All names must be checked before the first output byte.
TEST(Schreiben, AbgelehnterNameSchreibtNichts) {
  for (const std::vector<TInhalt>& inhalte :
       {std::vector<TInhalt>{{"gut.txt", Bytes("a")}, {"viel_zu_lang.txt", Bytes("b")}},
        std::vector<TInhalt>{{"gut.txt", Bytes("a")}, {"GUT.TXT", Bytes("b")}}}) {
    TSpeicherQuelle a(inhalte[0].Daten), b(inhalte[1].Daten);
    TSpeicherAusgabe aus;
    EXPECT_THROW(ArcSchreiben({{inhalte[0].Name, 0, 0, &a}, {inhalte[1].Name, 0, 0, &b}}, aus), EArcSchreibfehler);
    EXPECT_THAT(aus.Daten, IsEmpty());
    EXPECT_EQ(a.Lesungen, 1);  // not even read
  }
}

TEST(Schreiben, DateiGeaendertZwischenDenLesungen) {
  // Random bytes are stored, so the bytes are read a second time; text that is crunched is
  // written from the first reading and needs no second one.
  TSpeicherQuelle zufall(Zufall(5000));
  // Flips one bit between the two passes. The length stays the same, so only a comparison of the
  // content can notice it.
  zufall.BeimZurueckspulen = [](TSpeicherQuelle& q) { q.Daten[100] ^= 1; };
  TSpeicherAusgabe aus;
  try {
    ArcSchreiben({{"z.bin", 0, 0, &zufall}}, aus);
    ADD_FAILURE() << "keine Meldung";
  } catch (const EArcSchreibfehler& e) {
    EXPECT_STREQ(e.what(), "Datei hat sich beim Lesen geändert: z.bin");
  }
  TSpeicherQuelle text(Text(5000));
  TSpeicherAusgabe aus2;
  ArcSchreiben({{"t.txt", 0, 0, &text}}, aus2);
  EXPECT_EQ(text.Lesungen, 1);
}

// DosZeitstempel works in local time, so the zone is fixed to make the expected words hold on each
// machine.
TEST(DosZeit, OrtszeitInZweiSekundenSchritten) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  struct Fall {
    std::time_t Zeit;
    std::uint16_t Datum, Uhrzeit;
  };
  // A time word holds hours from bit 11, minutes from bit 5 and seconds halved: 08:24:38 is 8, 24
  // and 19, thus 0x4000 + 0x300 + 0x13 = 0x4313. Times outside the range are clamped to its ends.
  const Fall faelle[] = {
      {1797755078, 0x5D94, 0x4313},  // 2026-12-20 08:24:38 UTC
      {1797755079, 0x5D94, 0x4313},  // odd seconds go down
      {315532800, 0x0021, 0x0000},   // 1980-01-01 00:00:00
      {0, 0x0021, 0x0000},           // before 1980: its first second
      {4354819209, 0xFF9F, 0xBF7D},  // after 2107: its last
  };
  for (const Fall& f : faelle) {
    const arc::TDosZeit z = arc::DosZeitstempel(f.Zeit);
    EXPECT_EQ(z.Datum, f.Datum) << f.Zeit;
    EXPECT_EQ(z.Zeit, f.Uhrzeit) << f.Zeit;
  }
}

}  // namespace
}  // namespace deplox::test
