// Several threads against the one: the same pieces of output (bytes and where they are cut), the
// same result and the same error, for blocks of every size down to a single row.
#include "calc/cli/stapel_lauf.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/temp_ordner.h"

namespace salrix::cli {
namespace {

// Runs the batch inside the test process and keeps what can be seen of a run in one comparable
// value: the pieces handed to the writer, the final counts and the exception. Laufen writes the
// CSV text to a file, reads its header and then its rows through one reader, and catches whatever
// ends the run. Vergleichen takes a run with default settings as the truth and holds runs with
// more threads and other block sizes against it. Since the pieces are compared one by one, a cut
// at another row is a difference even if the joined bytes agree.
struct TLauf {
  std::vector<std::string> Stuecke;
  TStapelbilanz Bilanz;
  std::string Ausnahme;  // type and text, "" for none
  bool operator==(const TLauf&) const = default;
};

// Used by the test library when a comparison fails. It prints sums instead of the pieces, which
// can be more than a MiB long.
std::ostream& operator<<(std::ostream& aus, const TLauf& l) {
  std::size_t bytes = 0;
  for (const std::string& s : l.Stuecke) bytes += s.size();
  return aus << l.Stuecke.size() << " Stücke, " << bytes << " Bytes, " << l.Bilanz.Fehlerzeilen << " von "
             << l.Bilanz.Zeilen << " Zeilen mit Fehlern, erste " << l.Bilanz.ErsteFehlerzeile << ", Ausnahme \""
             << l.Ausnahme << "\"";
}

TStapelEinstellungen Bloecke(int faeden, std::size_t zeilen, std::size_t bytes) {
  TStapelEinstellungen e;
  e.Faeden = faeden;
  e.ZeilenProBlock = zeilen;
  e.BytesProBlock = bytes;
  return e;
}

class StapelLauf : public ::testing::Test {
 protected:
  // `stuecke`: the writing fails after so many pieces, as a full disk makes it.
  TLauf Laufen(const std::string& inhalt, const TStapelEinstellungen& e, std::size_t stuecke = SIZE_MAX) {
    const std::string pfad = (ordner_.Pfad() / "ein.csv").string();
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    TLauf l;
    try {
      TCsvLeser leser(fd);
      // The header has to be read first: it moves the reader to the first row, where StapelRechnen
      // goes on.
      const TStapelkopf kopf = StapelkopfLesen(leser);
      // The counts are assigned only when the call returns. After an exception they keep their
      // initial values, and the pieces written up to then are what is compared.
      l.Bilanz = StapelRechnen(leser, kopf, e, [&](std::string_view s) {
        // With a limit of 1 the first piece is kept and the second call throws. The default,
        // SIZE_MAX, is never reached.
        if (l.Stuecke.size() == stuecke) throw std::runtime_error("Kann nicht schreiben");
        l.Stuecke.emplace_back(s);
      });
    } catch (const ECsvFehler& f) {
      // The prefix makes the type part of the comparison: the same text thrown as another type
      // would differ.
      l.Ausnahme = std::string("ECsvFehler: ") + f.what();
    } catch (const std::exception& f) {
      l.Ausnahme = f.what();
    }
    ::close(fd);
    return l;
  }

  void Vergleichen(const std::string& inhalt, const std::string& wie) {
    const TLauf soll = Laufen(inhalt, {});
    // 36 runs for each input: three thread counts, four row limits and three byte limits.
    for (const int faeden : {2, 3, 8}) {
      for (const std::size_t zeilen : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1024}}) {
        for (const std::size_t bytes : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 17}) {
          const TLauf ist = Laufen(inhalt, Bloecke(faeden, zeilen, bytes));
          // An ASSERT in a helper leaves just the helper, so the calling test still goes on to its
          // next input.
          ASSERT_EQ(ist, soll) << wie << ": " << faeden << " Threads, Blöcke von " << zeilen << " Zeilen, " << bytes
                               << " Bytes";
        }
      }
    }
  }

  testhilfe::TTempOrdner ordner_;
};

const std::string kKopf =
    "Steuerklasse,Kinder,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,Kirchensteuersatz,Jahr,"
    "Beamter,NeueBundeslaender,KindergeldDurchArbeitgeber,Empfaenger,Monat\n";

// For i = 1 this gives 2,1,0,897.5,13.5,1,1.7,1,8,1997,0,0,1,"Name 1",Januar. Class, children,
// care insurance mode and year repeat at different intervals, while wage and name differ for each
// i.
std::string Zeile(int i) {
  return std::to_string(i % 6 + 1) + "," + std::to_string(i % 4) + ",0," + std::to_string(800 + 97 * i) +
         ".5,13.5,1,1.7," + std::to_string(i % 2) + ",8,199" + std::to_string(6 + i % 2) + ",0,0,1,\"Name " +
         std::to_string(i) + "\",Januar\n";
}

TEST_F(StapelLauf, GleicheAusgabeWieEinThread) {
  std::string rechnet = kKopf;
  for (int i = 0; i < 40; ++i) rechnet += Zeile(i);
  Vergleichen(rechnet, "lauter gute Zeilen");

  // Rows that cannot be computed, cells that need quotes, umlauts, and one in cp1252's gaps.
  const std::string gemischt =
      kKopf + Zeile(1) + "9,0,0,4500,13.5,1,1.7,1,0,1997,0,0,1,x,Januar\n" + Zeile(2) +
      "1,0,0,4500,13.5,2,1.7,1,0,1997,0,0,1,x,Januar\r\n" +
      "1,\"1,5\",0,\"7200,50\",13.5,1,1.7,1,9,1997,0,0,1,\"M\xC3\xBCller, \"\"Erika\"\"\",M\xC3\xA4rz\n" +
      "2,0,0,1e4950,13.5,1,1.7,1,0,1997,0,0,1,\xE2\x82\xAC \xE4\xB8\xAD,Januar\r" + Zeile(3);
  Vergleichen(gemischt, "gemischte Zeilen");
  // Blank lines give no output, yet they may fall on the border between two blocks.
  Vergleichen("BruttoMonat\n4500\n\n\n5000\n", "eine Spalte und Leerzeilen");
  Vergleichen(kKopf, "nur der Kopf");
}

TEST_F(StapelLauf, FehlerHaltenAnDerselbenStelle) {
  std::string vorne = kKopf;
  for (int i = 0; i < 25; ++i) vorne += Zeile(i);
  // The 25 good rows in front give the other threads work to do when the bad row is met. The
  // header has 15 columns, so 3 and 16 fields are both wrong. The last two cases fail in the
  // header, before a row is computed.
  const std::pair<const char*, std::string> faelle[] = {
      {"zu wenige Felder", vorne + "1,2,3\n" + Zeile(1)},
      {"zu viele Felder", vorne + "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n" + Zeile(1)},
      {"Anführungszeichen mitten im Feld", vorne + "1,0,0,45\"00,13.5,1,1.7,1,0,1997,0,0,1,x,Januar\n" + Zeile(1)},
      {"nicht geschlossen", vorne + "1,0,0,\"4500,13.5,1,1.7,1,0,1997,0,0,1,x,Januar\n" + Zeile(1)},
      {"kein UTF-8", vorne + "1,0,0,4500,13.5,1,1.7,1,0,1997,0,0,1,\xFF,Januar\n" + Zeile(1)},
      {"zu lang",
       vorne + "1,0,0,4500,13.5,1,1.7,1,0,1997,0,0,1," + std::string(kHoechsteSatzlaenge, 'x') + ",Januar\n"},
      {"unbekannte Spalte", "Steuerklasse,Gehalt\n1,2\n"},
      {"leer", ""},
  };
  for (const auto& [wie, inhalt] : faelle) Vergleichen(inhalt, wie);
}

// More than 1 MiB of output: the pieces are cut after the same rows.
TEST_F(StapelLauf, GrosseAusgabeInDenselbenStuecken) {
  std::string inhalt = kKopf;
  // A fixed seed, so each run of the test computes the same rows.
  std::mt19937 zufall(12);
  for (int i = 0; i < 25000; ++i) inhalt += Zeile(static_cast<int>(zufall() % 5000));
  const TLauf soll = Laufen(inhalt, {});
  // Three pieces are needed for the failures after the first and the second piece below to happen
  // at all.
  ASSERT_GE(soll.Stuecke.size(), 3u);
  for (const int faeden : {2, 5}) {
    for (const std::size_t zeilen : {std::size_t{3}, std::size_t{1024}}) {
      EXPECT_EQ(Laufen(inhalt, Bloecke(faeden, zeilen, std::size_t{1} << 17)), soll)
          << faeden << " Threads, " << zeilen;
    }
  }
  // The writing fails after the first piece and after the second: the threads stop there.
  for (const std::size_t stuecke : {std::size_t{1}, std::size_t{2}}) {
    const TLauf einer = Laufen(inhalt, {}, stuecke);
    // Makes sure that the single thread really met the failure; otherwise two complete runs would
    // be compared.
    ASSERT_EQ(einer.Ausnahme, "Kann nicht schreiben");
    for (const int faeden : {2, 8})
      EXPECT_EQ(Laufen(inhalt, Bloecke(faeden, 3, std::size_t{1} << 17), stuecke), einer) << faeden;
  }
  // And a row that fails among them, after the first piece.
  inhalt += "1,0,0,4500\n";
  // Four fields instead of 15, after 25000 good rows: the pieces before the bad row have to be the
  // same as well as the message.
  EXPECT_EQ(Laufen(inhalt, Bloecke(4, 100, std::size_t{1} << 17)), Laufen(inhalt, {}));
}

}  // namespace
}  // namespace salrix::cli
