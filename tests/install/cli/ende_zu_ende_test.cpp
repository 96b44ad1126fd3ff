// The deplox program itself installs a set of two disks, the second swapped in when it asks,
// with archives that Debian's arc made: the installed tree byte for byte, and a second run that
// keeps what the user changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Opened in binary, so \r\n and random bytes come back unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file, so a check for absence needs fs::exists.
std::string Lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Missing parent folders are created first, because ofstream makes none. An existing file is cut
// to the new content.
void Schreiben(const fs::path& p, const std::string& inhalt) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << inhalt;
}

// The C++ standard fixes the sequence of mt19937, so the same seed gives the same bytes in each
// run. Each draw gives one byte, its lowest.
std::string Zufall(std::size_t laenge, unsigned saat) {
  std::mt19937 z(saat);
  std::string t(laenge, '\0');
  for (char& c : t) c = static_cast<char>(z());
  return t;
}

// Whole lines are added until the length is reached, then the surplus is cut, so the last line may
// end in the middle.
std::string Text(std::size_t laenge) {
  std::string t;
  for (int i = 0; t.size() < laenge; ++i) t += "Zeile " + std::to_string(i) + ": Lohnsteuer, Kirchensteuer\r\n";
  return t.substr(0, laenge);
}

bool ArcVorhanden() { return std::system("command -v arc >/dev/null 2>&1") == 0; }

// The files below a folder with their contents, by path relative to it.
std::map<std::string, std::string> Baum(const fs::path& ordner) {
  // Only regular files enter the map: an empty folder leaves no trace in it. Keys look like
  // DATEN/SALRIX.INI, the same form as the keys of original_, so the two can be compared directly.
  std::map<std::string, std::string> baum;
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (e.is_regular_file()) baum[fs::relative(e.path(), ordner).string()] = Lesen(e.path());
  return baum;
}

// deplox in a dialogue: each request for a disk ends with the prompt; `beimWarten` puts the disk
// in, then Enter. The program's environment has no XDG or DEPLOX variables but these.
struct TAblauf {
  testhilfe::TLauf Lauf;
  int Bitten = 0;
};

TAblauf Starten(const std::vector<std::string>& argumente, std::vector<std::string> umgebung,
                const std::function<void()>& beimWarten) {
  // A variable the caller gave no value is passed as a bare name without =, so that settings of
  // the machine running the test do not steer the program.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "DEPLOX_LAUFWERKE", "DEPLOX_WINDOWS_VERSION"}) {
    // rfind from position 0 tests for a prefix. The = belongs to it, so a longer variable name
    // with the same beginning does not count as set.
    const bool gesetzt = std::any_of(umgebung.begin(), umgebung.end(),
                                     [&](const std::string& u) { return u.rfind(std::string(name) + "=", 0) == 0; });
    if (!gesetzt) umgebung.emplace_back(name);
  }
  TAblauf a;
  testhilfe::TLaufArt art;
  art.Umgebung = umgebung;
  // Offset just behind the last prompt answered. The callback searches the error text from here,
  // so a prompt that is still in the text on the next call is not answered twice.
  std::size_t gesehen = 0;
  art.Antworten = [&](const std::string& fehler) {
    static const std::string kBitte = "die Eingabetaste drücken: ";
    std::string antwort;
    // One call may find several prompts, and each gets its own Enter. A prompt that has arrived
    // only in part does not match; gesehen then stays put and the next call finds it whole.
    for (std::size_t p; (p = fehler.find(kBitte, gesehen)) != std::string::npos; gesehen = p + kBitte.size()) {
      ++a.Bitten;
      // The disk must be in the drive before Enter goes out, since the program may look at the
      // drive as soon as it reads the key.
      beimWarten();
      antwort += "\n";
    }
    return antwort;
  };
  a.Lauf = testhilfe::Ausfuehren(DEPLOX_PROGRAMM, argumente, "", art);
  return a;
}

class EndeZuEnde : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body as well, so
    // nothing below runs with the paths still unset.
    if (!ArcVorhanden()) GTEST_SKIP() << "Debians arc ist nicht installiert";
    const fs::path t = ordner_.Pfad();
    laufwerk_ = t / "laufwerk";
    diskette1_ = t / "diskette1";
    diskette2_ = t / "diskette2";
    c_ = t / "c";
    fs::create_directories(c_);

    // The script leads to two target folders: PROGRAMFILES and archives marked PROG go to
    // C:\SALRIX, archives marked DATA to its DATEN folder. VORLAGE.CSV is in no list and is
    // expected in DATEN. SALRIX.HLP is listed here but lies on disk 2, which forces the change of
    // disks.
    Schreiben(diskette1_ / "INSTALL.INI",
              "[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\nProgramdir=C:\\SALRIX\r\n"
              "Groupname=SALRIX\r\n[database]\r\nPath=DATEN\r\n"
              "[Diskno]\r\nDISK2.ID\r\n"
              "[PROGRAMFILES]\r\nSALRIX.EXE\r\nLIESMICH.TXT\r\nSALRIX.HLP\r\n"
              "[NOCOPY]\r\nINSTALL.INI\r\nDISK2.ID\r\n"
              "[Archives]\r\nPROGRAMM=PROG\r\nBEISPIEL.ARC=DATA\r\n");
    // original_ holds the eight files expected after installation. INSTALL.INI, DISK2.ID and the
    // two archives are left out on purpose: if one were copied, the comparison of sizes would
    // fail.
    original_["SALRIX.EXE"] = Zufall(150000, 1);
    original_["LIESMICH.TXT"] = Text(3000);
    original_["SALRIX.HLP"] = Text(70000) + Zufall(5000, 2);
    original_["DATEN/VORLAGE.CSV"] = "Steuerklasse,BruttoMonat\r\n1,4500\r\n3,6100\r\n";
    // The archives' members, made by arc: text squeezes or crunches, random stays stored.
    original_["BIBLIO.DLL"] = Zufall(40000, 3);
    original_["TABELLE.TXT"] = Text(90000);
    original_["DATEN/SALRIX.INI"] = "[Alte Werte]\r\nBrutto=4500\r\n";
    original_["DATEN/MUSTER.CSV"] = Text(20000);

    for (const char* n : {"SALRIX.EXE", "LIESMICH.TXT"}) Schreiben(diskette1_ / n, original_[n]);
    // Members are stored under their bare names. The DATEN/ in the keys of original_ comes from
    // the target folder, not from the archive.
    Archivieren(diskette1_ / "PROGRAMM.ARC",
                {{"BIBLIO.DLL", original_["BIBLIO.DLL"]}, {"TABELLE.TXT", original_["TABELLE.TXT"]}});
    Schreiben(diskette2_ / "DISK2.ID", "");
    Schreiben(diskette2_ / "SALRIX.HLP", original_["SALRIX.HLP"]);
    Schreiben(diskette2_ / "VORLAGE.CSV", original_["DATEN/VORLAGE.CSV"]);
    Archivieren(diskette2_ / "BEISPIEL.ARC",
                {{"SALRIX.INI", original_["DATEN/SALRIX.INI"]}, {"MUSTER.CSV", original_["DATEN/MUSTER.CSV"]}});
  }

  // Debian's arc packs the files into a fresh folder's archive.
  void Archivieren(const fs::path& archiv, const std::map<std::string, std::string>& dateien) {
    const fs::path werkstatt = ordner_.Pfad() / "werkstatt";
    // A leftover ARCHIV.ARC would be extended by arc a, and the second archive would then also
    // carry the members of the first.
    fs::remove_all(werkstatt);
    std::string namen;
    for (const auto& [name, inhalt] : dateien) {
      Schreiben(werkstatt / name, inhalt);
      namen += " " + name;
    }
    // With no input and a limit of 60 seconds, arc cannot hang on a question. The member names go
    // unquoted to the shell, so they must contain no spaces.
    const std::string befehl =
        "cd '" + werkstatt.string() + "' && timeout 60 arc a ARCHIV.ARC" + namen + " </dev/null >/dev/null 2>&1";
    // ASSERT leaves only this helper, not SetUp, but the fatal failure it records keeps GoogleTest
    // from running the test body.
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    fs::create_directories(archiv.parent_path());
    fs::copy_file(werkstatt / "ARCHIV.ARC", archiv, fs::copy_options::overwrite_existing);
  }

  // The disk in the drive: the drive's folder holds its files, and nothing else.
  void Einlegen(const fs::path& diskette) {
    // fs::copy would merge into an existing folder, and the files of disk 1 would still be found
    // after the change to disk 2.
    fs::remove_all(laufwerk_);
    fs::copy(diskette, laufwerk_, fs::copy_options::recursive);
  }

  // Disk 1 goes in first each time, because an earlier run leaves disk 2 in the drive. Records and
  // menus go to folders below the temporary one, and a second call finds them there.
  TAblauf Installieren() {
    Einlegen(diskette1_);
    const fs::path t = ordner_.Pfad();
    return Starten({"--unbeaufsichtigt", "PATH=" + laufwerk_.string()},
                   {"DEPLOX_LAUFWERKE=C=" + c_.string(), "XDG_CONFIG_HOME=" + (t / "konfig").string(),
                    "XDG_DATA_HOME=" + (t / "daten").string()},
                   [this] { Einlegen(diskette2_); });
  }

  testhilfe::TTempOrdner ordner_;
  fs::path laufwerk_, diskette1_, diskette2_, c_;
  std::map<std::string, std::string> original_;
};

TEST_F(EndeZuEnde, ZweiDiskettenMitArchivenVonArc) {
  const TAblauf erster = Installieren();
  EXPECT_EQ(erster.Lauf.Rueckgabe, 0) << erster.Lauf.Fehler;
  // One change of disks must do for all that disk 2 brings: the help file, the CSV file and the
  // archive.
  EXPECT_EQ(erster.Bitten, 1);
  EXPECT_THAT(erster.Lauf.Fehler, HasSubstr("Bitte legen Sie Diskette Nr. 2 ein"));
  EXPECT_THAT(erster.Lauf.Ausgabe, HasSubstr("Kopiere Datei SALRIX.EXE nach C:\\SALRIX\n"));
  EXPECT_THAT(erster.Lauf.Ausgabe, HasSubstr("Entpacke Archivdatei PROGRAMM.ARC nach: C:\\SALRIX\n"));
  EXPECT_THAT(erster.Lauf.Ausgabe, HasSubstr("Entpacke Archivdatei BEISPIEL.ARC nach: C:\\SALRIX\\DATEN\n"));
  const auto baum = Baum(c_ / "SALRIX");
  // The equal count rules out extra files, the loop rules out missing or altered ones; only
  // together do they show that the trees match.
  EXPECT_EQ(baum.size(), original_.size());
  for (const auto& [name, inhalt] : original_) {
    // ASSERT, because baum.at would throw for a missing name.
    ASSERT_TRUE(baum.count(name)) << name;
    // Compared inside EXPECT_TRUE so that a failure prints the name and not up to 150000 bytes of
    // content.
    EXPECT_TRUE(baum.at(name) == inhalt) << name << " differs";
  }

  // The user changes a file; a second run asks about each existing file and keeps it.
  Schreiben(c_ / "SALRIX" / "LIESMICH.TXT", "meine Notizen");
  Schreiben(c_ / "SALRIX" / "DATEN" / "SALRIX.INI", "[Alte Werte]\r\nBrutto=9999\r\n");
  const TAblauf zweiter = Installieren();
  EXPECT_EQ(zweiter.Lauf.Rueckgabe, 0) << zweiter.Lauf.Fehler;
  // The callback answers only requests for a disk, so the Nein comes from the unattended program
  // itself.
  EXPECT_THAT(zweiter.Lauf.Fehler, HasSubstr("Datei C:\\SALRIX\\LIESMICH.TXT überschreiben? Nein\n"));
  EXPECT_THAT(zweiter.Lauf.Fehler, HasSubstr("C:\\SALRIX\\DATEN\\SALRIX.INI überschreiben? Nein\n"));
  EXPECT_EQ(Lesen(c_ / "SALRIX" / "LIESMICH.TXT"), "meine Notizen");
  EXPECT_EQ(Lesen(c_ / "SALRIX" / "DATEN" / "SALRIX.INI"), "[Alte Werte]\r\nBrutto=9999\r\n");
  EXPECT_EQ(Baum(c_ / "SALRIX").size(), original_.size()) << "nothing added";
}

TEST_F(EndeZuEnde, OhneZweiteDisketteBrichtDieEingabeAb) {
  Einlegen(diskette1_);
  const fs::path t = ordner_.Pfad();
  // The callback changes nothing, so disk 1 stays in the drive at every Enter. --ziel overrides
  // the Programdir of the script, hence ANDERS below.
  const TAblauf a = Starten({"--unbeaufsichtigt", "PATH=" + laufwerk_.string(), "--ziel", "C:\\ANDERS"},
                            {"DEPLOX_LAUFWERKE=C=" + c_.string(), "XDG_CONFIG_HOME=" + (t / "konfig").string(),
                             "XDG_DATA_HOME=" + (t / "daten").string()},
                            [] {});
  EXPECT_EQ(a.Lauf.Rueckgabe, 1);
  EXPECT_EQ(a.Bitten, 5) << "five tries, each answered with Enter";
  EXPECT_THAT(a.Lauf.Fehler, HasSubstr("Keine gültige Diskette oder falsches Verzeichnis\n"));
  EXPECT_TRUE(fs::exists(c_ / "ANDERS" / "SALRIX.EXE")) << "what disk 1 brought stays";
}

// A program folder that would go where it was not meant to is a wrong call: exit code 2, the
// reason on standard error, nothing installed.
TEST_F(EndeZuEnde, ZielordnerWieGemeint) {
  Einlegen(diskette1_);
  const fs::path t = ordner_.Pfad();
  const std::string nur =
      " das Hauptverzeichnis eines Laufwerks; dorthin installiert deplox nur mit --hauptverzeichnis";
  const std::string nicht =
      " ist kein vollständiger Pfad; erwartet wird ein Laufwerk mit Pfad (C:\\SALRIX) oder ein Pfad "
      "des Systems, der mit / beginnt";
  const struct {
    std::string ziel;
    std::string meldung;
  } faelle[] = {
      {"relativ\\X", "--ziel: relativ\\X" + nicht},
      {"\\\\server\\share", "--ziel: \\\\server\\share" + nicht},
      {"C:\\", "--ziel: C:\\ ist" + nur},
      {"/", "--ziel: Z:\\ ist" + nur},
      {"C:\\" + std::string(120, 'X'),
       "--ziel: der Pfad ist 123 Zeichen lang, möglich sind höchstens 100: C:\\" + std::string(120, 'X')},
  };
  for (const auto& f : faelle) {
    const TAblauf a = Starten({"--unbeaufsichtigt", "PATH=" + laufwerk_.string(), "--ziel", f.ziel},
                              {"DEPLOX_LAUFWERKE=C=" + c_.string(), "XDG_CONFIG_HOME=" + (t / "konfig").string(),
                               "XDG_DATA_HOME=" + (t / "daten").string()},
                              [] {});
    EXPECT_EQ(a.Lauf.Rueckgabe, 2) << f.ziel;
    EXPECT_EQ(a.Lauf.Fehler, "deplox: " + f.meldung + "\nHilfe: deplox --help\n");
    EXPECT_EQ(a.Lauf.Ausgabe, "");
    // SetUp creates c_, so it may exist but must be empty. All cases share it: what one case left
    // behind would also fail those after it.
    EXPECT_FALSE(fs::exists(c_) && !fs::is_empty(c_)) << f.ziel;
  }
}

// No fixture here: these calls end before any disk is needed, so they are checked even where arc
// is not installed.
TEST(DeploxAufruf, HilfeUndFalscheAufrufe) {
  const auto lauf = [](const std::vector<std::string>& argumente) { return Starten(argumente, {}, [] {}); };
  const TAblauf hilfe = lauf({"--help"});
  EXPECT_EQ(hilfe.Lauf.Rueckgabe, 0);
  EXPECT_THAT(hilfe.Lauf.Ausgabe,
              HasSubstr("deplox --unbeaufsichtigt [PATH=ORDNER] [--ziel DOSPFAD] [--daten DOSPFAD]"));
  EXPECT_THAT(hilfe.Lauf.Ausgabe, HasSubstr("Rückgabewert: 0 alles installiert, 1"));
  // The byte position counts from 1 over the whole argument: PATH=/tmp/ takes 10 bytes, so the bad
  // \xC0 is byte 11. The Japanese path is valid UTF-8 and fails only for its characters, which
  // gives a different message.
  struct Fall {
    std::vector<std::string> argumente;
    const char* meldung;
  } const faelle[] = {
      {{"--unbeaufsichtigt", "DISK1"}, "deplox: Unerwartetes Argument: DISK1\nHilfe: deplox --help\n"},
      {{"--unbeaufsichtigt", "--ziel"}, "deplox: Die Option --ziel erwartet einen Wert.\nHilfe: deplox --help\n"},
      {{"--unbeaufsichtigt", "--schnell"}, "deplox: Unbekannte Option: --schnell\nHilfe: deplox --help\n"},
      {{"--unbeaufsichtigt", "PATH=/tmp/\xC0\xAF"},
       "deplox: PATH=/tmp/\\xc0\\xaf ist kein gültiges UTF-8 (Byte 11)\nHilfe: deplox --help\n"},
      {{"--unbeaufsichtigt", "PATH=/tmp/日本"},
       "deplox: PATH=/tmp/日本 enthält Zeichen, die ein DOS-Pfad nicht fassen kann\nHilfe: deplox --help\n"},
  };
  for (const Fall& f : faelle) {
    const TAblauf a = lauf(f.argumente);
    EXPECT_EQ(a.Lauf.Rueckgabe, 2) << f.meldung;
    EXPECT_EQ(a.Lauf.Fehler, f.meldung);
  }
}

}  // namespace
}  // namespace deplox::test
