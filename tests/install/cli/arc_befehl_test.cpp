// `deplox arc l/t/x` on archives in a temporary folder of the host.
#include "install/cli/arc_befehl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "install/arc/crc16.h"
#include "install/cli/anzeige.h"
#include "install/cli/host_dateisystem.h"
#include "platform/zeichensatz/cp850.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/kodierer.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the `arc` command in process against real files in a temporary folder made anew for each
// test. A test builds an archive in memory, puts it on disk with Schreiben, calls Aufruf and then
// checks the return code, both captured outputs and, through Lesen, what landed on disk.
class ArcBefehlTest : public ::testing::Test {
 protected:
  // The name may lead into a subfolder, such as "quelle/a.txt", but that folder must exist
  // already, because an ofstream creates none and a failed write goes unnoticed here. The stream
  // is a temporary and closes at the end of the statement, so the bytes are in the file before the
  // path is returned for use as an argument.
  std::string Schreiben(const std::string& name, const TBytes& daten) {
    const fs::path p = ordner / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
    return p.string();
  }
  // A file that cannot be opened gives empty bytes, not an error. Comparing with non-empty content
  // therefore also proves that the file exists; a comparison with empty content would not.
  TBytes Lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
  }
  // Both outputs are emptied first, so expectations see the latest call alone; read them before
  // calling again. By default the input is empty and counts as no terminal, which is how a script
  // would run the command.
  int Aufruf(const std::vector<std::string>& argumente, const std::string& eingabe = "", bool terminal = false) {
    aus.str("");
    fehler.str("");
    std::istringstream ein(eingabe);
    return ArcBefehl(argumente, aus, fehler, ein, terminal);
  }

  // Must stay declared before `ordner`: members are initialised in the order of declaration, and
  // `ordner` takes its path from here.
  testhilfe::TTempOrdner temp;
  fs::path ordner = temp.Pfad();
  std::ostringstream aus, fehler;
};

// The CRC as the lists print it, four upper-case hex digits with leading zeros. Calculating it
// from the content keeps the expected texts free of copied checksums.
std::string CrcText(const TBytes& daten) {
  char puffer[8];
  std::snprintf(puffer, sizeof puffer, "%04X", unsigned{arc::Crc16(daten)});
  return puffer;
}

// Stamps a member with 20.12.1996 14:03:22 in DOS packing: years since 1980 from bit 9, the month
// from bit 5, the day below; hours from bit 11, minutes from bit 5, then seconds in steps of two.
// The 11 therefore means 22 seconds, and an odd second cannot be expressed.
TTestMitglied MitZeit(TTestMitglied m) {
  m.Datum = static_cast<std::uint16_t>(((1996 - 1980) << 9) | (12 << 5) | 20);
  m.Zeit = static_cast<std::uint16_t>((14 << 11) | (3 << 5) | 11);
  return m;
}

// Pins the short list to the character. The quote is packed size over original size, rounded: 3 of
// 100 bytes give 3%, and the sum's 7 of 104 (6.73) gives 7%.
TEST_F(ArcBefehlTest, ListeMitSpaltenUndSumme) {
  // \232 is octal for the byte 0x9A, Ü in code page 850. An octal escape ends after three digits;
  // written as \x9A it would swallow the following B, which is a hex digit too.
  const std::string archiv = Schreiben("t.arc", Archiv({MitZeit(Kodiert(3, "\232BERSCH.TXT", TBytes(100, 'x'))),
                                                        MitZeit(Kodiert(1, "ALT.DAT", Bytes("1234")))}));
  EXPECT_EQ(Aufruf({"l", archiv}), kAusgangOk);
  EXPECT_EQ(aus.str(),
            "Name           Methode                      Gepackt   Entpackt  Quote  Datum       Zeit      CRC\n"
            "ÜBERSCH.TXT    3 gepackt                          3        100     3%  20.12.1996  14:03:22  " +
                CrcText(TBytes(100, 'x')) +
                "\n"
                "ALT.DAT        1 gespeichert (alt)                4          4   100%  20.12.1996  14:03:22  " +
                CrcText(Bytes("1234")) +
                "\n"
                "Summe: 2 Dateien                                  7        104     7%\n");
  EXPECT_EQ(fehler.str(), "");
}

// This list shows the saving where the short one shows the quote: 3 of 100 bytes is 97%, a stored
// member 0%, and 7 of 104 in total 93%. Its columns stand in another order, with the original
// length before the method.
TEST_F(ArcBefehlTest, AusfuehrlicheListeWieArcV) {
  const std::string archiv = Schreiben("t.arc", Archiv({MitZeit(Kodiert(3, "\232BERSCH.TXT", TBytes(100, 'x'))),
                                                        MitZeit(Kodiert(2, "Z.DAT", Bytes("1234")))}));
  EXPECT_EQ(Aufruf({"v", archiv}), kAusgangOk);
  EXPECT_EQ(aus.str(), "Name               Länge  Methode      Ersparnis    Gepackt  Datum       Zeit      CRC\n"
                       "ÜBERSCH.TXT          100  gepackt            97%          3  20.12.1996  14:03:22  " +
                           CrcText(TBytes(100, 'x')) +
                           "\n"
                           "Z.DAT                  4  gespeichert         0%          4  20.12.1996  14:03:22  " +
                           CrcText(Bytes("1234")) +
                           "\n"
                           "Summe: 2 Dateien     104                     93%          7\n");
}

// Masks choose members without regard to case, as "*.txt" finding B.TXT shows. For x the first
// argument after the archive is the target folder and masks begin after it, while l, t and p take
// masks straight after the archive.
TEST_F(ArcBefehlTest, MaskenWaehlenMitgliederFuerLTXUndP) {
  const std::string archiv = Schreiben(
      "m.arc",
      Archiv({Kodiert(2, "A1.DAT", Bytes("a1")), Kodiert(2, "B.TXT", Bytes("b")), Kodiert(8, "LIES.TXT", Text(3000))}));
  struct Fall {
    std::vector<std::string> Argumente;
    int Rueckgabe;
    std::string Ausgabe;  // a part of it
    std::string Meldung;
  };
  const std::string ziel = (ordner / "ziel").string();
  // In the second case one mask matches and the other does not: A1.DAT is still tested, yet the
  // unmatched mask is reported and makes the call fail. The last case shows that p puts contents
  // one after the other with nothing between them, "a1" and "b" giving "a1b".
  const Fall faelle[] = {
      {{"l", archiv, "*.txt"}, kAusgangOk, "Summe: 2 Dateien", ""},
      {{"t", archiv, "A?.DAT", "*.EXE"}, kAusgangFehler, "A1.DAT: OK\n", "deplox: Kein Mitglied passt zu *.EXE\n"},
      {{"x", archiv, ziel, "b.*"}, kAusgangOk, "Extracting  : B.TXT\n", ""},
      {{"p", archiv, "A1.DAT", "B.TXT"}, kAusgangOk, "a1b", ""},
  };
  // The normal output is compared in part but the error output in full, so an empty Meldung
  // demands that nothing was reported.
  for (const Fall& f : faelle) {
    EXPECT_EQ(Aufruf(f.Argumente), f.Rueckgabe) << f.Argumente[0];
    EXPECT_THAT(aus.str(), HasSubstr(f.Ausgabe)) << f.Argumente[0];
    EXPECT_EQ(fehler.str(), f.Meldung) << f.Argumente[0];
  }
  // Looks at the whole output this time, since a part could not show that A1.DAT was left out.
  EXPECT_EQ(Aufruf({"t", archiv, "*.TXT"}), kAusgangOk);
  EXPECT_EQ(aus.str(), "B.TXT: OK\nLIES.TXT: OK\n");
  // The x case above had the mask b.*, so its target folder holds that one member and nothing
  // else.
  EXPECT_EQ(std::distance(fs::directory_iterator(ziel), fs::directory_iterator()), 1);
  EXPECT_EQ(Aufruf({"p", archiv, "LIES.TXT"}), kAusgangOk);
  // Three thousand bytes packed with method 8 must come out of p unchanged, without a progress
  // line or a name mixed in, so that the output can be passed on as the file's content.
  const TBytes text = Text(3000);
  EXPECT_EQ(aus.str(), std::string(text.begin(), text.end()));
}

TEST_F(ArcBefehlTest, PruefenNenntJedesMitgliedUndSchreibtNichts) {
  TTestMitglied falsch = Kodiert(9, "B.TXT", Bytes("zweiter Inhalt"));
  // Flipping one bit of the stored CRC makes it certain to differ while the packed data stays
  // readable. The error therefore comes from the comparison of checksums, not from the decoder.
  falsch.Crc ^= 1;
  const std::string archiv = Schreiben("t.arc", Archiv({Kodiert(4, "A.TXT", Bytes("erster Inhalt")), falsch}));
  EXPECT_EQ(Aufruf({"t", archiv}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "A.TXT: OK\nB.TXT: CRC-Fehler\n");
  // The one entry is the archive itself; testing has left no unpacked file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner), {}), 1);

  const std::string gut = Schreiben("g.arc", Archiv({Kodiert(7, "A.TXT", Bytes("erster Inhalt"))}));
  EXPECT_EQ(Aufruf({"t", gut}), kAusgangOk);
  EXPECT_EQ(aus.str(), "A.TXT: OK\n");
}

// The verb in the progress line follows the method: 9 is unSquashing and 8 unCrunching, while
// stored members elsewhere in these tests show Extracting. The code page 850 name becomes UTF-8
// both in the output and on disk, and the target folder is created by the call.
TEST_F(ArcBefehlTest, ExtrahierenMitFortschrittUndUtf8Namen) {
  const TBytes text = Bytes("Lohnsteuertabelle 1997\r\n");
  const std::string archiv =
      Schreiben("t.arc", Archiv({Kodiert(9, "\232BERSCH.TXT", text), Kodiert(8, "B.TXT", text)}));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "ziel").string()}), kAusgangOk);
  EXPECT_EQ(aus.str(), "unSquashing : ÜBERSCH.TXT\nunCrunching : B.TXT\n");
  EXPECT_EQ(Lesen(ordner / "ziel" / "ÜBERSCH.TXT"), text);
  EXPECT_EQ(Lesen(ordner / "ziel" / "B.TXT"), text);
}

// Names outside cp1252 come back as they went in: code page 850 to UTF-8, one file each.
TEST_F(ArcBefehlTest, Cp850NamenKommenAlsUtf8Zurueck) {
  const fs::path quelle = ordner / "quelle";
  fs::create_directories(quelle);
  // The extensions go in as lower case and are expected back in upper case, because adding files
  // turns their names into DOS names. The box characters have no case and stay as they are.
  const std::vector<std::pair<std::string, std::string>> dateien = {
      {"╔═.txt", "oben links"}, {"╗╝.txt", "oben rechts, unten rechts"}, {"░▒▓.dat", "Schatten"}};
  std::vector<std::string> aufruf = {"a", (ordner / "box.arc").string()};
  for (const auto& [name, inhalt] : dateien) aufruf.push_back(Schreiben("quelle/" + name, Bytes(inhalt)));
  ASSERT_EQ(Aufruf(aufruf), kAusgangOk) << fehler.str();
  EXPECT_EQ(Aufruf({"x", (ordner / "box.arc").string(), (ordner / "bx").string(), "-o"}), kAusgangOk) << fehler.str();
  EXPECT_EQ(fehler.str(), "");
  // Members come out sorted by their code page 850 bytes, not in the order given: ░ is 0xB0, ╗ is
  // 0xBB and ╔ is 0xC9. Sorting by Unicode value would give the reverse, as ╔ is U+2554 and ░ is
  // U+2591.
  EXPECT_EQ(aus.str(), "Extracting  : ░▒▓.DAT\nExtracting  : ╗╝.TXT\nExtracting  : ╔═.TXT\n");
  EXPECT_EQ(Lesen(ordner / "bx" / "╔═.TXT"), Bytes("oben links"));
  EXPECT_EQ(Lesen(ordner / "bx" / "╗╝.TXT"), Bytes("oben rechts, unten rechts"));
  EXPECT_EQ(Lesen(ordner / "bx" / "░▒▓.DAT"), Bytes("Schatten"));
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner / "bx"), {}), 3);
}

// Two members whose names give one host file (one name twice): the second is reported, and
// replaces the first only with -o; its date is not given to the first's file. Names apart only
// in their case are two files, as on the host.
TEST_F(ArcBefehlTest, DoppelteNamenImArchivWerdenGemeldet) {
  // Two different collisions in one archive: a.txt and A.TXT differ in case and must both survive,
  // while B.TXT really occurs twice. The second B.TXT has other content and a date of its own, so
  // the checks can tell which member a file and its time came from.
  const std::string archiv =
      Schreiben("t.arc", Archiv({Kodiert(2, "a.txt", Bytes("klein")), Kodiert(2, "A.TXT", Bytes("GROSS")),
                                 Kodiert(2, "B.TXT", Bytes("b1")), MitZeit(Kodiert(8, "B.TXT", Text(500)))}));
  struct Fall {
    std::vector<std::string> Optionen;
    // An empty B stands for the second member's content, Text(500), which would be awkward to
    // write out in the table.
    std::string Meldungen, B;
  };
  // Both cases end with the error code: even when -o settles which member wins, one of the two
  // contents is lost, and the caller has to learn of it.
  const Fall faelle[] = {
      {{"--zeit"}, "deplox: Name im Archiv kommt doppelt vor: B.TXT (nicht geschrieben, es bleibt B.TXT)\n", "b1"},
      {{"-o"}, "deplox: Name im Archiv kommt doppelt vor: B.TXT (ersetzt B.TXT)\n", ""},
  };
  for (const Fall& f : faelle) {
    // One target folder per option, "z--zeit" and "z-o". With a shared one the second pass would
    // find the first pass's files, and existing files would mix with the double names under test.
    const fs::path ziel = ordner / ("z" + f.Optionen[0]);
    std::vector<std::string> aufruf = {"x", archiv, ziel.string()};
    aufruf.insert(aufruf.end(), f.Optionen.begin(), f.Optionen.end());
    EXPECT_EQ(Aufruf(aufruf), kAusgangFehler) << f.Optionen[0];
    EXPECT_EQ(fehler.str(), f.Meldungen);
    EXPECT_EQ(Lesen(ziel / "a.txt"), Bytes("klein"));
    EXPECT_EQ(Lesen(ziel / "A.TXT"), Bytes("GROSS"));
    EXPECT_EQ(Lesen(ziel / "B.TXT"), f.B.empty() ? Text(500) : Bytes(f.B));
    EXPECT_EQ(std::distance(fs::directory_iterator(ziel), {}), 3);
    struct stat st {};
    ASSERT_EQ(::stat((ziel / "B.TXT").c_str(), &st), 0);
    // The limit lies in September 2001. With --zeit the first B.TXT carries no valid date of its
    // own and keeps the time of writing; a time in 1996 would mean that the second member's date
    // had reached a file it did not write.
    EXPECT_GT(st.st_mtime, 1000000000);  // not the second member's 1996
  }
}

// Asks the shell whether `arc` is on the path; status 0 means found. The redirections keep the
// search out of the test output.
bool ArcVorhanden() { return std::system("command -v arc >/dev/null 2>&1") == 0; }

// Debian's arc keeps "a.txt" beside "A.TXT", and so does the host: both come out with their own
// bytes, as arc x writes them. Extracted again, each finds its own file to ask about.
TEST_F(ArcBefehlTest, NamenDieSichNurImFallUnterscheidenKommenBeideHeraus) {
  if (!ArcVorhanden()) GTEST_SKIP() << "Debians arc ist nicht installiert";
  const fs::path quelle = ordner / "quelle";
  fs::create_directories(quelle);
  Schreiben("quelle/a.txt", Bytes("klein"));
  Schreiben("quelle/A.TXT", Bytes("GROSS, und länger"));
  // Changing into the folder first makes arc store bare names without a path. The input comes from
  // /dev/null so that a question from arc ends at once and cannot hold up the test run.
  ASSERT_EQ(
      std::system(("cd '" + quelle.string() + "' && arc a ../fall.arc a.txt A.TXT </dev/null >/dev/null 2>&1").c_str()),
      0);
  const std::string archiv = (ordner / "fall.arc").string();
  for (const char* option : {"--zeit", "-o"}) {
    const fs::path ziel = ordner / (std::string("z") + option);
    EXPECT_EQ(Aufruf({"x", archiv, ziel.string(), option}), kAusgangOk) << option;
    EXPECT_EQ(fehler.str(), "") << option;
    // The archive was made with a.txt named first, yet A.TXT comes out first, so the expected
    // order is that of the archive and not of the command line.
    EXPECT_EQ(aus.str(), "Extracting  : A.TXT\nExtracting  : a.txt\n");
    EXPECT_EQ(Lesen(ziel / "a.txt"), Bytes("klein"));
    EXPECT_EQ(Lesen(ziel / "A.TXT"), Bytes("GROSS, und länger"));
    EXPECT_EQ(std::distance(fs::directory_iterator(ziel), {}), 2);
  }
  // Goes on with the folder the -o pass left behind. A.TXT already equals its member, so a.txt
  // alone is given foreign content; that it survives proves the N shown in the question was
  // carried out.
  Schreiben("z-o/a.txt", Bytes("eigenes klein"));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z-o").string()}), kAusgangOk);
  EXPECT_THAT(fehler.str(), HasSubstr("A.TXT überschreiben? [N]ein/[O]K/[A]lles N\n"));
  EXPECT_THAT(fehler.str(), HasSubstr("a.txt überschreiben? [N]ein/[O]K/[A]lles N\n"));
  EXPECT_EQ(Lesen(ordner / "z-o" / "a.txt"), Bytes("eigenes klein"));
  EXPECT_EQ(Lesen(ordner / "z-o" / "A.TXT"), Bytes("GROSS, und länger"));
}

// A host that finds one file under two names (a file system without regard to case): the second
// member meets the first one's file under its own name and is reported as one name twice, with
// no question about it. A hard link made between the two stands in for such a file system.
TEST_F(ArcBefehlTest, HostMitEinerDateiUnterZweiNamen) {
  const fs::path ziel = ordner / "ziel";
  for (const bool ueberschreiben : {false, true}) {
    // Clears the files and the hard link of the first pass; otherwise the first Vorhanden below
    // would find a.txt and the second pass would start from the wrong state.
    fs::remove_all(ziel);
    fs::create_directories(ziel);
    THostDateisystem dateisystem("T.ARC", (ordner / "t.arc").string(), ziel.string(), false);
    std::vector<std::string> gemeldet;
    // Collects each notice as one line: the member's name, the name of the file it met, and "
    // ersetzt" if that file is being replaced. Comparing the whole list later also shows that
    // there was exactly one notice.
    dateisystem.DoppelteNamen(ueberschreiben, [&](const std::string& mitglied, const std::string& datei, bool ersetzt) {
      std::string zeile = mitglied;
      zeile.append(" ").append(datei).append(ersetzt ? " ersetzt" : "");
      gemeldet.push_back(zeile);
    });
    // The three calls that write one member, in the order they are needed: create, write, close.
    // The "C:\\" paths lead into the target folder given to the constructor.
    const auto schreiben = [&](const std::string& pfad, const std::string& inhalt) {
      const TDateiNummer d = dateisystem.Anlegen(pfad);
      dateisystem.Schreiben(d, reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
      dateisystem.Schliessen(d);
    };
    EXPECT_FALSE(dateisystem.Vorhanden("C:\\a.txt"));
    schreiben("C:\\a.txt", "klein");
    // Can be made only now, since a hard link needs an existing file. From here on both names lead
    // to the same data, as on a file system that ignores case.
    fs::create_hard_link(ziel / "a.txt", ziel / "A.TXT");
    // Without overwriting the answer is "not there" although the file exists, so a caller that
    // asks before replacing existing files has nothing to ask about. The collision is reported
    // through the callback instead.
    EXPECT_EQ(dateisystem.Vorhanden("C:\\A.TXT"), ueberschreiben);
    schreiben("C:\\A.TXT", "GROSS");
    EXPECT_EQ(gemeldet, std::vector<std::string>{ueberschreiben ? "A.TXT a.txt ersetzt" : "A.TXT a.txt"});
    // Read through the first name. Without overwriting, the second member's bytes must go nowhere,
    // although create, write and close were all called; with it, they must arrive in the file the
    // first member made.
    EXPECT_EQ(Lesen(ziel / "a.txt"), Bytes(ueberschreiben ? "GROSS" : "klein"));
  }
}

TEST_F(ArcBefehlTest, KopfOderDatenPassenNichtZumArchiv) {
  // Cut 15 bytes into B's header: no phantom member, no empty file.
  TBytes abgeschnitten = Archiv({Kodiert(2, "A.TXT", Bytes("eins")), Kodiert(2, "B.TXT", Bytes("zwei"))}, false);
  // 29 bytes of header and the 4 of "eins" make up member A; the 15 that follow are about half of
  // B's 29-byte header. A is complete and has to pass, and the damage is reported after it.
  abgeschnitten.resize(29 + 4 + 15);
  const std::string archiv = Schreiben("cut.arc", abgeschnitten);
  EXPECT_EQ(Aufruf({"t", archiv}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "A.TXT: OK\n");
  EXPECT_THAT(fehler.str(), HasSubstr("cut.arc ist kein Archiv oder beschädigt\n"));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z").string()}), kAusgangFehler);
  EXPECT_FALSE(fs::exists(ordner / "z" / "B.TXT"));

  // A's header claims B's bytes too: B vanishes inside A, and that is reported.
  TTestMitglied a = Kodiert(2, "A.TXT", Bytes("INHALT"));
  // A's own 6 bytes plus B's 29-byte header and 4 bytes of data. The reader skips 39 bytes after
  // A's header and arrives behind B, so no second member shows up. A's CRC still covers "INHALT"
  // alone, and that mismatch is what reveals the wrong size.
  a.Groesse = 6 + 29 + 4;
  const std::string verschluckt = Schreiben("gross.arc", Archiv({a, Kodiert(2, "B.TXT", Bytes("zwei"))}));
  EXPECT_EQ(Aufruf({"t", verschluckt}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "A.TXT: CRC-Fehler\n");
}

// With no terminal to ask, the question is still written, together with the answer N that was
// assumed, so a log shows why the file stayed. Keeping a file is no error: the return code is that
// of success.
TEST_F(ArcBefehlTest, VorhandeneDateiOhneTerminalBleibt) {
  const std::string archiv = Schreiben("t.arc", Archiv({Kodiert(2, "A.TXT", Bytes("neu"))}));
  Schreiben("A.TXT", Bytes("alt"));
  EXPECT_EQ(Aufruf({"x", archiv, ordner.string()}), kAusgangOk);
  EXPECT_EQ(Lesen(ordner / "A.TXT"), Bytes("alt"));
  EXPECT_THAT(fehler.str(), HasSubstr("A.TXT überschreiben? [N]ein/[O]K/[A]lles N\n"));

  // The option stands before the archive here and after the target in other tests; both places are
  // valid.
  EXPECT_EQ(Aufruf({"x", "-o", archiv, ordner.string()}), kAusgangOk);
  EXPECT_EQ(Lesen(ordner / "A.TXT"), Bytes("neu"));
}

TEST_F(ArcBefehlTest, AntwortenAmTerminal) {
  const std::string archiv =
      Schreiben("t.arc", Archiv({Kodiert(2, "A.TXT", Bytes("neu A")), Kodiert(2, "B.TXT", Bytes("neu B"))}));
  struct Fall {
    std::string Eingabe;
    std::string A, B;
  };
  // In order: one answer per file; "x" is no answer and the question is put again, with capitals
  // accepted; "a" covers all remaining files; the end of input counts as no. In the second case
  // "x" is used up on A.TXT, so "O" answers for A and "N" for B.
  for (const Fall& f : {Fall{"n\no\n", "alt", "neu B"}, Fall{"x\nO\nN\n", "neu A", "alt"},
                        Fall{"a\n", "neu A", "neu B"}, Fall{"", "alt", "alt"}}) {
    // Both files go back to their old content before each case, as earlier answers may have
    // replaced them.
    Schreiben("A.TXT", Bytes("alt"));
    Schreiben("B.TXT", Bytes("alt"));
    EXPECT_EQ(Aufruf({"x", archiv, ordner.string()}, f.Eingabe, true), kAusgangOk);
    EXPECT_EQ(Lesen(ordner / "A.TXT"), Bytes(f.A)) << f.Eingabe;
    EXPECT_EQ(Lesen(ordner / "B.TXT"), Bytes(f.B)) << f.Eingabe;
  }
}

// A DOS time has no time zone and is applied as local time, which is why the check converts back
// with localtime_r. The result does not depend on the zone the test runs in.
TEST_F(ArcBefehlTest, ZeitDesMitglieds) {
  const std::string archiv = Schreiben("t.arc", Archiv({MitZeit(Kodiert(2, "A.TXT", Bytes("x")))}));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z").string(), "--zeit"}), kAusgangOk);
  struct stat st {};
  ASSERT_EQ(::stat((ordner / "z" / "A.TXT").c_str(), &st), 0);
  std::tm t{};
  const std::time_t mtime = st.st_mtime;
  ::localtime_r(&mtime, &t);
  EXPECT_EQ(t.tm_year + 1900, 1996);
  EXPECT_EQ(t.tm_mon + 1, 12);
  EXPECT_EQ(t.tm_mday, 20);
  EXPECT_EQ(t.tm_hour, 14);
  EXPECT_EQ(t.tm_sec, 22);

  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "y").string()}), kAusgangOk);
  ASSERT_EQ(::stat((ordner / "y" / "A.TXT").c_str(), &st), 0);
  // Without --zeit the member's date is ignored; the limit, in 2001, lies well after 1996.
  EXPECT_GT(st.st_mtime, 1000000000);  // the time of writing
}

// Neither a wrong checksum nor a forbidden name stops the run: C.TXT, the last member, is still
// written, and the return code carries the error to the end. The member ".." gets no progress
// line, as nothing is created for it.
TEST_F(ArcBefehlTest, MeldungenAufDieFehlerausgabe) {
  TTestMitglied falsch = Kodiert(2, "A.TXT", Bytes("x"));
  falsch.Crc ^= 1;
  const std::string archiv =
      Schreiben("t.arc", Archiv({falsch, Kodiert(2, "..", Bytes("y")), Kodiert(2, "C.TXT", Bytes("z"))}));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z").string()}), kAusgangFehler);
  EXPECT_EQ(fehler.str(), "deplox: CRC-Fehler: A.TXT\ndeplox: Unzulässiger Dateiname im Archiv: ..\n");
  EXPECT_EQ(aus.str(), "Extracting  : A.TXT\nExtracting  : C.TXT\n");
  EXPECT_EQ(Lesen(ordner / "z" / "C.TXT"), Bytes("z"));

  EXPECT_EQ(Aufruf({"x", (ordner / "fehlt.arc").string(), (ordner / "z").string()}), kAusgangFehler);
  EXPECT_EQ(fehler.str(), "deplox: Kein Zugriff auf Archiv " + (ordner / "fehlt.arc").string() +
                              " (Datei oder Ordner nicht gefunden)\n");
}

// A missing archive is one message with the reason, no empty list.
TEST_F(ArcBefehlTest, FehlendesArchivNurEineMeldung) {
  const std::string fehlt = (ordner / "fehlt.arc").string();
  // x is called without a target folder, which is allowed; the missing archive must be noticed
  // before anything is unpacked, whichever command is used.
  for (const char* befehl : {"l", "v", "t", "p", "x"}) {
    EXPECT_EQ(Aufruf({befehl, fehlt}), kAusgangFehler) << befehl;
    EXPECT_EQ(aus.str(), "") << befehl;
    EXPECT_EQ(fehler.str(), "deplox: Kein Zugriff auf Archiv " + fehlt + " (Datei oder Ordner nicht gefunden)\n")
        << befehl;
  }
  // A folder does exist under this name, so "not found" would mislead; it needs a reason of its
  // own.
  fs::create_directories(ordner / "ordner.arc");
  EXPECT_EQ(Aufruf({"l", (ordner / "ordner.arc").string()}), kAusgangFehler);
  EXPECT_EQ(fehler.str(),
            "deplox: Kein Zugriff auf Archiv " + (ordner / "ordner.arc").string() + " (Ist ein Ordner)\n");
}

// Member names are DOS names: an existing file that differs only in case is the one replaced.
TEST_F(ArcBefehlTest, NamenOhneRuecksichtAufGrossUndKlein) {
  const std::string archiv = Schreiben("t.arc", Archiv({Kodiert(2, "LIESMICH.TXT", Bytes("neu"))}));
  fs::create_directories(ordner / "z");
  // The file was there before the call and no file has the exact name, so the one that differs in
  // case is taken. This does not contradict the tests with a.txt and A.TXT in one archive: those
  // are written by the same run and remain two files.
  Schreiben("z/liesmich.txt", Bytes("alt"));
  EXPECT_EQ(Aufruf({"x", "-o", archiv, (ordner / "z").string()}), kAusgangOk);
  EXPECT_EQ(Lesen(ordner / "z" / "liesmich.txt"), Bytes("neu"));
  EXPECT_FALSE(fs::exists(ordner / "z" / "LIESMICH.TXT"));
}

// Opening the existing name for writing would follow the link and change a file outside the target
// folder. Even with -o the link itself has to give way to a new, ordinary file.
TEST_F(ArcBefehlTest, SymbolischeVerknuepfungWirdErsetztNichtBeschrieben) {
  const std::string archiv = Schreiben("t.arc", Archiv({Kodiert(2, "A.TXT", Bytes("neu"))}));
  Schreiben("geschuetzt", Bytes("bleibt"));
  fs::create_directories(ordner / "z");
  fs::create_symlink(ordner / "geschuetzt", ordner / "z" / "A.TXT");
  EXPECT_EQ(Aufruf({"x", "-o", archiv, (ordner / "z").string()}), kAusgangOk);
  EXPECT_EQ(Lesen(ordner / "geschuetzt"), Bytes("bleibt"));
  EXPECT_FALSE(fs::is_symlink(ordner / "z" / "A.TXT"));
  EXPECT_EQ(Lesen(ordner / "z" / "A.TXT"), Bytes("neu"));
}

TEST_F(ArcBefehlTest, MitgliedMitDemNamenDesArchivsZerstoertDasLesenNicht) {
  const TBytes text = Bytes("Lohnsteuertabelle 1997\r\n");
  // The order matters: t.arc is unpacked first and takes the name of the archive being read, and
  // B.TXT must still come from the old data afterwards.
  const TBytes archivDaten = Archiv({Kodiert(2, "t.arc", Bytes("ersetzt")), Kodiert(9, "B.TXT", text)});
  const std::string archiv = Schreiben("t.arc", archivDaten);
  // A second name for the archive's data. Had the extraction emptied and rewritten the file in
  // place, this name would show "ersetzt" too, and the rest of the archive would be gone while it
  // was being read.
  fs::create_hard_link(archiv, ordner / "kopie.arc");
  EXPECT_EQ(Aufruf({"x", "-o", archiv, ordner.string()}), kAusgangOk);
  EXPECT_EQ(Lesen(ordner / "t.arc"), Bytes("ersetzt"));
  EXPECT_EQ(Lesen(ordner / "B.TXT"), text);
  EXPECT_EQ(Lesen(ordner / "kopie.arc"), archivDaten);  // a hard link is not written through
}

// Opening a named pipe normally waits until the other side is opened, so a plain open would hang
// for good. As an archive the pipe is refused; as an existing target it is replaced by an ordinary
// file.
TEST_F(ArcBefehlTest, BenanntePipeHaeltNichtAuf) {
  ASSERT_EQ(::mkfifo((ordner / "pipe.arc").c_str(), 0600), 0);
  EXPECT_EQ(Aufruf({"l", (ordner / "pipe.arc").string()}), kAusgangFehler);
  EXPECT_THAT(fehler.str(), HasSubstr("Kein Zugriff auf Archiv "));

  const std::string archiv = Schreiben("t.arc", Archiv({Kodiert(2, "A.TXT", Bytes("neu"))}));
  fs::create_directories(ordner / "z");
  ASSERT_EQ(::mkfifo((ordner / "z" / "A.TXT").c_str(), 0600), 0);
  EXPECT_EQ(Aufruf({"x", "-o", archiv, (ordner / "z").string()}), kAusgangOk);
  // The read is a check in itself: if the pipe were still in place, Lesen would wait here for a
  // writer.
  EXPECT_EQ(Lesen(ordner / "z" / "A.TXT"), Bytes("neu"));
}

TEST(Dateifehler, TexteDerFehlernummern) {
  struct Fall {
    int Nummer;
    const char* Text;
  };
  // Known error numbers get a German reason; one without a text, such as 4711, is shown by its
  // number so that the cause is not lost.
  const Fall faelle[] = {
      {EEXIST, "Datei kann nicht angelegt werden: SUB (Eine Datei oder ein Ordner dieses Namens existiert schon)"},
      {EISDIR, "Datei kann nicht angelegt werden: SUB (Ist ein Ordner)"},
      {ENOSPC, "Datei kann nicht angelegt werden: SUB (Kein Speicherplatz mehr auf dem Datenträger)"},
      {EROFS, "Datei kann nicht angelegt werden: SUB (Datenträger ist schreibgeschützt)"},
      {EACCES, "Datei kann nicht angelegt werden: SUB (Zugriff verweigert)"},
      {ENOENT, "Datei kann nicht angelegt werden: SUB (Datei oder Ordner nicht gefunden)"},
      {EIO, "Datei kann nicht angelegt werden: SUB (Ein-/Ausgabefehler des Datenträgers)"},
      {4711, "Datei kann nicht angelegt werden: SUB (Systemfehler 4711)"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(DateifehlerText(f.Nummer, "Datei kann nicht angelegt werden", "SUB"), f.Text) << f.Nummer;
  // A name may come from an archive and hold control characters. The escape byte is expected as
  // the four visible characters \x1b, so that a terminal does not act on it.
  EXPECT_EQ(DateifehlerText(EIO, "Datei kann nicht geschlossen werden", "A\x1b[2J"),
            "Datei kann nicht geschlossen werden: A\\x1b[2J (Ein-/Ausgabefehler des Datenträgers)");
}

TEST_F(ArcBefehlTest, DateifehlerNennenDateiUndGrund) {
  const std::string archiv = Schreiben("t.arc", Archiv({Kodiert(2, "\232BER.TXT", Bytes("neu"))}));
  Schreiben("datei", Bytes("x"));
  struct Fall {
    std::vector<std::string> Aufruf;
    std::string Eingabe;
    std::string Meldung;
  };
  const std::string z = (ordner / "z").string();
  const Fall faelle[] = {
      // A folder where the file should go: a folder is no file to ask about, and creating the file
      // over it fails, asked or not.
      {{"x", "-o", archiv, z},
       "",
       "deplox: Datei kann nicht angelegt werden: ÜBER.TXT (Eine Datei oder ein Ordner dieses Namens existiert "
       "schon)\n"},
      {{"x", archiv, z},
       "o\n",
       "deplox: Datei kann nicht angelegt werden: ÜBER.TXT (Eine Datei oder ein Ordner dieses Namens existiert "
       "schon)\n"},
      {{"x", archiv, (ordner / "datei" / "z").string()},
       "",
       "deplox: Zielordner kann nicht angelegt werden: " + (ordner / "datei" / "z").string() +
           " (Ein Teil des Pfades ist kein Ordner)\n"},
  };
  // The folder takes the very name the member needs, in UTF-8 as on the host. It makes the first
  // two cases fail; the third fails earlier, because "datei" is a file and cannot have a folder
  // inside it.
  fs::create_directories(ordner / "z" / "ÜBER.TXT");
  for (const Fall& f : faelle) {
    EXPECT_EQ(Aufruf(f.Aufruf, f.Eingabe, true), kAusgangFehler) << f.Meldung;
    // Compares the end of the error output, which leaves room for other text before the message.
    EXPECT_THAT(fehler.str(), ::testing::EndsWith(f.Meldung));
  }
  // Here the target folder itself is an existing file. Only the beginning of the message is fixed;
  // the reason in brackets is left open.
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "datei").string()}), kAusgangFehler);
  EXPECT_THAT(
      fehler.str(),
      ::testing::StartsWith("deplox: Zielordner kann nicht angelegt werden: " + (ordner / "datei").string() + " ("));
}

// The unit reports a single blank; the command line says what it stands for.
TEST_F(ArcBefehlTest, LeereMeldungNenntMitgliedUndMethode) {
  TTestMitglied unbekannt = Kodiert(2, "X.DAT", Bytes("nicht lesbar"));
  // A method number the reader does not know. The header and size stay valid, so the member can be
  // skipped and the next one is still reached.
  unbekannt.Methode = 10;
  const TBytes text = Text(3000);
  TTestMitglied breite = Kodiert(8, "B.TXT", text);
  // The first stored byte of method 8 gives the code width. It is set to 13, but decoding goes on
  // with 12 bits, so the member is reported and its content still comes out whole, as the
  // comparison below shows.
  breite.Gespeichert[0] = 13;
  const std::string archiv = Schreiben("t.arc", Archiv({unbekannt, breite}));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z").string()}), kAusgangFehler);
  EXPECT_EQ(
      fehler.str(),
      "deplox: Unbekannte Methode 10: X.DAT\ndeplox: Falsche Codebreite bei Methode 8: B.TXT (mit 12 Bit gelesen)\n");
  EXPECT_EQ(Lesen(ordner / "z" / "B.TXT"), text);
  EXPECT_EQ(Aufruf({"t", archiv}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "X.DAT: Unbekannte Methode 10\nB.TXT: Falsche Codebreite bei Methode 8 (mit 12 Bit gelesen)\n");

  // The crunch decoder's "Stack overflow" (a fuzz find, in funde_test.cpp) is said in German.
  const std::string schleife = Schreiben(
      "s.arc",
      AusHex(
          "1a07410000000000000000000000000000080000000000000000009a009b009c0000000000000000000039ff00ff3400000000000000"
          "00000000000000003ff5000000000000002ed70000000000000000ffc70000000000000000000033ff00ff000000000023ff00ff0000"
          "0000000000000000fc7f0000000000000000b3ff00ff0000000000000000d3ff00ff000000009cff960000000000000000000000009c"
          "f5"));
  EXPECT_EQ(Aufruf({"t", schleife}), kAusgangFehler);
  // Two things went wrong with one member. t joins them on the member's line with a semicolon,
  // while x below reports each on a line of its own.
  EXPECT_EQ(aus.str(), "A: Stapelüberlauf beim Entpacken (Daten beschädigt); CRC-Fehler\n");
  EXPECT_EQ(Aufruf({"x", schleife, (ordner / "s").string()}), kAusgangFehler);
  EXPECT_EQ(fehler.str(), "deplox: Stapelüberlauf beim Entpacken (Daten beschädigt): A\ndeplox: CRC-Fehler: A\n");
}

// For lack of space the text names the member if there is one and the target folder if the pointer
// is null, then the bytes needed and free; -1 means that the free space could not be found out.
// Other messages, such as the CRC error, come back unchanged even with a member given.
TEST(Meldungen, PlatzNenntOrdnerOderMitgliedUndZahlen) {
  TArcMitglied b;
  std::copy_n("B.TXT", 5, b.Eintrag.Name.begin());
  const std::string voll = "Speichermedium ist voll";
  const std::string zuwenig = "Zuwenig Speicher";
  EXPECT_EQ(MeldungsText({voll, &b, 7, 5}, "dc"), "Speichermedium ist voll: B.TXT (7 Bytes nötig, 5 frei)");
  EXPECT_EQ(MeldungsText({zuwenig, nullptr, 12, 5}, "dc"), "Zuwenig Speicher: dc (12 Bytes nötig, 5 frei)");
  EXPECT_EQ(MeldungsText({zuwenig, nullptr, 12, -1}, "dc"),
            "Zuwenig Speicher: dc (12 Bytes nötig, freier Platz unbekannt)");
  const std::string crc = "CRC-Fehler";
  EXPECT_EQ(MeldungsText({crc, &b}, "dc"), "CRC-Fehler");
}

// Escaping concerns the display alone: the file on disk keeps its raw bytes, as the Lesen call
// with \r and \x07 shows. The third name is refused for its slash and is escaped in the message
// too.
TEST_F(ArcBefehlTest, SteuerzeichenInNamenWerdenMaskiert) {
  const std::string archiv =
      Schreiben("t.arc", Archiv({Kodiert(2, "\x1b[2JA.TXT", Bytes("a")), Kodiert(2, "\rB\x07.TXT", Bytes("b")),
                                 Kodiert(2, "\x1b/X", Bytes("c"))}));
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z").string()}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "Extracting  : \\x1b[2JA.TXT\nExtracting  : \\rB\\x07.TXT\n");
  EXPECT_EQ(fehler.str(), "deplox: Unzulässiger Dateiname im Archiv: \\x1b/X\n");
  EXPECT_EQ(Lesen(ordner / "z" / "\rB\x07.TXT"), Bytes("b"));

  EXPECT_EQ(Aufruf({"t", archiv}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "\\x1b[2JA.TXT: OK\n\\rB\\x07.TXT: OK\n");

  EXPECT_EQ(Aufruf({"l", archiv}), kAusgangOk);
  // The column width is counted on the escaped text: \x1b[2JA.TXT takes 12 characters, and 3
  // blanks fill the name column up to 15, as in the ordinary list.
  EXPECT_THAT(aus.str(), HasSubstr("\n\\x1b[2JA.TXT   2 gespeichert"));
  EXPECT_THAT(aus.str(), ::testing::Not(HasSubstr("\x1b")));

  // The question names the existing file escaped too.
  EXPECT_EQ(Aufruf({"x", archiv, (ordner / "z").string()}), kAusgangFehler);
  EXPECT_THAT(fehler.str(), HasSubstr("/z/\\rB\\x07.TXT überschreiben? [N]ein/[O]K/[A]lles N\n"));
  EXPECT_THAT(fehler.str(), ::testing::Not(HasSubstr("\r")));
}

TEST_F(ArcBefehlTest, UnmoeglicheDosZeitBleibtUnangewendet) {
  // Packs without checking, so that impossible values can be built. Month 13 fits the four bits of
  // its field, and 31:63:62 sets all the bits of a DOS time, since 62 is stored as 31.
  const auto datum = [](int jahr, int monat, int tag) {
    return static_cast<std::uint16_t>(((jahr - 1980) << 9) | (monat << 5) | tag);
  };
  const auto zeit = [](int stunde, int minute, int sekunde) {
    return static_cast<std::uint16_t>((stunde << 11) | (minute << 5) | (sekunde / 2));
  };
  struct Fall {
    const char* Wozu;
    std::uint16_t Datum, Zeit;
    bool Angewendet;
  };
  // Fields that merely fit their bits are not enough: 29.02. is refused for 2025 and accepted for
  // the leap year 2024. A refused date is no error, and the call still succeeds.
  const Fall faelle[] = {
      {"Monat 13", datum(1996, 13, 20), zeit(14, 3, 22), false},
      {"31:63:62", datum(1996, 12, 20), zeit(31, 63, 62), false},
      {"29.02.2025", datum(2025, 2, 29), zeit(14, 3, 22), false},
      {"Tag 0", datum(1996, 12, 0), zeit(14, 3, 22), false},
      {"29.02.2024", datum(2024, 2, 29), zeit(23, 59, 58), true},
  };
  for (const Fall& f : faelle) {
    TTestMitglied m = Kodiert(2, "A.TXT", Bytes("x"));
    m.Datum = f.Datum;
    m.Zeit = f.Zeit;
    // A folder per case, named after it. A shared one would make the second case meet an existing
    // A.TXT, which stays without a terminal to ask.
    const fs::path z = ordner / f.Wozu;
    EXPECT_EQ(Aufruf({"x", Schreiben("t.arc", Archiv({m})), z.string(), "--zeit"}), kAusgangOk) << f.Wozu;
    struct stat st {};
    ASSERT_EQ(::stat((z / "A.TXT").c_str(), &st), 0);
    std::tm t{};
    const std::time_t mtime = st.st_mtime;
    ::localtime_r(&mtime, &t);
    if (f.Angewendet) {
      EXPECT_EQ(t.tm_year + 1900, 2024) << f.Wozu;
      EXPECT_EQ(t.tm_mday, 29) << f.Wozu;
    } else {
      // Ten minutes of leeway around the present allow for a slow run and still exclude the dates
      // in the table.
      EXPECT_LT(std::abs(std::time(nullptr) - mtime), 600) << f.Wozu;  // the time of writing
    }
  }
}

// Sizes at the upper limit of 32 bits test both the layout and the arithmetic: the sums need 64
// bits, with 3 * 4 + 4294967295 = 4294967307 packed and 3 * 4294967295 + 1 = 12884901886 unpacked.
TEST_F(ArcBefehlTest, ListeHaeltSpaltenBeiJederGroesseAuseinander) {
  TTestMitglied riesig = Kodiert(2, "R.TXT", Bytes("1234"));
  riesig.Laenge = 0xFFFFFFFFu;
  TTestMitglied letztes = Kodiert(2, "L.TXT", Bytes("x"));
  letztes.Groesse = 0xFFFFFFFFu;  // the last member: its data runs past the end
  letztes.Laenge = 1;
  const std::string archiv = Schreiben("t.arc", Archiv({riesig, riesig, riesig, letztes}, false));
  // The return code is left unchecked because the last member claims more data than the archive
  // holds; this test is about the lines printed.
  Aufruf({"l", archiv});
  std::vector<std::vector<std::string>> zeilen;
  std::istringstream liste(aus.str());
  for (std::string zeile; std::getline(liste, zeile);) {
    // Splitting at blanks makes the layout testable: if a wide number touched its neighbour, two
    // words would become one and the comparison would fail.
    std::istringstream woerter(zeile);
    zeilen.emplace_back(std::istream_iterator<std::string>(woerter), std::istream_iterator<std::string>());
  }
  // The heading, four members and the sum.
  ASSERT_EQ(zeilen.size(), 6u);
  EXPECT_EQ(zeilen[1], (std::vector<std::string>{"R.TXT", "2", "gespeichert", "4", "4294967295", "0%", "00.00.1980",
                                                 "00:00:00", CrcText(Bytes("1234"))}));
  // One original byte against 4294967295 packed ones gives a quote of 429496729500%, which must
  // neither overflow nor push into the date.
  EXPECT_EQ(zeilen[4], (std::vector<std::string>{"L.TXT", "2", "gespeichert", "4294967295", "1", "429496729500%",
                                                 "00.00.1980", "00:00:00", CrcText(Bytes("x"))}));
  EXPECT_EQ(zeilen[5], (std::vector<std::string>{"Summe:", "4", "Dateien", "4294967307", "12884901886", "33%"}));
}

TEST_F(ArcBefehlTest, FalscheAufrufeUndHilfe) {
  // Too few arguments, an unknown command or option, and options given to a command that has no
  // use for them. No archive "a" exists, yet the answer is the code for a wrong call and not for a
  // missing file: arguments are checked before the archive is opened.
  for (const std::vector<std::string>& falsch : std::vector<std::vector<std::string>>{{},
                                                                                      {"q", "a.arc"},
                                                                                      {"x"},
                                                                                      {"v", "a", "b"},
                                                                                      {"d", "a"},
                                                                                      {"a", "a"},
                                                                                      {"x", "-q", "a"},
                                                                                      {"l", "-o", "a"},
                                                                                      {"x", "a", "--squash"}}) {
    EXPECT_EQ(Aufruf(falsch), kAusgangAufruf);
    EXPECT_THAT(fehler.str(), HasSubstr("deplox arc --help"));
  }
  EXPECT_EQ(Aufruf({"--help"}), kAusgangOk);
  EXPECT_THAT(aus.str(), HasSubstr("Rückgabewert: 0 ohne Meldung, 1"));
  // Each command has its own.
  for (const char* befehl : {"l", "v", "t", "x", "p", "a", "m", "u", "f", "d", "c"}) {
    EXPECT_EQ(Aufruf({befehl, "--help"}), kAusgangOk) << befehl;
    EXPECT_THAT(aus.str(), ::testing::StartsWith(std::string("Aufruf: deplox arc ") + befehl + " ARCHIV")) << befehl;
    EXPECT_THAT(aus.str(), HasSubstr("Rückgabewert:")) << befehl;
  }
  EXPECT_EQ(Aufruf({"a", "--help"}), kAusgangOk);
  EXPECT_THAT(aus.str(), HasSubstr("--sicherung"));
  // Asking for help does not make an unknown command valid.
  EXPECT_EQ(Aufruf({"q", "--help"}), kAusgangAufruf);
}

TEST_F(ArcBefehlTest, FalscheAufrufeMitDenTextenVonSalrix) {
  // One row for each kind of mistake, with the exact wording. The passwort rows separate a command
  // that takes no password from an empty one, and "€" stands for a character that code page 850
  // cannot express, so no member name could match it.
  const struct {
    std::vector<std::string> argumente;
    const char* text;
  } faelle[] = {
      {{"q", "a.arc"}, "Unbekannter Befehl: q"},
      {{"x", "-q", "a"}, "Unbekannte Option: -q"},
      {{"x", "a", "--zeit=1"}, "Die Option --zeit nimmt keinen Wert an."},
      {{"v", "a", "b"}, "Unerwartetes Argument: b"},
      {{"t"}, "Es fehlt das Archiv."},
      {{"l", "--ueberschreiben", "a"}, "Die Optionen -o und --zeit gelten nur für x."},
      {{"a", "a"}, "Es fehlen die Dateien."},
      {{"d", "a"}, "Es fehlen die Masken der Mitglieder, die gelöscht werden sollen."},
      {{"x", "a", "--speichern"}, "Die Optionen --squash und --speichern gelten nur für a, m, u, f und c."},
      {{"a", "a", "b", "--squash", "--speichern"}, "Die Optionen --squash und --speichern schließen einander aus."},
      {{"l", "a", "--sicherung"}, "Die Option --sicherung gilt nur für a, m, u, f, d und c."},
      {{"d", "a", "b", "--passwort", "x"}, "Die Option --passwort gilt nur für a, m, u, f, c, x, t und p."},
      {{"t", "a", "--passwort="}, "Das Passwort darf nicht leer sein."},
      {{"l", "a", "€.TXT"}, "Die Maske €.TXT hat Zeichen außerhalb der Codepage 850."},
      {{"d", "a", "*.TXT", ""}, "Eine leere Maske nimmt kein Mitglied; jedes nimmt *.*"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Aufruf(f.argumente), kAusgangAufruf);
    // The comparison is exact: one message and the pointer to the help, even where a call could be
    // faulted in more than one way.
    EXPECT_EQ(fehler.str(), "deplox: " + std::string(f.text) + "\nHilfe: deplox arc --help\n");
  }
}

TEST(Anzeige, GemischteTexteUndDosZeiten) {
  // The text mixes two encodings: the message is UTF-8 and the member name code page 850. Valid
  // UTF-8 sequences stay as they are, and a byte that belongs to none, such as \232, is converted.
  EXPECT_EQ(AnzeigeText("Unzulässiger Dateiname im Archiv: \232BER\\X"), "Unzulässiger Dateiname im Archiv: ÜBER\\X");
  // Four bytes that form no valid UTF-8: the first three are continuation bytes without a start,
  // and 0xE1 would open a sequence that never follows. Each is therefore read as code page 850.
  EXPECT_EQ(AnzeigeText("\x8E\x99\x9A\xE1"), "ÄÖÜß");
  EXPECT_EQ(plattform::Cp850ZuUtf8("\x84\x94\x81\xDB\xFF"), "äöü█\u00A0");
  // The same packed values that MitZeit calculates: 16 << 9 | 12 << 5 | 20 is 0x2194, and 14 << 11
  // | 3 << 5 | 11 is 0x706B.
  EXPECT_EQ(DosDatum(0x2194), "20.12.1996");
  EXPECT_EQ(DosZeit(0x706B), "14:03:22");
}

}  // namespace
}  // namespace deplox::test
