/*
 * Tests the layer that lets DOS paths work on host folders. TLaufwerke maps drive letters to one
 * or more folders, and TDosDateisystem resolves paths through it, finding existing names without
 * regard to case, and offers folders, searches, files, replacement and free space on top. DOS
 * paths are in cp1252 while host names are in UTF-8, so "Müll.txt" appears in both spellings. The
 * fixture builds a small tree in a temporary folder and maps drives to it; two tests at the end
 * use TLaufwerke alone.
 */
#include "platform/dos/dos_dateisystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dos/ea_fehler.h"
#include "tests/platform/temp_ordner.h"

namespace {

namespace fs = std::filesystem;
using plattform::TDosDateisystem;
using plattform::TLaufwerke;

void Schreiben(const fs::path& datei, const std::string& inhalt) { std::ofstream(datei, std::ios::binary) << inhalt; }

std::string Lesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

// The working directory for the length of a test.
class TArbeitsordner {
 public:
  // The old folder is stored before the change, as the member is initialised ahead of the body.
  // The working directory belongs to the whole process, so later tests would start in the wrong
  // place if the destructor did not put it back.
  explicit TArbeitsordner(const fs::path& ordner) : vorher_(fs::current_path()) { fs::current_path(ordner); }
  ~TArbeitsordner() { fs::current_path(vorher_); }

 private:
  fs::path vorher_;
};

class DosDateisystem : public testing::Test {
 protected:
  DosDateisystem() {
    c_ = ordner_.Pfad() / "c";
    fs::create_directories(c_ / "AppKit" / "Daten");
    Schreiben(c_ / "Müll.txt", "alt");
    laufwerke_.Setzen('C', c_);
    // D: lies inside C: and Z: holds the whole host, so one host path can have several DOS forms;
    // the tests of DosForm depend on that overlap.
    laufwerke_.Setzen('D', c_ / "AppKit");
    laufwerke_.Setzen('Z', "/");
  }
  testhilfe::TTempOrdner ordner_;
  fs::path c_;
  TLaufwerke laufwerke_;
};

TEST_F(DosDateisystem, DosPfadeAufHostpfaden) {
  // Has to come before the TDosDateisystem, which takes its current drive from the working
  // directory when it is built; the case "\APPKIT" depends on it.
  const TArbeitsordner hier(c_);
  TDosDateisystem dos(laufwerke_);
  struct Fall {
    const char* dos;
    // No value means that the DOS path has no host path at all, as with an unknown drive or a
    // colon inside a name. A missing file still gets a path.
    std::optional<fs::path> host;
  } const faelle[] = {
      {"C:\\APPKIT\\DATEN\\NEU.TXT", c_ / "AppKit" / "Daten" / "NEU.TXT"},
      {"c:\\appkit", c_ / "AppKit"},
      {"C:\\M\xFCll.TXT", c_ / "Müll.txt"},
      {"C:\\M\xDCLL.TXT", c_ / "Müll.txt"},  // "Ü" folds to "ü" as in cp1252
      {"C:\\NEU\\ORDNER", c_ / "NEU" / "ORDNER"},
      {"D:\\Daten", c_ / "AppKit" / "Daten"},
      {"Z:\\", "/"},
      {"Z:\\ETC", "/etc"},
      {"\\APPKIT", c_ / "AppKit"},  // the current drive is C:, the one holding the working directory
      {"Q:\\X", std::nullopt},
      {"C:\\A:B", std::nullopt},
  };
  // Parts that exist take the host's spelling, the missing rest stays as written:
  // "C:\APPKIT\DATEN\NEU.TXT" ends in "AppKit/Daten/NEU.TXT".
  for (const Fall& f : faelle) EXPECT_EQ(dos.HostPfad(f.dos), f.host) << f.dos;
}

// "Z:" + the host path with backslashes.
std::string AufZ(const fs::path& host) {
  // An absolute host path brings its own leading slash, so "/tmp/y" becomes "Z:\tmp\y".
  std::string text = "Z:" + host.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

TEST_F(DosDateisystem, HostpfadeInDosFormAufDemNaechstenLaufwerk) {
  TDosDateisystem dos(laufwerke_);
  EXPECT_EQ(dos.DosForm(c_), "C:\\");
  EXPECT_EQ(dos.DosForm(c_ / "Müll.txt"), "C:\\M\xFCll.txt");
  EXPECT_EQ(dos.DosForm(c_ / "AppKit" / "Daten"), "D:\\Daten") << "D: holds it more closely than C:";
  // The folder "x" does not exist, so ".." is worked out from the text alone. The result lies
  // outside C: and D:, which leaves Z:.
  EXPECT_EQ(dos.DosForm(ordner_.Pfad() / "x" / ".." / "y"), AufZ(ordner_.Pfad() / "y"));
  EXPECT_EQ(dos.DosForm(c_ / "日本"), "") << "no cp1252 form";
  EXPECT_EQ(dos.DosForm(c_ / "Q\\..\\X"), "") << "no DOS name";
  TLaufwerke ohneZ;
  ohneZ.Setzen('C', c_);
  // Without Z: no drive holds /etc, and the answer is an empty text, not an error.
  EXPECT_EQ(TDosDateisystem(ohneZ).DosForm("/etc"), "");
}

TEST_F(DosDateisystem, AktuellerOrdnerAbDemArbeitsordnerDesHosts) {
  std::optional<TDosDateisystem> dos;
  {
    // Holds only while dos is built. The working directory is restored before the checks, which
    // shows that the current folder is taken once and then kept by the object.
    const TArbeitsordner hier(c_ / "AppKit" / "Daten");
    dos.emplace(laufwerke_);
  }
  EXPECT_EQ(dos->AktuellerOrdner(), "D:\\Daten");
  EXPECT_TRUE(dos->OrdnerWechseln("c:\\appkit"));
  EXPECT_EQ(dos->AktuellerOrdner(), "C:\\AppKit") << "names as the host spells them";
  // A relative name is looked up from the current folder, and again without regard to case.
  EXPECT_TRUE(dos->OrdnerWechseln("DATEN"));
  EXPECT_EQ(dos->AktuellerOrdner(), "C:\\AppKit\\Daten");
  EXPECT_FALSE(dos->OrdnerWechseln("C:\\GIBTESNICHT"));
  EXPECT_FALSE(dos->OrdnerWechseln("C:\\M\xFCll.txt")) << "a file is no folder";
  EXPECT_FALSE(dos->OrdnerWechseln("Q:\\"));
  // The three refused changes above have left the current folder as it was.
  EXPECT_EQ(dos->AktuellerOrdner(), "C:\\AppKit\\Daten");
  // A single backslash is the root of the current drive, here C:.
  EXPECT_TRUE(dos->OrdnerWechseln("\\"));
  EXPECT_EQ(dos->AktuellerOrdner(), "C:\\");
  EXPECT_TRUE(dos->DateiVorhanden("m\xFCll.TXT"));
  EXPECT_FALSE(dos->DateiVorhanden("APPKIT")) << "a folder is no file";
}

TEST_F(DosDateisystem, OrdnerAnlegenWieGeschriebenUndMitFehlerDesSystems) {
  TDosDateisystem dos(laufwerke_);
  dos.OrdnerAnlegen("C:\\appkit\\Neu");
  EXPECT_TRUE(fs::is_directory(c_ / "AppKit" / "Neu"));
  try {
    // Only the last folder of a path is made; the missing parent gives the system's ENOENT, which
    // the exception carries on as its code.
    dos.OrdnerAnlegen("C:\\FEHLT\\UNTEN");
    FAIL() << "no error";
  } catch (const plattform::EEAFehler& f) {
    EXPECT_EQ(f.Fehlercode(), ENOENT);
    // rfind with position 0 tests the beginning only, as the text in brackets is the system's own
    // reason.
    EXPECT_EQ(std::string(f.what()).rfind("Verzeichnis kann nicht angelegt werden: C:\\FEHLT\\UNTEN (", 0), 0u)
        << f.what();
  }
  EXPECT_THROW(dos.OrdnerAnlegen("C:\\APPKIT"), plattform::EEAFehler) << "it exists";
  EXPECT_THROW(dos.OrdnerAnlegen("Q:\\X"), plattform::EEAFehler);
}

TEST_F(DosDateisystem, SucheNachAttributenInDerReihenfolgeDesHosts) {
  const fs::path o = c_ / "Suche";
  fs::create_directories(o / "Unter");
  // Names with a separator of DOS paths have no DOS name, like those cp1252 cannot hold.
  for (const char* name : {"b.txt", "A.TXT", ".versteckt", "日本.txt", "nur-lesen.txt", "Q\\..\\..\\X.TXT", "A:B.TXT"})
    Schreiben(o / name, "x");
  // No write permission for anyone is what the search reports as kDosSchreibgeschuetzt.
  fs::permissions(o / "nur-lesen.txt", fs::perms::owner_read | fs::perms::group_read);
  ASSERT_EQ(::mkfifo((o / "pipe").c_str(), 0600), 0);
  // The target does not exist, and none of the searches below may list this link, not even the one
  // for kDosAlle.
  fs::create_symlink(o / "fehlt", o / "kaputt");

  // The host's own order, which the search keeps.
  std::vector<std::string> reihenfolge;
  // The order of a directory listing is not fixed by name or age, so the expected lists are
  // arranged after the order found here.
  for (const auto& e : fs::directory_iterator(o)) reihenfolge.push_back(e.path().filename().string());
  const auto inHostreihenfolge = [&](std::vector<std::string> namen) {
    // Compares positions in the host's listing: a name found earlier there comes first. Each
    // expected name has to be in that listing.
    std::sort(namen.begin(), namen.end(), [&](const std::string& a, const std::string& b) {
      return std::find(reihenfolge.begin(), reihenfolge.end(), a) <
             std::find(reihenfolge.begin(), reihenfolge.end(), b);
    });
    return namen;
  };
  const auto namen = [](const std::vector<plattform::TDosEintrag>& eintraege) {
    std::vector<std::string> n;
    for (const auto& e : eintraege) n.push_back(e.Name);
    return n;
  };

  TDosDateisystem dos(laufwerke_);
  // Plain files only: the folder, the hidden file, the pipe and the names without a DOS form stay
  // out. A read-only file is listed, with its extra attribute.
  const auto dateien = dos.Suchen("C:\\SUCHE\\*.*", plattform::kDosArchiv);
  EXPECT_EQ(namen(dateien), inHostreihenfolge({"b.txt", "A.TXT", "nur-lesen.txt"}));
  for (const auto& e : dateien)
    EXPECT_EQ(e.Attribute, e.Name == "nur-lesen.txt" ? plattform::kDosArchiv | plattform::kDosSchreibgeschuetzt
                                                     : plattform::kDosArchiv);
  // Asking for kDosOrdner adds the folders to the files and does not replace them.
  EXPECT_EQ(namen(dos.Suchen("C:\\SUCHE\\*.*", plattform::kDosArchiv | plattform::kDosOrdner)),
            inHostreihenfolge({"b.txt", "A.TXT", "nur-lesen.txt", "Unter"}));
  // With kDosAlle the dot file and the pipe come in as well, but still no name that has no DOS
  // form.
  EXPECT_EQ(namen(dos.Suchen("C:\\SUCHE\\*.*", plattform::kDosAlle)),
            inHostreihenfolge({"b.txt", "A.TXT", "nur-lesen.txt", "Unter", ".versteckt", "pipe"}));
  // A pattern without wildcards finds a single file without regard to case and returns the name as
  // the host spells it.
  EXPECT_EQ(namen(dos.Suchen("c:\\suche\\a.txt", plattform::kDosArchiv)), std::vector<std::string>{"A.TXT"});
  // The third argument ends the search after that many entries, here two of three.
  EXPECT_EQ(dos.Suchen("C:\\SUCHE\\*.*", plattform::kDosArchiv, 2).size(), 2u);
  EXPECT_TRUE(dos.Suchen("C:\\FEHLT\\*.*", plattform::kDosAlle).empty());
  EXPECT_TRUE(dos.Suchen("Q:\\*.*", plattform::kDosAlle).empty());
}

TEST_F(DosDateisystem, DateienLesenSchreibenUndLoeschen) {
  TDosDateisystem dos(laufwerke_);
  // A new file gets the name exactly as written here; the calls below reach it in other spellings.
  const auto aus = dos.Anlegen("C:\\APPKIT\\Neu.txt");
  const std::string text = "Hallo";
  EXPECT_EQ(dos.Schreiben(aus, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), text.size());
  dos.Schliessen(aus);
  EXPECT_EQ(Lesen(c_ / "AppKit" / "Neu.txt"), "Hallo");

  const auto ein = dos.Oeffnen("c:\\appkit\\NEU.TXT");
  std::uint8_t puffer[16];
  dos.Positionieren(ein, 1);
  // From position 1 the five bytes of "Hallo" leave four; the larger buffer is not an error.
  EXPECT_EQ(dos.Lesen(ein, puffer, sizeof puffer), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(puffer), 4), "allo");
  // A position behind the end is allowed, and reading there gives 0 bytes, like any read at the
  // end.
  dos.Positionieren(ein, 1000);
  EXPECT_EQ(dos.Lesen(ein, puffer, sizeof puffer), 0u);
  dos.Schliessen(ein);

  dos.Loeschen("C:\\APPKIT\\NEU.TXT");
  EXPECT_FALSE(fs::exists(c_ / "AppKit" / "Neu.txt"));
  EXPECT_THROW(dos.Loeschen("C:\\APPKIT\\NEU.TXT"), plattform::EEAFehler);
  EXPECT_THROW(dos.Oeffnen("C:\\APPKIT\\NEU.TXT"), plattform::EEAFehler);
  EXPECT_THROW(dos.Oeffnen("C:\\APPKIT"), plattform::EEAFehler) << "a folder is not read";
  EXPECT_THROW(dos.Anlegen("C:\\FEHLT\\X.TXT"), plattform::EEAFehler);
}

// Replacing never writes through a link, a named pipe never stops the program, and a file that is
// being read under the name being created stays whole for its reader.
TEST_F(DosDateisystem, SicherBeimErsetzenUndLesen) {
  TDosDateisystem dos(laufwerke_);
  Schreiben(c_ / "geschuetzt", "bleibt");
  fs::create_symlink(c_ / "geschuetzt", c_ / "LINK.TXT");
  // Creating under the name of a link must put a new file in the link's place. Written through the
  // link, the empty file would have wiped the target.
  dos.Schliessen(dos.Anlegen("C:\\LINK.TXT"));
  EXPECT_EQ(Lesen(c_ / "geschuetzt"), "bleibt");
  EXPECT_FALSE(fs::is_symlink(c_ / "LINK.TXT"));

  ASSERT_EQ(::mkfifo((c_ / "pipe").c_str(), 0600), 0);
  // A plain open of a pipe for reading waits until someone writes to it; the call must fail at
  // once instead.
  EXPECT_THROW(dos.Oeffnen("C:\\PIPE"), plattform::EEAFehler);

  // The reader opens the file before it is created anew. It must go on reading the old content,
  // while the name leads to the new one after closing.
  const auto ein = dos.Oeffnen("C:\\M\xDCLL.TXT");
  const auto aus = dos.Anlegen("C:\\M\xDCLL.TXT");
  const std::string neu = "neuer Inhalt";
  dos.Schreiben(aus, reinterpret_cast<const std::uint8_t*>(neu.data()), neu.size());
  dos.Schliessen(aus);
  std::uint8_t puffer[16];
  // Lesen fills the buffer and gives the length before the string is built from both, since
  // arguments are evaluated before the constructor runs.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(puffer), dos.Lesen(ein, puffer, sizeof puffer)), "alt");
  dos.Schliessen(ein);
  EXPECT_EQ(Lesen(c_ / "Müll.txt"), "neuer Inhalt") << "the existing name, not a second file";
}

// The old file stays whole until the new one is complete; a new file takes the source's rights.
TEST_F(DosDateisystem, ErsetzenErstAmEnde) {
  TDosDateisystem dos(laufwerke_);
  Schreiben(c_ / "prog", "#!/bin/sh\n");
  fs::permissions(c_ / "prog", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(c_ / "Müll.txt", fs::perms::owner_read | fs::perms::owner_write);
  const auto quelle = dos.Oeffnen("C:\\PROG");
  const std::string neu = "neu";

  // The source is passed for the rights of a new file. This target exists, so its own owner-only
  // rights must stay, although the source has more.
  const auto ersatz = dos.Ersetzen("C:\\M\xFCLL.TXT", quelle);
  EXPECT_EQ(dos.Schreiben(ersatz, reinterpret_cast<const std::uint8_t*>(neu.data()), neu.size()), neu.size());
  EXPECT_EQ(Lesen(c_ / "Müll.txt"), "alt") << "not before it is complete";
  EXPECT_TRUE(dos.ErsetzenAbschliessen(ersatz));
  EXPECT_EQ(Lesen(c_ / "Müll.txt"), "neu");
  EXPECT_EQ(fs::status(c_ / "Müll.txt").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
      << "a replaced file keeps its rights";

  const auto programm = dos.Ersetzen("C:\\APPKIT\\PROG", quelle);
  dos.Schreiben(programm, reinterpret_cast<const std::uint8_t*>(neu.data()), neu.size());
  EXPECT_TRUE(dos.ErsetzenAbschliessen(programm));
  // The mask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t maske = ::umask(0);
  ::umask(maske);
  // The source has 0750, which the mask then cuts down: 0750 stays with a mask of 022, 0700 is
  // left with 077.
  EXPECT_EQ(static_cast<mode_t>(fs::status(c_ / "AppKit" / "PROG").permissions() & fs::perms::all), 0750 & ~maske)
      << "a new file as cp makes it";

  const auto verworfen = dos.Ersetzen("C:\\M\xFCLL.TXT");
  dos.Schreiben(verworfen, reinterpret_cast<const std::uint8_t*>("x"), 1);
  // Closing without ErsetzenAbschliessen throws the written byte away and leaves the target with
  // its content.
  dos.Schliessen(verworfen);
  EXPECT_EQ(Lesen(c_ / "Müll.txt"), "neu");
  dos.Schliessen(quelle);
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(c_)) namen.push_back(e.path().filename().string());
  // The test makes no name with a leading dot in this folder, so one found here would be left over
  // from a replacement.
  EXPECT_EQ(std::count_if(namen.begin(), namen.end(), [](const std::string& n) { return n.front() == '.'; }), 0)
      << "no temporary file is left";
  EXPECT_THROW(dos.Ersetzen("C:\\FEHLT\\X"), plattform::EEAFehler);
  EXPECT_THROW(dos.Ersetzen("Q:\\X"), plattform::EEAFehler);
}

TEST_F(DosDateisystem, UebertragenBlockweiseInDenErsatz) {
  TDosDateisystem dos(laufwerke_);
  std::string gross(300000, '\0');
  // The second term shifts the pattern as it goes on: byte 0 is 0, but byte 256 is 1 (1792 + 1,
  // low byte). Blocks that are lost, doubled or in the wrong order therefore show.
  for (std::size_t i = 0; i < gross.size(); ++i) gross[i] = static_cast<char>(i * 7 + i / 251);
  Schreiben(c_ / "GROSS.BIN", gross);
  const auto quelle = dos.Oeffnen("C:\\GROSS.BIN");
  const auto ziel = dos.Ersetzen("C:\\APPKIT\\GROSS.BIN", quelle);
  std::size_t summe = 0;
  for (;;) {
    // One call moves at most 100000 bytes, so 300000 need at least three calls and one more that
    // reports 0 for the end. The loop adds up what was moved and does not rely on full blocks.
    const plattform::TUebertragen b = dos.Uebertragen(quelle, ziel, 100000);
    EXPECT_EQ(b.Geschrieben, b.Gelesen);
    EXPECT_LE(b.Gelesen, 100000u);
    if (b.Gelesen == 0) break;
    summe += b.Gelesen;
  }
  EXPECT_EQ(summe, gross.size());
  EXPECT_TRUE(dos.ErsetzenAbschliessen(ziel));
  dos.Schliessen(quelle);
  // Compared inside EXPECT_TRUE, so a difference does not print two strings of 300000 bytes.
  EXPECT_TRUE(Lesen(c_ / "AppKit" / "GROSS.BIN") == gross);
}

TEST_F(DosDateisystem, FehlertexteNennenVorgangPfadUndGrund) {
  TDosDateisystem dos(laufwerke_);
  // Returns the message of the expected exception; "kein Fehler" makes a call that did not throw
  // fail in the comparison.
  const auto text = [&](auto aufruf) {
    try {
      aufruf();
    } catch (const plattform::EEAFehler& f) {
      return std::string(f.what());
    }
    return std::string("kein Fehler");
  };
  // "ö" is written in octal because the letters "ff" after it would count as further hex digits.
  EXPECT_EQ(text([&] { dos.Oeffnen("C:\\FEHLT.TXT"); }),
            "Datei kann nicht ge\366ffnet werden: C:\\FEHLT.TXT (Datei oder Ordner nicht gefunden)");
  EXPECT_EQ(text([&] { dos.Anlegen("Q:\\X"); }),
            "Datei kann nicht angelegt werden: Q:\\X (Laufwerk Q: nicht vorhanden)");
  EXPECT_EQ(text([&] { dos.OrdnerAnlegen("C:\\A:B"); }),
            "Verzeichnis kann nicht angelegt werden: C:\\A:B (kein g\xFCltiger Pfad)");
  // Only the beginning is compared, as the reason in brackets is left open here.
  EXPECT_EQ(text([&] { dos.Loeschen("C:\\APPKIT"); }).rfind("Datei kann nicht gel\xF6scht werden: C:\\APPKIT (", 0),
            0u);
}

TEST_F(DosDateisystem, FreierPlatzJeLaufwerk) {
  const TArbeitsordner hier(c_);
  TDosDateisystem dos(laufwerke_);
  const std::int64_t c = dos.FreierPlatz('C');
  EXPECT_GT(c, 0);
  // Other programs write to the same disk between the two readings: alike, not equal.
  EXPECT_LT(std::llabs(dos.FreierPlatz(0) - c), std::int64_t{256} << 20) << "0 is the current drive";
  EXPECT_EQ(dos.FreierPlatz('Q'), -1);
}

// A drive of several folders is a disk changer: the disk that holds a file is put in, and the
// current folder is found on it anew.
TEST_F(DosDateisystem, DisketteMitDateiImWechsler) {
  const fs::path satz = ordner_.Pfad() / "satz";
  for (const char* disk : {"DISK1", "DISK2", "DISK3"}) fs::create_directories(satz / disk / "SETUP");
  Schreiben(satz / "DISK1" / "SETUP" / "EINS.TXT", "1");
  Schreiben(satz / "DISK3" / "SETUP" / "DISK3.ID", "3");
  // The order of the list is the order of the disks, and the first one is in the drive at the
  // start.
  laufwerke_.Setzen('A', {satz / "DISK1", satz / "DISK2", satz / "DISK3"});
  const TArbeitsordner hier(c_);
  TDosDateisystem dos(laufwerke_);
  // The current folder is kept as a DOS path, so after a change of disk the same "A:\SETUP" leads
  // to another host folder.
  ASSERT_TRUE(dos.OrdnerWechseln("A:\\SETUP"));
  EXPECT_TRUE(dos.Wechsellaufwerk("A:\\"));
  EXPECT_TRUE(dos.Wechsellaufwerk("SETUP")) << "the current drive";
  EXPECT_FALSE(dos.Wechsellaufwerk("C:\\"));

  EXPECT_FALSE(dos.DisketteMitDateiEinlegen("A:\\SETUP\\FEHLT.ID"));
  EXPECT_TRUE(dos.DateiVorhanden("EINS.TXT")) << "none holds it: the first disk stays in";
  EXPECT_TRUE(dos.DisketteMitDateiEinlegen("A:\\SETUP\\DISK3.ID"));
  EXPECT_EQ(dos.HostPfad("A:\\SETUP\\DISK3.ID"), satz / "DISK3" / "SETUP" / "DISK3.ID");
  EXPECT_EQ(dos.AktuellerOrdner(), "A:\\SETUP");
  EXPECT_TRUE(dos.DateiVorhanden("DISK3.ID")) << "the current folder lies on the new disk";
  EXPECT_FALSE(dos.DateiVorhanden("EINS.TXT"));
  // The search goes on from the third disk and wraps round to the first, so a file on an earlier
  // disk is found too.
  EXPECT_TRUE(dos.DisketteMitDateiEinlegen("A:\\SETUP\\EINS.TXT")) << "from the one in it round to the first";
  EXPECT_EQ(dos.HostPfad("A:\\SETUP"), satz / "DISK1" / "SETUP");

  // One folder: the file is there or not, nothing changes.
  EXPECT_TRUE(dos.DisketteMitDateiEinlegen("C:\\M\xFCll.txt"));
  EXPECT_FALSE(dos.DisketteMitDateiEinlegen("C:\\FEHLT"));
}

// The free space where a folder lies, which may be another file system than its drive's root:
// a folder still to be made counts as the nearest one above it that is there.
TEST_F(DosDateisystem, FreierPlatzImOrdner) {
  struct statvfs shm {};
  struct statvfs tmp {};
  // The test needs two different file systems to tell the answers apart; with equal ids a wrong
  // folder would go unnoticed, so it is skipped.
  if (::statvfs("/dev/shm", &shm) != 0 || ::statvfs(c_.c_str(), &tmp) != 0 || shm.f_fsid == tmp.f_fsid)
    GTEST_SKIP() << "no second file system at /dev/shm";
  // The link brings the second file system under C:, where a DOS path can reach it.
  fs::create_symlink("/dev/shm", c_ / "SHM");
  TDosDateisystem dos(laufwerke_);
  const auto nahe = [](std::int64_t a, const struct statvfs& b) {
    // f_bavail counts the blocks open to ordinary users in units of f_frsize. The readings may
    // differ by less than 64 MiB (64 << 20 bytes), as other programs write meanwhile.
    return std::llabs(a - static_cast<std::int64_t>(b.f_bavail * b.f_frsize)) < (std::int64_t{64} << 20);
  };
  EXPECT_TRUE(nahe(dos.FreierPlatzIn("C:\\SHM"), shm));
  EXPECT_TRUE(nahe(dos.FreierPlatzIn("C:\\SHM\\NEU\\ORDNER"), shm)) << "the nearest folder that is there";
  EXPECT_TRUE(nahe(dos.FreierPlatzIn("C:\\APPKIT"), tmp));
  EXPECT_EQ(dos.FreierPlatzIn("Q:\\X"), -1);
}

TEST(Laufwerke, TextUeberIniUeberVorgaben) {
  testhilfe::TTempOrdner ordner;
  const fs::path ini = ordner.Pfad() / "LAUFWERKE.INI";
  Schreiben(ini, "[Laufwerke]\nC=/aus/ini/c\nD=/aus/ini/d\nE=/aus/ini/ä\nZ=\nXY=/nicht\n");
  TLaufwerke l;
  l.Setzen('C', "/vorgabe/c");
  l.Setzen('Z', "/");
  l.AusIniSetzen(ini);
  // Entries are separated by ";". The empty one and the one without "=" are passed over, as G:
  // behind them still arrives. The text is applied after the INI file and so wins for C:.
  l.AusTextSetzen("C=/aus/text/c;F=relativ;;D=;unsinn;G=/g");
  EXPECT_EQ(l.Ordner('C'), fs::path("/aus/text/c"));
  EXPECT_FALSE(l.Belegt('D')) << "an empty folder removes the drive";
  EXPECT_EQ(l.Ordner('e'), fs::path("/aus/ini/ä")) << "UTF-8, byte for byte";
  // A relative folder is completed with the working directory.
  EXPECT_EQ(l.Ordner('F'), fs::current_path() / "relativ");
  EXPECT_EQ(l.Ordner('G'), fs::path("/g"));
  EXPECT_FALSE(l.Belegt('Z'));
  // A missing INI file is no error and leaves the drives as they were.
  l.AusIniSetzen(ordner.Pfad() / "fehlt.ini");
  EXPECT_EQ(l.Ordner('C'), fs::path("/aus/text/c"));

  // Several folders, separated by "|", in both; empty parts are passed over.
  Schreiben(ini, "[Laufwerke]\nA=/satz/DISK1|/satz/DISK2\n");
  l.AusIniSetzen(ini);
  EXPECT_EQ(l.Ordnerzahl('A'), 2u);
  // Split at "|" the value for B: gives five parts, three of them empty, so two folders remain.
  l.AusTextSetzen("B=|/b/1||/b/2|;C=/c|");
  EXPECT_EQ(l.Ordnerzahl('B'), 2u);
  EXPECT_EQ(l.Ordnerzahl('C'), 1u);
  EXPECT_EQ(l.Ordner('B'), fs::path("/b/1")) << "the first is in the drive";
  EXPECT_EQ(l.Eingelegt('B'), 0u);
  l.Einlegen('B', 1);
  EXPECT_EQ(l.Ordner('B'), fs::path("/b/2"));
  // Two folders have the indices 0 and 1, so 2 is the first one out of range.
  l.Einlegen('B', 2);
  EXPECT_EQ(l.Ordner('B'), fs::path("/b/2")) << "beyond the list: nothing changes";
  // Nothing but separators leaves no folder, which removes the drive just as an empty value does.
  l.AusTextSetzen("B=|");
  EXPECT_FALSE(l.Belegt('B'));
  EXPECT_EQ(l.Ordnerzahl('Q'), 0u);
}

TEST(Laufwerke, OrdnerZumAnlegenEntstehtBeimErstenGebrauch) {
  testhilfe::TTempOrdner ordner;
  TLaufwerke l;
  // The last argument marks the folder as one to be made. Setzen itself makes nothing; the first
  // call of Ordner creates it together with its missing parent.
  l.Setzen('C', ordner.Pfad() / "deplox" / "c", true);
  EXPECT_FALSE(fs::exists(ordner.Pfad() / "deplox"));
  EXPECT_EQ(l.Ordner('C'), ordner.Pfad() / "deplox" / "c");
  EXPECT_TRUE(fs::is_directory(ordner.Pfad() / "deplox" / "c"));
}

}  // namespace
