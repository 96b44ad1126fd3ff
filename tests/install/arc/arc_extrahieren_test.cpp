// The walk over an archive, the overwrite question, the free-space checks, the output writer
// and the unit's reports, on archives built byte by byte in an in-memory file system.
#include "install/arc/arc_extrahieren.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <thread>

#include "install/arc/arc_format.h"
#include "install/arc/arc_inhalt.h"
#include "install/arc/crc16.h"
#include "install/arc/datei_fehler.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/testlauf.h"

namespace deplox::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a member of method 2, whose data lies in the archive just as given, so the expected file
// is the very text passed in. Sizes and CRC agree with that text. Tests that want a header at odds
// with its data change fields of the result before Archiv joins the bytes.
TTestMitglied Gespeichert(const std::string& name, const std::string& inhalt) {
  return Kodiert(2, name, Bytes(inhalt));
}

// The two bytes are the mark 0x1A and method 0, which ends an archive. The walk stops there with
// no member seen, so no output is created and an empty archive is not an error.
TEST(ArcWalk, NurEndmarkeExtrahiertNichtsUndMeldetNichts) {
  TLauf lauf;
  const TArcBericht bericht = lauf.Extrahieren({0x1A, 0x00});
  EXPECT_THAT(bericht.Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Ausgaben(), 0u);
}

// The end of the file counts as an end mark when it falls exactly between two members. That holds
// for a file of no bytes as well as for one that stops right after the data of its last member.
TEST(ArcWalk, LeereDateiUndFehlendeEndmarkeEndenOhneMeldung) {
  TLauf leer;
  EXPECT_THAT(leer.Extrahieren({}).Meldungen, IsEmpty());
  EXPECT_EQ(leer.Ausgaben(), 0u);

  TLauf ohneEnde;
  const TBytes archiv = Archiv({Gespeichert("A.TXT", "eins"), Gespeichert("B.TXT", "zwei")}, false);
  EXPECT_THAT(ohneEnde.Extrahieren(archiv).Meldungen, IsEmpty());
  EXPECT_EQ(ohneEnde.Datei("A.TXT"), Bytes("eins"));
  EXPECT_EQ(ohneEnde.Datei("B.TXT"), Bytes("zwei"));
}

// A wrong first byte costs a report but not the member: the remaining header bytes are taken as if
// the mark had been there, and the data after them is still found.
TEST(ArcWalk, ErstesByteKeineMarkeMeldetUndLiestDenKopfTrotzdem) {
  TLauf lauf;
  TBytes archiv = Archiv({Gespeichert("A.TXT", "eins")});
  archiv[0] = 'X';
  const TArcBericht bericht = lauf.Extrahieren(archiv);
  // Both passes read the header, so both report it.
  EXPECT_THAT(bericht.Meldungen, ElementsAre("A:\\TEST.ARC ist kein Archiv oder beschädigt",
                                             "A:\\TEST.ARC ist kein Archiv oder beschädigt"));
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("eins"));
}

// The flag gathers over calls: a missing archive sets it, and the good extraction that follows
// leaves it set. Whoever wants the result of one call must clear it first or look at the Meldungen
// of that call.
TEST(ArcWalk, FehlerflagWirdGesetztUndNieGeloescht) {
  ArcFehlerFlag = false;  // the flag is program-wide: this test starts it from a known state
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")})).Meldungen, IsEmpty());
  EXPECT_FALSE(ArcFehlerFlag);
  EXPECT_THAT(lauf.Extrahieren("A:\\FEHLT.ARC", kZiel, false).Meldungen,
              ElementsAre("Kein Zugriff auf Archiv A:\\FEHLT.ARC"));
  EXPECT_TRUE(ArcFehlerFlag);
  EXPECT_THAT(lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")}), kZiel, true).Meldungen, IsEmpty());
  EXPECT_TRUE(ArcFehlerFlag);
}

// A header takes 29 bytes, or 25 with method 1, which lacks the four bytes of Laenge. A member
// counts once its header is complete; a header cut short gives a report and ends the walk, while
// the members before it are still extracted.
TEST(ArcWalk, KopfAmDateiendeIstKeinMitglied) {
  const TBytes a = Archiv({Gespeichert("A.TXT", "eins")}, false);
  struct Fall {
    std::uint8_t Methode;
    std::size_t Bytes;  // of B's header that are left
  };
  // Marker only, marker and method, 15 bytes (inside the name), all but the last byte.
  for (const Fall f : {Fall{2, 1}, Fall{2, 2}, Fall{2, 15}, Fall{2, 28}, Fall{1, 24}}) {
    // Each case starts again from the sound archive and appends the first f.Bytes bytes of the
    // second one. 28 of 29 for method 2 and 24 of 25 for method 1 leave out just the last header
    // byte.
    TBytes archiv = a;
    const TBytes b = Archiv({Kodiert(f.Methode, "B.TXT", Bytes("zwei"))}, false);
    archiv.insert(archiv.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(f.Bytes));
    TLauf lauf;
    // Both passes meet the cut header.
    EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, ElementsAre("A:\\TEST.ARC ist kein Archiv oder beschädigt",
                                                                "A:\\TEST.ARC ist kein Archiv oder beschädigt"))
        << f.Bytes;
    EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("eins")) << f.Bytes;
    EXPECT_EQ(lauf.Ausgaben(), 1u) << f.Bytes;
    EXPECT_THAT(lauf.Mitschrift.Fortschritt, ElementsAre("Extracting  : A.TXT")) << f.Bytes;

    // Listing walks the archive once, where extracting walks it twice, so the same cut header
    // gives one message here and two above.
    TSpeicherDateisystem fs;
    fs.Dateien[kArchiv] = archiv;
    const TArcInhalt inhalt = ArcInhalt(kArchiv, fs);
    EXPECT_EQ(inhalt.Mitglieder.size(), 1u) << f.Bytes;
    EXPECT_THAT(inhalt.Bericht.Meldungen, ElementsAre("A:\\TEST.ARC ist kein Archiv oder beschädigt")) << f.Bytes;
  }
  // A whole header with no data after it is a member: its CRC tells.
  TBytes ganz = a;
  const TBytes b = Archiv({Kodiert(2, "B.TXT", Bytes("zwei"))}, false);
  // With all 29 header bytes there but none of the four data bytes, the member is created empty.
  // The CRC of nothing does not match the one stored for "zwei", and that is the sole report.
  ganz.insert(ganz.end(), b.begin(), b.begin() + 29);
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(ganz).Meldungen, ElementsAre("CRC-Fehler"));
  EXPECT_EQ(lauf.Datei("B.TXT"), TBytes{});
}

// A lone wrong byte at the end is both a bad mark and the start of a header that cannot be read to
// its end. One walk must give one message for the two together.
TEST(ArcWalk, FalscheMarkeAmDateiendeWirdEinmalGemeldet) {
  TBytes archiv = Archiv({Gespeichert("A.TXT", "eins")}, false);
  archiv.push_back('X');
  TSpeicherDateisystem fs;
  fs.Dateien[kArchiv] = archiv;
  EXPECT_THAT(ArcInhalt(kArchiv, fs).Bericht.Meldungen, ElementsAre("A:\\TEST.ARC ist kein Archiv oder beschädigt"));
}

// The call ends before it looks at the target folder: the log of the file system stays empty, so
// no output was tested for, deleted or created.
TEST(ArcWalk, FehlendesArchivMeldetUndRuehrtNichtsAn) {
  TLauf lauf;
  const TArcBericht bericht = lauf.Extrahieren("A:\\FEHLT.ARC", kZiel, false);
  EXPECT_THAT(bericht.Meldungen, ElementsAre("Kein Zugriff auf Archiv A:\\FEHLT.ARC"));
  EXPECT_THAT(lauf.Fs.Protokoll, IsEmpty());
}

// A name that the file system refuses to bind gives a report but no early return. The archive is
// opened all the same, and here that succeeds.
TEST(ArcWalk, UnbrauchbarerArchivnameWirdGemeldetUndTrotzdemVersucht) {
  TLauf lauf;
  lauf.Fs.Unbindbar.insert(kArchiv);
  const TArcBericht bericht = lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")}));
  EXPECT_THAT(bericht.Meldungen, ElementsAre("Unkorrekter Archivname"));
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("eins"));
}

// The name is cut after 79 characters before the file is opened. 3 + 72 + 4 gives exactly 79, so
// the appended "ZUVIEL" must fall away completely; one character more or less would name a file
// that does not exist.
TEST(ArcWalk, ArchivnameZaehltBis79Zeichen) {
  TLauf lauf;
  const std::string name79 = "A:\\" + std::string(72, 'N') + ".ARC";
  ASSERT_EQ(name79.size(), 79u);
  lauf.Fs.Dateien[name79] = Archiv({Gespeichert("A.TXT", "eins")});
  EXPECT_THAT(lauf.Extrahieren(name79 + "ZUVIEL", kZiel, false).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("eins"));
}

// Method 1 is the older header without Laenge. The reader takes Groesse in its place, 12 here, and
// reports the method as 2, while MethodeImArchiv keeps the 1 that was read.
TEST(ArcWalk, Methode1HatKeineLaengeUndWirdWie2Extrahiert) {
  TLauf lauf;
  TTestMitglied alt = Kodiert(1, "ALT.TXT", Bytes("alter Inhalt"));
  const TBytes archiv = Archiv({alt, Gespeichert("NEU.TXT", "danach")});
  // Mark and method, header rest and data of each member, then the end mark: 25 + 12 + 29 + 6 + 2
  // = 74 bytes. This makes sure the test archive really has the shorter header before its
  // extraction is judged.
  EXPECT_EQ(archiv.size(), 2 + 23 + 12 + 2 + 27 + 6 + 2u);
  EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("ALT.TXT"), Bytes("alter Inhalt"));
  EXPECT_EQ(lauf.Datei("NEU.TXT"), Bytes("danach"));
  EXPECT_EQ(lauf.Mitschrift.Fortschritt[0], "Extracting  : ALT.TXT");

  TSpeicherDateisystem fs;
  fs.Dateien[kArchiv] = archiv;
  const TArcInhalt inhalt = ArcInhalt(kArchiv, fs);
  ASSERT_EQ(inhalt.Mitglieder.size(), 2u);
  EXPECT_EQ(inhalt.Mitglieder[0].MethodeImArchiv, 1);
  EXPECT_EQ(inhalt.Mitglieder[0].Methode, 2);
  EXPECT_EQ(inhalt.Mitglieder[0].Eintrag.Laenge, 12u);
}

// The name field has 13 bytes. "DREIZEHN.ZEI" fills 12 and leaves one for the NUL; "ABCDEFGHIJKLM"
// fills all 13, so the reader must stop at the end of the field and not run on into the size that
// follows.
TEST(ArcWalk, NameOhneNulNimmtAlle13Bytes) {
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(Archiv({Gespeichert("DREIZEHN.ZEI", "x"), Gespeichert("ABCDEFGHIJKLM", "y")})).Meldungen,
              IsEmpty());
  EXPECT_EQ(lauf.Datei("DREIZEHN.ZEI"), Bytes("x"));
  EXPECT_EQ(lauf.Datei("ABCDEFGHIJKLM"), Bytes("y"));
}

// Date and time have two different bytes each, so a swapped byte order would show. Position is
// where the data begins, not the header: 29 for the first member of an archive.
TEST(ArcWalk, KopfFelderWerdenLittleEndianGelesen) {
  TTestMitglied m = Gespeichert("A.TXT", "eins");
  m.Datum = 0x2194;  // 20.12.1996
  m.Zeit = 0x7060;   // 14:03:00
  TSpeicherDateisystem fs;
  fs.Dateien[kArchiv] = Archiv({m});
  const TArcInhalt inhalt = ArcInhalt(kArchiv, fs);
  ASSERT_EQ(inhalt.Mitglieder.size(), 1u);
  const TArcEintrag& e = inhalt.Mitglieder[0].Eintrag;
  EXPECT_EQ(NameText(e), "A.TXT");
  EXPECT_EQ(e.Groesse, 4u);
  EXPECT_EQ(e.Laenge, 4u);
  EXPECT_EQ(e.Datum, 0x2194);
  EXPECT_EQ(e.Zeit, 0x7060);
  EXPECT_EQ(e.Crc, m.Crc);
  EXPECT_EQ(inhalt.Mitglieder[0].Position, 29u);
}

// The drive is the first character of the folder minus 64. '/' is 47, '1' is 49 and '?' is 63, so
// none of them gives a drive number of at least zero, and the call returns without a report and
// without touching an output.
TEST(ArcWalk, ZielordnerUnterCode64TutNichts) {
  for (const std::string ziel : {"/tmp/", "1:\\", "?:\\"}) {
    TLauf lauf;
    EXPECT_THAT(lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")}), ziel).Meldungen, IsEmpty()) << ziel;
    EXPECT_THAT(lauf.Fs.Protokoll, IsEmpty()) << ziel;
    EXPECT_EQ(lauf.Fs.OffeneDateien, 0);
  }
}

TEST(ArcWalk, LaufwerkAusDemErstenZeichenDesZielordners) {
  TLauf lauf;
  lauf.Fs.FreiVorgabe = -1;  // every drive but D: is invalid
  // 'D' is 68, and 68 - 64 = 4 is the key under which the free space is looked up.
  lauf.Fs.FreierPlatzJeLaufwerk[4] = 1000;
  EXPECT_THAT(lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")}), "D:\\").Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Fs.Dateien.at("D:\\A.TXT"), Bytes("eins"));

  TLauf ungueltig;
  ungueltig.Fs.FreiVorgabe = -1;
  // An invalid drive answers -1, which is less than any need. So it fails both checks: the one of
  // the first pass for the sum and the one of the second pass for the member.
  EXPECT_THAT(ungueltig.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")}), "Q:\\").Meldungen,
              ElementsAre("Zuwenig Speicher", "Speichermedium ist voll"));
}

// Space must be greater than the need, not equal to it. The first pass compares the sum of the
// lengths and merely warns; the second compares each member on its own and skips the one that does
// not fit.
TEST(ArcPlatz, PruefungenSindStreng) {
  const TBytes archiv = Archiv({Gespeichert("A.TXT", "12345"), Gespeichert("B.TXT", "1234567")});
  struct Fall {
    std::int64_t Frei;
    std::vector<std::string> Meldungen;
    bool A, B;
  };
  // The needs are 5 and 7, together 12. With 7 free the sum fails, 5 fits and 7 does not; with 5
  // free not even the first fits. The in-memory free space does not shrink as files are written,
  // which is why 12 is enough for both members in turn.
  const Fall faelle[] = {
      {13, {}, true, true},
      {12, {"Zuwenig Speicher"}, true, true},  // the sum 12 is not enough, the second pass runs
      {7, {"Zuwenig Speicher", "Speichermedium ist voll"}, true, false},
      {5, {"Zuwenig Speicher", "Speichermedium ist voll", "Speichermedium ist voll"}, false, false},
  };
  for (const Fall& f : faelle) {
    TLauf lauf;
    lauf.Fs.FreiVorgabe = f.Frei;
    EXPECT_EQ(lauf.Extrahieren(archiv).Meldungen, f.Meldungen) << f.Frei;
    EXPECT_EQ(lauf.Da("A.TXT"), f.A) << f.Frei;
    EXPECT_EQ(lauf.Da("B.TXT"), f.B) << f.Frei;
    if (f.B) {
      EXPECT_EQ(lauf.Datei("B.TXT"), Bytes("1234567"));
    }
  }
}

// Each report carries the member, the bytes needed and the bytes free. The first pass speaks for
// the whole archive, so its name is empty and its need is 5 + 7 + 2 = 14. A CRC report has no
// numbers to give and carries zeros.
TEST(ArcPlatz, MeldungenTragenMitgliedUndZahlen) {
  TTestMitglied falsch = Gespeichert("C.TXT", "12");
  falsch.Crc ^= 1;
  TLauf lauf;
  lauf.Fs.FreiVorgabe = 7;
  lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "12345"), Gespeichert("B.TXT", "1234567"), falsch}));
  using U = TMitschrift::TUmstand;
  EXPECT_THAT(lauf.Mitschrift.Umstaende, ElementsAre(U{"", 14, 7}, U{"B.TXT", 7, 7}, U{"C.TXT", 0, 0}));
  EXPECT_THAT(lauf.Mitschrift.Zeilen, ElementsAre("! Zuwenig Speicher", "Extracting  : A.TXT",
                                                  "! Speichermedium ist voll", "Extracting  : C.TXT", "! CRC-Fehler"));
}

// Two of the three members meet a file of the same name in the target folder; B.TXT does not. Old
// and new contents differ, so each test can tell from the file alone whether it was replaced.
class ArcUeberschreiben : public ::testing::Test {
 protected:
  void SetUp() override {
    lauf.Fs.Dateien[kZiel + "A.TXT"] = Bytes("alt A");
    lauf.Fs.Dateien[kZiel + "C.TXT"] = Bytes("alt C");
  }
  const TBytes archiv =
      Archiv({Gespeichert("A.TXT", "neu A"), Gespeichert("B.TXT", "neu B"), Gespeichert("C.TXT", "neu C")});
  TLauf lauf;
};

// Just the two existing files are asked about. The order of the buttons is part of the contract
// with the dialog, as is the full target path in the text.
TEST_F(ArcUeberschreiben, FrageTextTitelUndKnoepfe) {
  lauf.Extrahieren(archiv);
  ASSERT_EQ(lauf.Frage.Fragen_.size(), 2u);
  const TArcFrage& f = lauf.Frage.Fragen_[0];
  EXPECT_EQ(f.Text, "C:\\ZIEL\\A.TXT überschreiben?");
  EXPECT_EQ(f.Titel, "Information");
  EXPECT_THAT(f.Knoepfe, ElementsAre("&Nein", "&OK", "&Alles"));
  EXPECT_EQ(f.Name, "A.TXT");
  EXPECT_EQ(f.Zielpfad, "C:\\ZIEL\\A.TXT");
}

// A refused member is passed over before its progress line is written, so the log names the other
// two only. The refusal holds for that one file; the next existing one is asked about again.
TEST_F(ArcUeberschreiben, NeinLaesstDieAlteDateiUnberuehrt) {
  lauf.Frage.Antworten = {TArcAntwort::Nein, TArcAntwort::OK};
  EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, IsEmpty());
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("alt A"));
  EXPECT_EQ(lauf.Datei("B.TXT"), Bytes("neu B"));
  EXPECT_EQ(lauf.Datei("C.TXT"), Bytes("neu C"));
  EXPECT_THAT(lauf.Mitschrift.Fortschritt, ElementsAre("Extracting  : B.TXT", "Extracting  : C.TXT"));
}

// Closing the dialog without a choice counts as OK and replaces the file. With OK the old file is
// deleted before the new one is created.
TEST_F(ArcUeberschreiben, OkUndSchliessenLoeschenUndSchreibenNeu) {
  lauf.Frage.Antworten = {TArcAntwort::OK, TArcAntwort::Geschlossen};
  lauf.Extrahieren(archiv);
  EXPECT_EQ(lauf.Frage.Fragen_.size(), 2u);
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("neu A"));
  EXPECT_EQ(lauf.Datei("C.TXT"), Bytes("neu C"));
  EXPECT_THAT(lauf.Fs.Protokoll, ::testing::Contains("Loeschen C:\\ZIEL\\A.TXT"));
}

// After "Alles" the later files are neither asked about nor deleted first: creating them replaces
// the old content. The answer lives as long as the one call.
TEST_F(ArcUeberschreiben, AllesGiltFuerDenRestDiesesAufrufs) {
  lauf.Frage.Antworten = {TArcAntwort::Alles};
  lauf.Extrahieren(archiv);
  EXPECT_EQ(lauf.Frage.Fragen_.size(), 1u);
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("neu A"));
  EXPECT_EQ(lauf.Datei("C.TXT"), Bytes("neu C"));
  EXPECT_THAT(lauf.Fs.Protokoll, ::testing::Not(::testing::Contains("Loeschen C:\\ZIEL\\C.TXT")));

  // The next call asks again.
  lauf.Frage.Antworten = {TArcAntwort::Nein, TArcAntwort::Nein, TArcAntwort::Nein};
  lauf.Extrahieren(archiv);
  // The first run also wrote B.TXT, so now all three files exist and are asked about: 1 + 3 = 4
  // questions.
  EXPECT_EQ(lauf.Frage.Fragen_.size(), 4u);
}

// The last argument of the call turns the question off from the start. Old files are then replaced
// by creating them anew, as after "Alles", and no line of the log may begin with "Loeschen".
TEST_F(ArcUeberschreiben, OhneNachfrageFragtNichtUndLoeschtNicht) {
  lauf.Extrahieren(archiv, kZiel, true);
  EXPECT_THAT(lauf.Frage.Fragen_, IsEmpty());
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("neu A"));
  for (const std::string& zeile : lauf.Fs.Protokoll) EXPECT_EQ(zeile.rfind("Loeschen", 0), std::string::npos);
}

// The output buffer is written when it holds 65000 bytes, and the rest at the end: 130001 = 65000
// + 65000 + 1. A length of exactly 65000 must not add an empty write, and an empty member is
// created without any write.
TEST(ArcAusgabe, SchreibtIn65000erBloecken) {
  struct Fall {
    std::size_t Laenge;
    std::vector<std::size_t> Schreibvorgaenge;
  };
  for (const Fall& f : {Fall{130001, {65000, 65000, 1}}, Fall{65000, {65000}}, Fall{0, {}}}) {
    TBytes daten(f.Laenge);
    // The quotient shifts the pattern slowly, so it does not simply repeat every 256 bytes and a
    // block written twice or in the wrong place would be noticed.
    for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    TLauf lauf;
    EXPECT_THAT(lauf.Extrahieren(Archiv({Kodiert(2, "GROSS.BIN", daten)})).Meldungen, IsEmpty());
    EXPECT_EQ(lauf.Datei("GROSS.BIN"), daten);
    EXPECT_EQ(lauf.Fs.Schreibvorgaenge.at(kZiel + "GROSS.BIN"), f.Schreibvorgaenge) << f.Laenge;
  }
}

// Stored members go from the archive straight into the output buffer once the read buffer is
// used up: whatever the lengths, wherever the member starts and however short the reads.
TEST(ArcAusgabe, GespeichertesGehtAmLesepufferVorbei) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 zufall(2);
  // The lengths lie around the 4096 bytes of a read block, at the 65000 of the output buffer, at
  // the sum of both, and well beyond them.
  for (const std::size_t laenge : {std::size_t{4095}, std::size_t{4097}, std::size_t{65000}, std::size_t{69096},
                                   std::size_t{130001}, std::size_t{300000}}) {
    // The filler moves the start of the second member. With 4066 bytes its header begins at 29 +
    // 4066 = 4095, the last byte of the first read block, and so runs across the border.
    for (const std::size_t vorlauf : {std::size_t{0}, std::size_t{1}, std::size_t{4066}}) {
      // The limit caps what one read may return. A short read is not the end of the file, so the
      // copy must go on until it has Groesse bytes.
      for (const std::size_t grenze : {std::numeric_limits<std::size_t>::max(), std::size_t{5000}, std::size_t{1}}) {
        // Reading one byte at a time is left out for the two longest members, where it would take
        // a very large number of reads.
        if (grenze == 1 && laenge > 70000) continue;
        TBytes daten(laenge);
        for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
        TLauf lauf;
        lauf.Fs.Lesegrenze = grenze;
        const TBytes archiv = Archiv({Gespeichert("A.TXT", std::string(vorlauf, 'a')), Kodiert(2, "B.BIN", daten),
                                      Gespeichert("C.TXT", "danach")});
        EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, IsEmpty()) << laenge << " " << vorlauf << " " << grenze;
        EXPECT_EQ(lauf.Datei("B.BIN"), daten) << laenge << " " << vorlauf << " " << grenze;
        EXPECT_EQ(lauf.Datei("C.TXT"), Bytes("danach"));
        const std::vector<std::size_t>& schreiben = lauf.Fs.Schreibvorgaenge.at(kZiel + "B.BIN");
        // The number of writes is the length divided by 65000, rounded up, however the reads were
        // cut: 69096 gives 2 and 300000 gives 5. A short read must not lead to a short write
        // before the last one.
        EXPECT_EQ(schreiben.size(), (laenge + 64999) / 65000);
        EXPECT_TRUE(std::all_of(schreiben.begin(), schreiben.end() - 1, [](std::size_t n) { return n == 65000; }));
        if (grenze > 65000 && laenge == 300000) {
          EXPECT_LT(lauf.Fs.Lesezahl, 30) << "stretches, not 74 blocks";
        }
      }
    }
  }
}

// A place of the archive that cannot be read costs the member what lies from the start of the
// 4096-byte block that holds it, as with block reads alone; the CRC tells of it.
TEST(ArcAusgabe, UnlesbareStelleImGespeichertenKostetEinenBlock) {
  // Random data makes any shift visible when the part that was saved is compared with the start of
  // the original.
  TBytes daten(200000);
  std::mt19937 zufall(3);
  for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
  const TBytes archiv = Archiv({Kodiert(2, "B.BIN", daten)});
  const std::size_t anfang = 29;  // the member's first byte in the archive, in the first block
  // The header takes 29 bytes, so 4067 falls on archive position 4096, the first byte of the
  // second block, and 4068 on the byte after it. The last value is the final byte of the member.
  for (const std::size_t stelle : {std::size_t{4067}, std::size_t{4068}, std::size_t{8000}, std::size_t{65000},
                                   std::size_t{100000}, std::size_t{199999}}) {
    TLauf lauf;
    lauf.Fs.Unlesbar = anfang + stelle;
    EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, ElementsAre("CRC-Fehler")) << stelle;
    const TBytes& aus = lauf.Datei("B.BIN");
    EXPECT_LE(aus.size(), stelle);
    // Together with the line above this bounds the loss: the output ends at or before the
    // unreadable byte, by less than one block. For 8000 the block starts at data offset 4067, so
    // up to 3933 readable bytes before that byte may be lost.
    EXPECT_LT(stelle - aus.size(), arc::kLeseBlock) << stelle;
    EXPECT_TRUE(std::equal(aus.begin(), aus.end(), daten.begin())) << stelle;
  }
}

// The CRC is known only when all bytes have been written, so a mismatch gives a report and leaves
// the file in place. The next member is extracted as usual.
TEST(ArcAusgabe, FalscheCrcWirdGemeldetUndDieDateiBleibtVoll) {
  TTestMitglied m = Gespeichert("A.TXT", "Inhalt");
  m.Crc ^= 0x0101;
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(Archiv({m, Gespeichert("B.TXT", "ok")})).Meldungen, ElementsAre("CRC-Fehler"));
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("Inhalt"));
  EXPECT_EQ(lauf.Datei("B.TXT"), Bytes("ok"));
}

TEST(ArcAusgabe, VollesMediumMeldetUndMachtWeiter) {
  TLauf lauf;
  // The limit holds for all files together: three bytes of A.TXT use it up, and B.TXT then fails
  // although it has just two. A failed write is reported in place of a CRC error, not in addition
  // to it.
  lauf.Fs.Schreibgrenze = 3;
  const TArcBericht bericht = lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "12345"), Gespeichert("B.TXT", "67")}));
  EXPECT_THAT(bericht.Meldungen, ElementsAre("Fehler beim Schreiben auf A.TXT", "Fehler beim Schreiben auf B.TXT"));
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("123"));
  EXPECT_TRUE(lauf.Da("B.TXT"));
}

// As with the archive name, a target path that cannot be bound is reported, and the file is
// created nevertheless.
TEST(ArcAusgabe, UnbrauchbarerZielpfadWirdGemeldetUndTrotzdemAngelegt) {
  TLauf lauf;
  lauf.Fs.Unbindbar.insert(kZiel + "A.TXT");
  EXPECT_THAT(lauf.Extrahieren(Archiv({Gespeichert("A.TXT", "eins")})).Meldungen,
              ElementsAre("Unkorrekter Name für Extraktdatei"));
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("eins"));
}

// A file that cannot be created is the one case here that leaves the call by an exception. What
// was extracted before stays, later members are not tried, and the count of open files shows that
// the archive is closed on the way out too.
TEST(ArcAusgabe, DateifehlerBeendetDenAufrufUndSchliesstAlles) {
  TLauf lauf;
  lauf.Fs.AnlegenScheitert.insert(kZiel + "B.TXT");
  const TBytes archiv =
      Archiv({Gespeichert("A.TXT", "eins"), Gespeichert("B.TXT", "zwei"), Gespeichert("C.TXT", "drei")});
  try {
    lauf.Extrahieren(archiv);
    FAIL() << "kein Dateifehler";
  } catch (const EDateiFehler& f) {
    EXPECT_EQ(f.Fehlercode, 5);
    EXPECT_EQ(f.Pfad, kZiel + "B.TXT");
  }
  EXPECT_TRUE(lauf.Da("A.TXT"));
  EXPECT_FALSE(lauf.Da("C.TXT"));
  EXPECT_EQ(lauf.Fs.OffeneDateien, 0);
}

// For a method it does not know the unit has neither a verb for the progress line nor a text for
// the report, so the line is the bare name and the report a single space. The file is created and
// stays empty. Groesse still leads to the next member.
TEST(ArcAusgabe, UnbekannteMethodeHinterlaesstLeereDatei) {
  TTestMitglied unbekannt = Gespeichert("X.DAT", "nicht lesbar");
  for (std::uint8_t methode : {std::uint8_t{10}, std::uint8_t{255}}) {
    unbekannt.Methode = methode;
    TLauf lauf;
    EXPECT_THAT(lauf.Extrahieren(Archiv({unbekannt, Gespeichert("B.TXT", "danach")})).Meldungen, ElementsAre(" "));
    EXPECT_EQ(lauf.Datei("X.DAT"), TBytes{});
    EXPECT_EQ(lauf.Datei("B.TXT"), Bytes("danach"));
    EXPECT_EQ(lauf.Mitschrift.Fortschritt[0], "X.DAT");
  }
}

// A name with a path part, a drive or no characters could leave the target folder. Such a member
// is dropped before the file system is asked about it, as the exact log shows, and the walk goes
// on behind its data. The report comes once, although the archive is walked twice.
TEST(ArcAbwehr, UnzulaessigeNamenWerdenUebersprungen) {
  for (const std::string name : {"..", ".", "", "A/B", "..\\AUTOEXEC", "C:X.TXT", "\\X"}) {
    TLauf lauf;
    const TBytes archiv = Archiv({Gespeichert(name, "boese"), Gespeichert("B.TXT", "gut")});
    EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, ElementsAre("Unzulässiger Dateiname im Archiv: " + name)) << name;
    EXPECT_EQ(lauf.Datei("B.TXT"), Bytes("gut")) << name;
    EXPECT_EQ(lauf.Ausgaben(), 1u) << name;
    EXPECT_THAT(lauf.Fs.Protokoll, ElementsAre("Vorhanden C:\\ZIEL\\B.TXT", "Anlegen C:\\ZIEL\\B.TXT")) << name;
  }
}

// B lies inside A's stored data when A's header claims B's bytes as well.
const TTestMitglied kVerschluckt = Gespeichert("B.TXT", "danach!");
// 29 bytes of header and the 7 of "danach!", so 36 more in Groesse covers the second member
// exactly and leaves the end mark to be read next.
constexpr std::uint32_t kVerschlucktBytes = 29 + 7;

// For stored data Groesse alone decides how much is copied and where the next header lies. Laenge
// does not limit the copy, but a Laenge that disagrees is reported as a CRC error, even in the
// second case, where the CRC of the six bytes is right.
TEST(ArcKopfGegenDaten, GespeicherteMitgliederWerdenGanzKopiert) {
  struct Fall {
    const char* Wozu;
    std::uint8_t Methode;
    std::uint32_t Groesse, Laenge;
    bool BDa;
  };
  const Fall faelle[] = {
      {"Groesse verschluckt das naechste Mitglied", 2, 6 + kVerschlucktBytes, 6, false},
      {"Laenge groesser als die Daten", 2, 6, 6 + kVerschlucktBytes, true},
      {"Methode 1 ohne Laenge", 1, 6 + kVerschlucktBytes, 0, false},
  };
  for (const Fall& f : faelle) {
    TTestMitglied a = Kodiert(f.Methode, "A.TXT", Bytes("INHALT"));  // its CRC is that of the 6 bytes
    a.Groesse = f.Groesse;
    a.Laenge = f.Laenge;
    TLauf lauf;
    EXPECT_THAT(lauf.Extrahieren(Archiv({a, kVerschluckt})).Meldungen, ElementsAre("CRC-Fehler")) << f.Wozu;
    // The three cases give 42, 6 and 42 bytes.
    const std::size_t erwartet = std::min<std::size_t>(f.Groesse, 6 + kVerschlucktBytes);
    EXPECT_EQ(lauf.Datei("A.TXT").size(), erwartet) << f.Wozu;
    EXPECT_EQ(lauf.Da("B.TXT"), f.BDa) << f.Wozu;
  }
}

// A packed member has two limits: Groesse bounds what is read, Laenge what is written. Data left
// over when Laenge is reached is reported as a CRC error even if the text came out right. The
// sound archive is tried first, to show that the reports come from the changed fields.
TEST(ArcKopfGegenDaten, GepackteDatenHinterLaengeWerdenGemeldet) {
  const TBytes text = Text(3000);
  for (std::uint8_t methode = 3; methode <= 9; ++methode) {
    TTestMitglied a = Kodiert(methode, "A.TXT", text);
    TLauf heil;
    EXPECT_THAT(heil.Extrahieren(Archiv({a, kVerschluckt})).Meldungen, IsEmpty()) << int{methode};

    TTestMitglied gross = a;
    gross.Groesse = static_cast<std::uint32_t>(a.Gespeichert.size()) + kVerschlucktBytes;
    TLauf verschluckt;
    EXPECT_THAT(verschluckt.Extrahieren(Archiv({gross, kVerschluckt})).Meldungen, ElementsAre("CRC-Fehler"))
        << int{methode};
    // The decoder has its whole text before it reaches the foreign bytes, so the file is right.
    // The walk continues at the end given by Groesse and therefore never sees the second member.
    EXPECT_EQ(verschluckt.Datei("A.TXT"), text) << int{methode};
    EXPECT_FALSE(verschluckt.Da("B.TXT")) << int{methode};

    // A `Laenge` that is too small with the CRC of what it lets out: never more than `Laenge`
    // bytes are written, and the codes left over tell.
    TTestMitglied kurz = a;
    kurz.Laenge = 1000;
    // The CRC is made to fit the first 1000 bytes, so the report can come only from the packed
    // data that remains. Groesse is unchanged, which is why the second member is still found.
    kurz.Crc = arc::Crc16(TBytes(text.begin(), text.begin() + 1000));
    TLauf gedeckelt;
    EXPECT_THAT(gedeckelt.Extrahieren(Archiv({kurz, kVerschluckt})).Meldungen, ElementsAre("CRC-Fehler"))
        << int{methode};
    EXPECT_EQ(gedeckelt.Datei("A.TXT"), TBytes(text.begin(), text.begin() + 1000)) << int{methode};
    EXPECT_EQ(gedeckelt.Datei("B.TXT"), Bytes("danach!")) << int{methode};
  }
}

// Written without an end mark, so that the four bytes cut off belong to the data: six of ten
// remain.
TEST(ArcAbwehr, AbgeschnittenesMitgliedEndetMitDerDatei) {
  TTestMitglied m = Gespeichert("A.TXT", "1234567890");
  TBytes archiv = Archiv({m}, false);
  archiv.resize(archiv.size() - 4);
  TLauf lauf;
  EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, ElementsAre("CRC-Fehler"));
  EXPECT_EQ(lauf.Datei("A.TXT"), Bytes("123456"));  // not padded with zeros to `Groesse`
}

// Taken as signed 32-bit numbers these sizes are -1, the lowest value and -32, and added to a
// position they could lead back to bytes already read. The walk must instead move forward and stop
// at the end of the file.
TEST(ArcAbwehr, RiesigeGroesseGehtNichtRueckwaerts) {
  TTestMitglied m = Gespeichert("A.TXT", "1234");
  for (std::uint32_t groesse : {0xFFFFFFFFu, 0x80000000u, 0xFFFFFFE0u}) {
    m.Groesse = groesse;
    TLauf lauf;
    const TBytes archiv = Archiv({m, Gespeichert("B.TXT", "danach")});
    // A takes every byte to the end of the file, B's header and the end mark with them.
    EXPECT_THAT(lauf.Extrahieren(archiv).Meldungen, ElementsAre("CRC-Fehler"));
    EXPECT_EQ(lauf.Datei("A.TXT"), TBytes(archiv.begin() + 29, archiv.end()));
    EXPECT_FALSE(lauf.Da("B.TXT"));
  }
}

// Each thread has its own TLauf with its own copy of the archive, so the calls share no file
// system, dialog or log. Buffers or decoder tables kept in statics would mix the outputs. The big
// packed members keep the threads at work long enough to overlap.
TEST(ArcAbwehr, AufrufeLaufenNebeneinander) {
  TBytes daten(300000);
  for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>((i * i) >> 7);
  const TBytes archiv = Archiv({Kodiert(9, "A.BIN", daten), Kodiert(8, "B.BIN", daten), Kodiert(7, "C.BIN", daten)});
  TLauf laeufe[4];
  std::vector<std::thread> faeden;
  for (TLauf& lauf : laeufe) {
    lauf.Fs.Dateien[kArchiv] = archiv;
    faeden.emplace_back([&lauf] { lauf.Extrahieren(kArchiv, kZiel, false); });
  }
  // All threads must be joined before the results are read, and before the array they refer to
  // goes out of scope.
  for (std::thread& f : faeden) f.join();
  for (TLauf& lauf : laeufe) {
    // Progress texts differ by method: 9, 8 and 7 in this order. Those of 8 and 7 differ in
    // nothing but the capital C.
    EXPECT_THAT(lauf.Mitschrift.Zeilen,
                ElementsAre("unSquashing : A.BIN", "unCrunching : B.BIN", "uncrunching : C.BIN"));
    EXPECT_EQ(lauf.Datei("A.BIN"), daten);
    EXPECT_EQ(lauf.Datei("C.BIN"), daten);
  }
}

}  // namespace
}  // namespace deplox::test
