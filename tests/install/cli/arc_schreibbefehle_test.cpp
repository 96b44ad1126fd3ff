// `deplox arc a/m/u/f/d/c` on archives in a temporary folder of the host: what the new archive
// holds, and that a failure (a full medium, a file that cannot be read, a damaged archive) leaves
// the old one byte for byte.
#include "install/cli/arc_schreibbefehle.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "install/arc/arc_inhalt.h"
#include "install/cli/arc_befehl.h"
#include "platform/dos/ea_fehler.h"
#include "tests/install/arc/inhalte.h"
#include "tests/install/arc/kodierer.h"
#include "tests/install/arc/speicher_dateisystem.h"
#include "tests/install/arc/testlauf.h"
#include "tests/platform/temp_ordner.h"
#include "tests/platform/umgebung.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The DOS layer with a medium that is full after `Platz` bytes for files whose host path holds
// `VollBei`, and a read that fails for those that hold `LesefehlerBei`.
class TStoerDos : public plattform::TDosDateisystem {
 public:
  // No drives are set up, so the tests reach files by host path alone.
  TStoerDos() : TDosDateisystem(plattform::TLaufwerke{}) {}
  // Matched as a substring of the host path. Empty switches the fault off.
  std::string VollBei;
  // One budget for all matching files together. Each write lowers it and nothing refills it, so a
  // test sets it anew before each call that should run out.
  std::size_t Platz = 0;
  std::string LesefehlerBei;

  // The three overrides that hand out a handle note its host path, because Lesen and Schreiben are
  // given the handle alone. The note comes after the base call, so an open that throws leaves no
  // entry.
  plattform::TDosDatei HostOeffnen(const fs::path& host, std::string_view name) override {
    const auto d = TDosDateisystem::HostOeffnen(host, name);
    pfade_[d] = host.string();
    return d;
  }
  plattform::TDosDatei HostAnlegen(const fs::path& host, std::string_view name) override {
    const auto d = TDosDateisystem::HostAnlegen(host, name);
    pfade_[d] = host.string();
    return d;
  }
  // The path noted is the one to be replaced. A fault set on the archive's own path therefore also
  // hits writes to its replacement, before that has taken the archive's place.
  plattform::TDosDatei HostErsetzen(const fs::path& host, std::string_view name,
                                    plattform::TDosDatei vorlage) override {
    const auto d = TDosDateisystem::HostErsetzen(host, name, vorlage);
    pfade_[d] = host.string();
    return d;
  }
  // The faults sit in Lesen and Schreiben and can only act on bytes that pass through them, hence
  // the buffered way for copies.
  plattform::TUebertragen Uebertragen(plattform::TDosDatei quelle, plattform::TDosDatei ziel,
                                      std::size_t anzahl) override {
    return UebertragenMitPuffer(quelle, ziel, anzahl);
  }
  std::size_t Lesen(plattform::TDosDatei d, std::uint8_t* ziel, std::size_t anzahl) override {
    // The test for empty is needed: find("") returns 0 for any path, so without it every read
    // would fail.
    if (!LesefehlerBei.empty() && pfade_[d].find(LesefehlerBei) != std::string::npos)
      throw plattform::EEAFehler(EIO, "Datei kann nicht gelesen werden", pfade_[d]);
    return TDosDateisystem::Lesen(d, ziel, anzahl);
  }
  std::size_t Schreiben(plattform::TDosDatei d, const std::uint8_t* daten, std::size_t anzahl) override {
    if (VollBei.empty() || pfade_[d].find(VollBei) == std::string::npos)
      return TDosDateisystem::Schreiben(d, daten, anzahl);
    // A full medium shows as a short count, not as an exception. With Platz = 1000, a write of
    // 4096 bytes stores 1000 and returns 1000; the next one returns 0 and does not reach the base
    // class.
    const std::size_t n = std::min(anzahl, Platz);
    Platz -= n;
    return n == 0 ? 0 : TDosDateisystem::Schreiben(d, daten, n);
  }

 private:
  // Entries stay when a file is closed. If a handle value is given out again, the assignment
  // replaces the old path, so a fault follows the file that was opened last.
  std::map<plattform::TDosDatei, std::string> pfade_;
};

// The shell's exit status is 0 only if it finds the program. The output is discarded to keep the
// test log readable.
bool ArcVorhanden() { return std::system("command -v arc >/dev/null 2>&1") == 0; }

class ArcSchreibbefehle : public ::testing::Test {
 protected:
  fs::path Schreiben(const std::string& name, const TBytes& daten) {
    fs::path p = ordner / name;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on return. An existing file is truncated, which the tests use to change a file or to put
    // back an archive.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
    return p;
  }
  static TBytes Lesen(const fs::path& p) {
    // This reads the host file directly, not through dos, so injected faults do not touch the
    // checks. A missing file gives empty bytes, which differ from any content the tests expect.
    std::ifstream f(p, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
  }
  // Modification time `sekunden` after a fixed moment.
  static void Zeit(const fs::path& p, int sekunden) {
    // Access and modification time get the same value. The base is even, and DOS times count in
    // steps of two seconds, so offsets of -2 and 2 land exactly on the neighbouring DOS times.
    const timespec t[2] = {{1797755078 + sekunden, 0}, {1797755078 + sekunden, 0}};
    // A failed ASSERT leaves only this helper; the calling test runs on and is reported as failed.
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, 0), 0);
  }
  // Both streams are emptied first, so aus and fehler hold the output of the latest call only.
  // Faults set in dos stay in force from call to call until the test changes them.
  int Aufruf(const std::vector<std::string>& argumente) {
    aus.str("");
    fehler.str("");
    std::istringstream ein;
    return ArcBefehl(argumente, aus, fehler, ein, false, dos);
  }
  // The archive's members as "NAME=content" through the unit, which reports nothing.
  std::vector<std::string> Inhalt(const fs::path& pfad) {
    // Reads the archive into a fresh file system in memory, so the result does not depend on the
    // commands under test or on faults set in dos.
    TLauf lauf;
    lauf.Fs.Dateien[kArchiv] = Lesen(pfad);
    // Must come before the loop, which fetches the contents that this extraction wrote.
    EXPECT_THAT(lauf.Extrahieren(kArchiv, kZiel, true).Meldungen, IsEmpty());
    std::vector<std::string> namen;
    // The list follows the order of the members, so ElementsAre in the tests checks their order as
    // well as their contents.
    for (const TArcMitglied& m : ArcInhalt(kArchiv, lauf.Fs).Mitglieder) {
      const std::string name = NameText(m.Eintrag);
      const TBytes& d = lauf.Datei(name);
      namen.push_back(name + "=" + std::string(d.begin(), d.end()));
    }
    return namen;
  }
  // No temporary file of a replacement is left in the folder.
  std::vector<std::string> Reste() const {
    std::vector<std::string> reste;
    // Looks at this one folder and not into subfolders. The iterator leaves out "." and "..", so a
    // leading dot can only come from a real file.
    for (const auto& e : fs::directory_iterator(ordner))
      if (e.path().filename().string()[0] == '.') reste.push_back(e.path().filename().string());
    return reste;
  }

  // The order of these members matters: ordner is taken from temp and archiv from ordner, and
  // members are initialised as declared. Destruction runs backwards, so dos is gone before temp.
  testhilfe::TTempOrdner temp;
  fs::path ordner = temp.Pfad();
  fs::path archiv = ordner / "test.arc";
  TStoerDos dos;
  std::ostringstream aus, fehler;
};

TEST_F(ArcSchreibbefehle, HinzufuegenLegtAnUndErsetzt) {
  const fs::path b = Schreiben("b.txt", Bytes("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"));
  const fs::path a = Schreiben("a.txt", Bytes("erst"));
  // The files are named b before a, but members and messages come out sorted by name. The four
  // bytes of a.txt stay stored, while the long run of one letter packs down to 8%.
  EXPECT_EQ(Aufruf({"a", archiv.string(), b.string(), a.string()}), kAusgangOk) << fehler.str();
  EXPECT_EQ(aus.str(), "Hinzugefügt: A.TXT (gespeichert, 100%)\nHinzugefügt: B.TXT (gepackt, 8%)\n");
  EXPECT_THAT(Inhalt(archiv), ElementsAre("A.TXT=erst", "B.TXT=bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"));

  Schreiben("a.txt", Bytes("dann"));
  const fs::path c = Schreiben("c.txt", Bytes("neu"));
  // A.TXT is replaced in its place and C.TXT goes in behind B.TXT. B.TXT was not named, so it is
  // kept and gets no message.
  EXPECT_EQ(Aufruf({"a", archiv.string(), c.string(), a.string()}), kAusgangOk) << fehler.str();
  EXPECT_EQ(aus.str(), "Ersetzt:     A.TXT (gespeichert, 100%)\nHinzugefügt: C.TXT (gespeichert, 100%)\n");
  EXPECT_THAT(Inhalt(archiv), ElementsAre("A.TXT=dann", "B.TXT=bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "C.TXT=neu"));
  EXPECT_THAT(Reste(), IsEmpty());
}

TEST_F(ArcSchreibbefehle, AktualisierenUndAuffrischenNachDerDateizeit) {
  struct Fall {
    const char* Befehl;
    std::vector<std::string> Ergebnis;
    const char* Ausgabe;
  };
  // Both commands replace a member when its file is newer. They differ for a file without a
  // member: u adds NEU.TXT, f passes over it.
  const Fall faelle[] = {
      {"u",
       {"ALT.TXT=alt", "NEU.TXT=neu", "NEUER.TXT=neuer jetzt"},
       "Hinzugefügt: NEU.TXT (gespeichert, 100%)\nErsetzt:     NEUER.TXT (gespeichert, 100%)\n"},
      {"f", {"ALT.TXT=alt", "NEUER.TXT=neuer jetzt"}, "Ersetzt:     NEUER.TXT (gespeichert, 100%)\n"},
  };
  for (const Fall& f : faelle) {
    // Each case needs a new archive. Otherwise the NEU.TXT that u added would still be there when
    // f runs.
    fs::remove(archiv);
    const fs::path alt = Schreiben("alt.txt", Bytes("alt"));
    const fs::path neuer = Schreiben("neuer.txt", Bytes("neuer"));
    // Times are set after writing, since writing a file gives it the current time.
    Zeit(alt, 0);
    Zeit(neuer, 0);
    ASSERT_EQ(Aufruf({"a", archiv.string(), alt.string(), neuer.string()}), kAusgangOk);
    // Two seconds older, the next DOS time later, and a file that is new.
    Schreiben("alt.txt", Bytes("alt jetzt"));
    Schreiben("neuer.txt", Bytes("neuer jetzt"));
    const fs::path neu = Schreiben("neu.txt", Bytes("neu"));
    // alt.txt has new content but an older time, and the archive must keep "alt": the time
    // decides, not the content.
    Zeit(alt, -2);
    Zeit(neuer, 2);
    EXPECT_EQ(Aufruf({f.Befehl, archiv.string(), alt.string(), neuer.string(), neu.string()}), kAusgangOk)
        << fehler.str();
    EXPECT_EQ(aus.str(), f.Ausgabe) << f.Befehl;
    EXPECT_EQ(Inhalt(archiv), f.Ergebnis) << f.Befehl;
  }
  // Nothing newer: the archive is not written again.
  const auto vorher = fs::last_write_time(archiv);
  // alt.txt is still two seconds older than its member from the last round, so f has nothing to do
  // and succeeds all the same.
  EXPECT_EQ(Aufruf({"f", archiv.string(), (ordner / "alt.txt").string()}), kAusgangOk);
  EXPECT_THAT(aus.str(), HasSubstr("Nichts zu ändern"));
  EXPECT_EQ(fs::last_write_time(archiv), vorher);
}

TEST_F(ArcSchreibbefehle, VerschiebenLoeschtErstNachDemArchiv) {
  const fs::path a = Schreiben("a.txt", Text(30000));
  const fs::path b = Schreiben("b.txt", Bytes("b"));
  EXPECT_EQ(Aufruf({"m", archiv.string(), a.string(), b.string()}), kAusgangOk) << fehler.str();
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  EXPECT_EQ(Inhalt(archiv).size(), 2u);

  // A full medium: the archive stays as it was, and so do the files.
  const TBytes vorher = Lesen(archiv);
  const fs::path c = Schreiben("c.txt", Text(50000));
  // Set only after the first m, which needs to succeed. The 1000 bytes are fewer than the new
  // archive takes, so writing breaks off partway.
  dos.VollBei = archiv.string();
  dos.Platz = 1000;
  EXPECT_EQ(Aufruf({"m", archiv.string(), c.string()}), kAusgangFehler);
  EXPECT_EQ(fehler.str(), "deplox: Datei kann nicht geschrieben werden: " + archiv.string() +
                              " (Kein Speicherplatz mehr auf dem Datenträger)\n");
  EXPECT_EQ(Lesen(archiv), vorher);
  // The source may be deleted only once the new archive is in place; otherwise its content would
  // be lost here.
  EXPECT_TRUE(fs::exists(c));
  EXPECT_THAT(Reste(), IsEmpty());
}

TEST_F(ArcSchreibbefehle, FehlschlagLaesstDasAlteArchivByteFuerByte) {
  const fs::path a = Schreiben("a.txt", Text(20000));
  ASSERT_EQ(Aufruf({"a", archiv.string(), a.string()}), kAusgangOk);
  const TBytes vorher = Lesen(archiv);
  const fs::path b = Schreiben("b.txt", BinaerMitNullen(300000));
  const fs::path lang = Schreiben("langer_name.txt", Bytes("x"));
  struct Fall {
    const char* Wozu;
    std::string Voll;
    std::size_t Platz;
    std::string Lesefehler;
    std::vector<std::string> Argumente;
    std::string Meldung;
  };
  const std::string a2 = archiv.string();
  // Each case starts from the same archive with A.TXT. Where a good b.txt stands beside a bad
  // name, the whole call must fail without adding b.txt. "test.BAK" does not occur in the
  // archive's path, so that case fills up the backup alone.
  const Fall faelle[] = {
      {"volles Medium", a2, 5000, "", {"a", a2, b.string()}, "Kein Speicherplatz mehr auf dem Datenträger"},
      {"volles Medium bei der Sicherung",
       (ordner / "test.BAK").string(),
       100,
       "",
       {"a", a2, b.string(), "--sicherung"},
       "test.BAK (Kein Speicherplatz"},
      {"unlesbare Datei",
       "",
       0,
       "b.txt",
       {"a", a2, b.string()},
       "Datei kann nicht gelesen werden: " + b.string() + " (Ein-/Ausgabefehler des Datenträgers)"},
      {"unlesbares Archiv", "", 0, "test.arc", {"a", a2, b.string()}, "Datei kann nicht gelesen werden: " + a2},
      {"fehlende Datei",
       "",
       0,
       "",
       {"a", a2, (ordner / "fehlt.txt").string()},
       "fehlt.txt (Datei oder Ordner nicht gefunden)"},
      {"Ordner statt Datei", "", 0, "", {"a", a2, ordner.string()}, "(Ist ein Ordner)"},
      {"Name zu lang", "", 0, "", {"a", a2, b.string(), lang.string()}, "Name passt nicht ins Archiv"},
      {"das Archiv selbst", "", 0, "", {"a", a2, a2}, "Das Archiv kann sich nicht selbst aufnehmen"},
  };
  for (const Fall& f : faelle) {
    // All three are set in every round, so no fault carries over from the case before. Platz has
    // no effect while VollBei is empty.
    dos.VollBei = f.Voll;
    dos.Platz = f.Platz;
    dos.LesefehlerBei = f.Lesefehler;
    EXPECT_EQ(Aufruf(f.Argumente), kAusgangFehler) << f.Wozu;
    EXPECT_THAT(fehler.str(), HasSubstr(f.Meldung)) << f.Wozu;
    EXPECT_EQ(Lesen(archiv), vorher) << f.Wozu;
    EXPECT_THAT(Reste(), IsEmpty()) << f.Wozu;
  }
  // One case asks for a backup and runs out of room after 100 bytes; the partial copy must be gone
  // too.
  EXPECT_FALSE(fs::exists(ordner / "test.BAK"));
}

TEST_F(ArcSchreibbefehle, BeschaedigtesArchivBleibtUnveraendert) {
  const fs::path a = Schreiben("a.txt", Bytes("aaaa"));
  const TBytes gut = Archiv({Kodiert(2, "A.TXT", Bytes("alt")), Kodiert(8, "T.TXT", Text(3000))});
  TBytes kaputt = gut;
  // The first member takes a header of 29 bytes and the 3 bytes of "alt", so the second header
  // starts at offset 29 + 3 = 32.
  kaputt[32] = 0x55;                                   // no marker where the second header begins
  TBytes abgeschnitten(gut.begin(), gut.end() - 100);  // the last member ends past the file
  for (const TBytes& archivbytes : {kaputt, abgeschnitten}) {
    // A.TXT itself is intact in both archives, yet even deleting it is refused: a command that
    // writes needs the whole archive to be readable.
    for (const std::vector<std::string>& argumente : std::vector<std::vector<std::string>>{
             {"a", archiv.string(), a.string()}, {"d", archiv.string(), "A.TXT"}, {"c", archiv.string()}}) {
      Schreiben("test.arc", archivbytes);
      EXPECT_EQ(Aufruf(argumente), kAusgangFehler) << argumente[0];
      EXPECT_THAT(fehler.str(), HasSubstr("Das Archiv ist beschädigt und bleibt unverändert")) << argumente[0];
      EXPECT_EQ(Lesen(archiv), archivbytes) << argumente[0];
    }
  }
  // A member whose CRC is wrong cannot be converted, and the archive stays too.
  TBytes falsch = gut;
  // Ten bytes from the end lies before the two-byte end mark, in the data of T.TXT. The headers
  // still read correctly, so the damage shows only when c decodes the member.
  falsch[gut.size() - 10] ^= 0xFF;
  Schreiben("test.arc", falsch);
  EXPECT_EQ(Aufruf({"c", archiv.string()}), kAusgangFehler);
  EXPECT_THAT(fehler.str(), HasSubstr("CRC-Fehler"));
  EXPECT_EQ(Lesen(archiv), falsch);
}

TEST_F(ArcSchreibbefehle, LoeschenUmwandelnUndSicherung) {
  Schreiben("test.arc", Archiv({Kodiert(2, "a.txt", Text(5000)), Kodiert(2, "B.DAT", Bytes("bbb")),
                                Kodiert(8, "C.TXT", Text(9000))}));
  const TBytes alt = Lesen(archiv);
  // Patterns ignore case, so b*.* finds B.DAT. X.Y finds nothing, which makes the exit code an
  // error, but the deletion that did match is still carried out.
  EXPECT_EQ(Aufruf({"d", archiv.string(), "b*.*", "X.Y", "--sicherung"}), kAusgangFehler);
  EXPECT_EQ(aus.str(), "Gelöscht:    B.DAT\n");
  EXPECT_EQ(fehler.str(), "deplox: Kein Mitglied passt zu X.Y\n");
  // The backup holds the archive as it was before the deletion, byte for byte.
  EXPECT_EQ(Lesen(ordner / "test.BAK"), alt);
  EXPECT_EQ(Inhalt(archiv).size(), 2u);

  // The stored text becomes crunched, the crunched one squashed; names, dates and contents stay.
  EXPECT_EQ(Aufruf({"c", archiv.string(), "--squash"}), kAusgangOk) << fehler.str();
  EXPECT_EQ(aus.str(),
            "Umgewandelt: a.txt (gespeichert → gesquasht, 23%)\nUmgewandelt: C.TXT (gecruncht → gesquasht, 19%)\n");
  TLauf lauf;
  lauf.Fs.Dateien[kArchiv] = Lesen(archiv);
  const std::vector<TArcMitglied> m = ArcInhalt(kArchiv, lauf.Fs).Mitglieder;
  ASSERT_EQ(m.size(), 2u);
  // Method 9 is the squashed form that the messages above report.
  EXPECT_EQ(m[0].Methode, 9);
  EXPECT_EQ(m[1].Methode, 9);
  lauf.Extrahieren(lauf.Fs.Dateien[kArchiv]);
  EXPECT_EQ(lauf.Datei("a.txt"), Text(5000));
  EXPECT_EQ(lauf.Datei("C.TXT"), Text(9000));

  // A.TXT finds the member a.txt, which keeps its own spelling. C.TXT was not named and is left as
  // it is.
  EXPECT_EQ(Aufruf({"c", archiv.string(), "A.TXT", "--speichern"}), kAusgangOk) << fehler.str();
  EXPECT_EQ(aus.str(), "Umgewandelt: a.txt (gesquasht → gespeichert, 100%)\n");
}

// c works on each member by its own stored bytes: two members whose names one host file would
// take (a case apart, or characters outside cp1252) stay two.
TEST_F(ArcSchreibbefehle, UmwandelnBehaeltMitgliederDieAufDemHostEinNameWaeren) {
  const fs::path quelle = ordner / "quelle";
  fs::create_directories(quelle);
  const fs::path links = Schreiben("quelle/╔═.txt", Bytes("links links links links links links"));
  const fs::path rechts = Schreiben("quelle/╗╝.txt", Bytes("rechts"));
  ASSERT_EQ(Aufruf({"a", archiv.string(), links.string(), rechts.string()}), kAusgangOk) << fehler.str();
  EXPECT_EQ(Aufruf({"c", archiv.string(), "--squash"}), kAusgangOk) << fehler.str();
  // Members sort by their stored bytes: 0xBB comes before 0xC9, so "rechts" stands first although
  // it was given second. The different contents would show a mix-up of the two.
  EXPECT_THAT(Inhalt(archiv), ElementsAre("\xBB\xBC.TXT=rechts", "\xC9\xCD.TXT=links links links links links links"));

  // Debian's arc keeps the case of the host names: "a.txt" and "A.TXT" are two members.
  if (!ArcVorhanden()) GTEST_SKIP() << "Debians arc ist nicht installiert";
  // From here on the arc program is needed; the checks above have run in any case.
  const fs::path zwei = ordner / "zwei";
  fs::create_directories(zwei);
  // The two names are separate files only on a host file system that tells case apart.
  Schreiben("zwei/a.txt", Bytes("klein"));
  Schreiben("zwei/A.TXT", Bytes("GROSS, und l\xE4nger"));
  // With input from /dev/null, arc cannot stop to wait for an answer.
  ASSERT_EQ(std::system(("cd '" + zwei.string() + "' && arc a t.arc a.txt A.TXT </dev/null >/dev/null 2>&1").c_str()),
            0);
  EXPECT_EQ(Aufruf({"c", (zwei / "t.arc").string()}), kAusgangOk) << fehler.str();
  EXPECT_THAT(Inhalt(zwei / "t.arc"), ElementsAre("A.TXT=GROSS, und l\xE4nger", "a.txt=klein"));
  const fs::path arcX = ordner / "arc_x";
  fs::create_directories(arcX);
  // The exit status is not looked at. If arc extracts nothing, Lesen returns empty bytes and the
  // comparisons below fail.
  std::system(("cd '" + arcX.string() + "' && arc x ../zwei/t.arc </dev/null >/dev/null 2>&1").c_str());
  EXPECT_EQ(Lesen(arcX / "a.txt"), Bytes("klein"));
  EXPECT_EQ(Lesen(arcX / "A.TXT"), Bytes("GROSS, und l\xE4nger"));
}

// c decodes into the temporary folder; when that is missing or full, the message names it, and
// the archive stays as it was.
TEST_F(ArcSchreibbefehle, UmwandelnOhneTemporaerenPlatz) {
  Schreiben("test.arc", Archiv({Kodiert(2, "A.TXT", Text(20000))}));
  const TBytes vorher = Lesen(archiv);
  const fs::path tmp = ordner / "tmp";
  fs::create_directories(tmp);
  struct Fall {
    const char* Wozu;
    fs::path Ordner;
    std::string Voll;
    std::string Meldung;
  };
  // The first case fails when the temporary file is created, the second while it is written.
  // "deplox-arc-" is part of the temporary file's name, so writes to the archive are not affected.
  const Fall faelle[] = {
      {"fehlender Ordner", ordner / "fehlt", "",
       "deplox: Temporäre Datei für A.TXT kann nicht angelegt werden in " + (ordner / "fehlt").string() +
           " (Datei oder Ordner nicht gefunden)\n"},
      {"voller Ordner", tmp, "deplox-arc-",
       "deplox: Temporäre Datei für A.TXT kann nicht geschrieben werden in " + tmp.string() +
           " (Kein Speicherplatz mehr auf dem Datenträger)\n"},
  };
  for (const Fall& f : faelle) {
    // The object needs a name: an unnamed one would be destroyed at the end of this statement,
    // before Aufruf reads the variable.
    testhilfe::TUmgebung umgebung("TMPDIR", f.Ordner.string());
    dos.VollBei = f.Voll;
    // A.TXT decodes to 20000 bytes, so the temporary file is full after a twentieth of it.
    dos.Platz = 1000;
    EXPECT_EQ(Aufruf({"c", archiv.string(), "--squash"}), kAusgangFehler) << f.Wozu;
    EXPECT_EQ(fehler.str(), f.Meldung) << f.Wozu;
    EXPECT_EQ(Lesen(archiv), vorher) << f.Wozu;
    EXPECT_THAT(Reste(), IsEmpty()) << f.Wozu;
  }
  // Reste does not look into this subfolder, so it is checked here that the broken-off temporary
  // file was removed.
  EXPECT_TRUE(fs::is_empty(tmp));
}

// The backup of "X.BAK" would be the archive itself, and the new archive would take its place.
TEST_F(ArcSchreibbefehle, SicherungEinesBakArchivsWirdAbgelehnt) {
  const fs::path bak = ordner / "ALT.BAK";
  Schreiben("ALT.BAK", Archiv({Kodiert(2, "A.TXT", Bytes("a"))}));
  const TBytes vorher = Lesen(bak);
  const fs::path b = Schreiben("b.txt", Bytes("b"));
  // The backup name is the archive's name with the extension BAK, so ALT.BAK would lead back to
  // ALT.BAK.
  EXPECT_EQ(Aufruf({"a", bak.string(), b.string(), "--sicherung"}), kAusgangFehler);
  EXPECT_EQ(fehler.str(), "deplox: Die Sicherung von " + bak.string() +
                              " hieße wie das Archiv selbst (ALT.BAK); es bleibt unverändert.\n");
  EXPECT_EQ(Lesen(bak), vorher);
  // Under another case it is another file.
  const fs::path klein = ordner / "neu.bak";
  Schreiben("neu.bak", vorher);
  EXPECT_EQ(Aufruf({"a", klein.string(), b.string(), "--sicherung"}), kAusgangOk) << fehler.str();
  // neu.bak leads to neu.BAK, a second file where the host tells case apart, and it receives the
  // old bytes.
  EXPECT_EQ(Lesen(ordner / "neu.BAK"), vorher);
}

TEST_F(ArcSchreibbefehle, MitPasswortGeschriebenUndGelesen) {
  const fs::path a = Schreiben("a.txt", Text(40000));
  const fs::path b = Schreiben("b.bin", Zufall(3000));
  EXPECT_EQ(Aufruf({"a", archiv.string(), a.string(), b.string(), "--passwort", "Geheim"}), kAusgangOk) << fehler.str();
  // Listed without it; decoded only with it.
  EXPECT_EQ(Aufruf({"t", archiv.string()}), kAusgangFehler);
  // Without the password the garbled data decodes to something else, which the stored CRC reveals.
  EXPECT_THAT(aus.str(), HasSubstr("CRC-Fehler"));
  // The case of the password does not count: "Geheim", "geheim" and "GEHEIM" all open the archive.
  // The option takes its value after "=" or as the next argument.
  EXPECT_EQ(Aufruf({"t", archiv.string(), "--passwort=geheim"}), kAusgangOk);
  EXPECT_EQ(aus.str(), "A.TXT: OK\nB.BIN: OK\n");
  EXPECT_EQ(Aufruf({"p", archiv.string(), "*.TXT", "--passwort", "GEHEIM"}), kAusgangOk);
  const TBytes text = Text(40000);
  // p writes the bare content with no heading, so the output can be compared directly. The pattern
  // keeps B.BIN out of it.
  EXPECT_EQ(aus.str(), std::string(text.begin(), text.end()));
  // Converted with it: read and written garbled again.
  EXPECT_EQ(Aufruf({"c", archiv.string(), "--squash", "--passwort", "Geheim"}), kAusgangOk) << fehler.str();
  // The test does not create this folder, so x has to do it.
  const fs::path ziel = ordner / "aus";
  EXPECT_EQ(Aufruf({"x", archiv.string(), ziel.string(), "--passwort", "Geheim"}), kAusgangOk) << fehler.str();
  // These contents went through a and c and then x, all with the password, so a conversion that
  // lost the garbling or applied it wrongly would show here.
  EXPECT_EQ(Lesen(ziel / "A.TXT"), Text(40000));
  EXPECT_EQ(Lesen(ziel / "B.BIN"), Zufall(3000));
}

}  // namespace
}  // namespace deplox::test
