#include "platform/datei/ersetzende_datei.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/platform/temp_ordner.h"

namespace {

namespace fs = std::filesystem;
using plattform::DateiErsetzen;
using plattform::ESchreibfehler;
using plattform::TErsetzendeDatei;

std::string Lesen(const fs::path& p) {
  std::ifstream datei(p, std::ios::binary);
  std::stringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

void Anlegen(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

mode_t Rechte(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

std::set<std::string> Namen(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  return namen;
}

// The exit status of a child that runs `arbeit` and ends with 0, or dies by a signal.
template <class F>
int ImKind(F arbeit) {
  // _exit skips the static destructors and exit handlers inherited from the test process. A failed
  // expectation in the child would not reach the parent, so the child reports through its status,
  // to be read with WIFEXITED or WIFSIGNALED.
  const pid_t kind = ::fork();
  if (kind == 0) {
    arbeit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  return status;
}

class ErsetzendeDatei : public ::testing::Test {
 protected:
  testhilfe::TTempOrdner ordner_;
  fs::path ziel_ = ordner_.Pfad() / "AUSGABE.CSV";
};

TEST_F(ErsetzendeDatei, RechteDerErsetztenOderDieDerUmask) {
  // 0444 comes last: without root rights the next Anlegen could not open such a file for writing.
  // Replacing it works all the same, since a rename needs write permission on the folder, not on
  // the file.
  for (const mode_t rechte : {0640u, 0600u, 0755u, 0444u}) {
    Anlegen(ziel_, "alt");
    ASSERT_EQ(::chmod(ziel_.c_str(), rechte), 0);
    DateiErsetzen(ziel_, "neu");
    EXPECT_EQ(Lesen(ziel_), "neu");
    EXPECT_EQ(Rechte(ziel_), rechte) << std::oct << rechte;
  }
  // A new file: 0666 less the umask, which the writer reads once (salrix stapel's test sets one).
  const mode_t maske = ::umask(0);
  ::umask(maske);
  fs::remove(ziel_);
  DateiErsetzen(ziel_, "frisch");
  // With a mask of 0022, for example, 0666 & ~0022 gives 0644.
  EXPECT_EQ(Rechte(ziel_), 0666u & ~maske);
  EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"}) << "no temporary file is left behind";
}

TEST_F(ErsetzendeDatei, BesitzerBleibtWennDerProzessIhnVergebenDarf) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  Anlegen(ziel_, "alt");
  ASSERT_EQ(::chown(ziel_.c_str(), 4711, 4712), 0);
  DateiErsetzen(ziel_, "neu");
  struct stat st {};
  ASSERT_EQ(::stat(ziel_.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4711u);
  EXPECT_EQ(st.st_gid, 4712u);
}

TEST_F(ErsetzendeDatei, GepflanzteNamenLenkenNichtsUm) {
  // A link where a fixed temporary name would be, and the user's own file of that name.
  const fs::path opfer = ordner_.Pfad() / "opfer";
  Anlegen(opfer, "bleibt");
  fs::create_symlink(opfer, ordner_.Pfad() / "AUSGABE.CSV.tmp");
  fs::create_symlink(opfer, ordner_.Pfad() / ".AUSGABE.CSV.tmp");
  Anlegen(ordner_.Pfad() / "AUSGABE.tmp", "des Benutzers");
  DateiErsetzen(ziel_, "neu");
  EXPECT_EQ(Lesen(ziel_), "neu");
  EXPECT_EQ(Lesen(opfer), "bleibt");
  EXPECT_EQ(Lesen(ordner_.Pfad() / "AUSGABE.tmp"), "des Benutzers");
  EXPECT_EQ(Namen(ordner_.Pfad()),
            (std::set<std::string>{"AUSGABE.CSV", "AUSGABE.CSV.tmp", ".AUSGABE.CSV.tmp", "AUSGABE.tmp", "opfer"}));
}

TEST_F(ErsetzendeDatei, SymbolischeVerknuepfungWirdDurchschrieben) {
  fs::create_directory(ordner_.Pfad() / "echt");
  const fs::path datei = ordner_.Pfad() / "echt" / "daten.csv";
  Anlegen(datei, "alt");
  ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
  fs::create_symlink("echt/daten.csv", ziel_);  // relative to the link's folder
  fs::create_symlink(ziel_, ordner_.Pfad() / "kette");
  // The chain runs from kette through AUSGABE.CSV to echt/daten.csv; the content lands at its end
  // while both links stay links.
  DateiErsetzen(ordner_.Pfad() / "kette", "neu");
  EXPECT_TRUE(fs::is_symlink(ziel_));
  EXPECT_TRUE(fs::is_symlink(ordner_.Pfad() / "kette"));
  EXPECT_EQ(Lesen(datei), "neu");
  EXPECT_EQ(Rechte(datei), 0640u);
  EXPECT_EQ(Namen(ordner_.Pfad() / "echt"), std::set<std::string>{"daten.csv"});

  // A dangling link is not followed into a new file.
  fs::create_symlink(ordner_.Pfad() / "fehlt" / "x", ordner_.Pfad() / "lose");
  EXPECT_THROW(DateiErsetzen(ordner_.Pfad() / "lose", "neu"), ESchreibfehler);
  EXPECT_FALSE(fs::exists(ordner_.Pfad() / "fehlt"));
}

TEST_F(ErsetzendeDatei, FifoWirdDirektBeschrieben) {
  ASSERT_EQ(::mkfifo(ziel_.c_str(), 0600), 0);
  // Directly and through a link, as /dev/stdout is one to a pipe.
  fs::create_symlink(ziel_, ordner_.Pfad() / "verweis");
  for (const fs::path& pfad : {ziel_, ordner_.Pfad() / "verweis"}) {
    std::string gelesen;
    // Opening a pipe waits for the other end, so reader and writer need two threads. Lesen returns
    // at end of file, when the writer has closed; the block below therefore ends before the join.
    std::thread leser([&] { gelesen = Lesen(ziel_); });
    {
      TErsetzendeDatei datei(pfad);
      EXPECT_TRUE(datei.Direkt());
      datei.Schreiben("durch ");
      datei.Schreiben("die Röhre");
      datei.Abschliessen();
    }
    leser.join();
    EXPECT_EQ(gelesen, "durch die Röhre") << pfad;
    EXPECT_TRUE(fs::is_fifo(ziel_));
    EXPECT_TRUE(fs::is_symlink(ordner_.Pfad() / "verweis"));
  }
  EXPECT_EQ(Namen(ordner_.Pfad()), (std::set<std::string>{"AUSGABE.CSV", "verweis"}));
}

TEST_F(ErsetzendeDatei, TerminalWirdDirektBeschrieben) {
  // A pseudo-terminal of the test's own stands in for a device.
  const int haupt = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(haupt, 0);
  ASSERT_EQ(::grantpt(haupt), 0);
  ASSERT_EQ(::unlockpt(haupt), 0);
  const fs::path geraet = ::ptsname(haupt);
  {
    TErsetzendeDatei datei(geraet);
    EXPECT_TRUE(datei.Direkt());
    datei.Schreiben("Zeile");
    datei.Abschliessen();
  }
  char puffer[16] = {};
  // Five bytes, because Zeile has no newline, which the terminal could turn into two characters.
  // The zeroed buffer ends the text for the string made from it.
  EXPECT_EQ(::read(haupt, puffer, sizeof puffer), 5);
  EXPECT_EQ(std::string(puffer), "Zeile");
  EXPECT_TRUE(fs::is_character_file(geraet));
  ::close(haupt);
}

// Where a caller asks it, a target that is no regular file is refused without being opened: a
// pipe without a reader, through a link or not, a device, a folder.
TEST_F(ErsetzendeDatei, SonderzieleAbgelehnt) {
  ASSERT_EQ(::mkfifo(ziel_.c_str(), 0600), 0);
  fs::create_symlink(ziel_, ordner_.Pfad() / "verweis");
  fs::create_directory(ordner_.Pfad() / "ordner");
  const int haupt = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(haupt, 0);
  ASSERT_EQ(::grantpt(haupt), 0);
  ASSERT_EQ(::unlockpt(haupt), 0);
  const fs::path geraet = ::ptsname(haupt);
  const struct {
    fs::path ziel;
    int fehler;
  } faelle[] = {
      {ziel_, EINVAL}, {ordner_.Pfad() / "verweis", EINVAL}, {geraet, EINVAL}, {ordner_.Pfad() / "ordner", EISDIR}};
  for (const auto& f : faelle) {
    try {
      TErsetzendeDatei datei(f.ziel, 0666, plattform::TSicherung::Immer, plattform::TSonderziel::Ablehnen);
      ADD_FAILURE() << f.ziel << " was opened";
    } catch (const ESchreibfehler& fehler) {
      EXPECT_EQ(fehler.Fehlernummer(), f.fehler) << f.ziel;
    }
  }
  char puffer[16];
  EXPECT_EQ(::fcntl(haupt, F_SETFL, O_NONBLOCK), 0);
  EXPECT_EQ(::read(haupt, puffer, sizeof puffer), -1) << "nothing reached the device";
  ::close(haupt);
  EXPECT_TRUE(fs::is_fifo(ziel_));
  EXPECT_EQ(Namen(ordner_.Pfad()), (std::set<std::string>{"AUSGABE.CSV", "verweis", "ordner"}));
}

TEST_F(ErsetzendeDatei, FehlerNennenDasZielUndLassenNichtsZurueck) {
  const struct {
    const char* name;
    fs::path ziel;
    const char* text;
  } faelle[] = {
      {"Ordner", ordner_.Pfad(), "Ist ein Ordner"},
      {"Ordner fehlt", ordner_.Pfad() / "fehlt" / "x.csv", "Datei oder Ordner nicht gefunden"},
      {"leerer Name", "", "Datei oder Ordner nicht gefunden"},
      {"voll", "/dev/full", "Kein Speicherplatz mehr auf dem Datenträger"},
  };
  // /dev/full can be opened and refuses the data when it is written, so construction, writing and
  // finishing all stand inside the try.
  for (const auto& f : faelle) {
    try {
      TErsetzendeDatei datei(f.ziel);
      datei.Schreiben("x");
      datei.Abschliessen();
      ADD_FAILURE() << f.name << ": no error";
    } catch (const ESchreibfehler& e) {
      EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + f.ziel.string() + " schreiben: " + f.text) << f.name;
      EXPECT_EQ(e.Ziel(), f.ziel);
    }
  }
  EXPECT_TRUE(Namen(ordner_.Pfad()).empty());
}

TEST_F(ErsetzendeDatei, AbbruchVorDemAbschlussLaesstDasAlte) {
  Anlegen(ziel_, "alt");
  {
    TErsetzendeDatei datei(ziel_);
    datei.Schreiben("halb");
    // Two names: the target and the temporary file beside it. A rename works only within one file
    // system.
    EXPECT_EQ(Namen(ordner_.Pfad()).size(), 2u);
  }
  EXPECT_EQ(Lesen(ziel_), "alt");
  EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"});

  // The rename fails: a folder has taken the target's name meanwhile.
  fs::remove(ziel_);
  TErsetzendeDatei datei(ziel_);
  datei.Schreiben("neu");
  fs::create_directories(ziel_ / "voll");
  try {
    datei.Abschliessen();
    FAIL() << "no error";
  } catch (const ESchreibfehler& e) {
    EXPECT_EQ(e.Ziel(), ziel_);
  }
  // datei is still alive here, so the failed Abschliessen itself must have removed the temporary
  // file, not the destructor.
  EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"});
}

TEST_F(ErsetzendeDatei, SchreibfehlerMittendrinLaesstDasAlte) {
  Anlegen(ziel_, "alt");
  // The file size limit makes the second block fail as a full disk would.
  const int status = ImKind([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The first block fills the 4096 bytes exactly and the next byte fails with EFBIG, as SIGXFSZ
    // is ignored and does not end the child. The limit is set in a child because an ordinary
    // process cannot raise a hard limit again.
    const rlimit grenze{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    TErsetzendeDatei datei(ziel_);
    datei.Schreiben(std::string(4096, 'x'));
    try {
      datei.Schreiben("y");
    } catch (const ESchreibfehler& e) {
      ::_exit(e.Fehlernummer() == EFBIG && e.Ziel() == ziel_ ? 3 : 4);
    }
  });
  ASSERT_TRUE(WIFEXITED(status));
  // 3 stands for the expected error and target, 4 for another one, 0 for no error.
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(Lesen(ziel_), "alt");
  // _exit ran no destructor in the child, so the failed Schreiben had to remove the temporary file
  // itself.
  EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"});
}

// Many MiB in pieces of odd sizes, whose writing-back the file starts on the way: the whole of
// them arrives, in order.
TEST_F(ErsetzendeDatei, GrosseDateiInVielenStuecken) {
  Anlegen(ziel_, "alt");
  std::string soll;
  {
    TErsetzendeDatei datei(ziel_);
    for (int i = 0; soll.size() < (std::size_t{20} << 20); ++i) {
      const std::string stueck(std::size_t{1} << 20 | static_cast<std::size_t>(i * 4099),
                               static_cast<char>('a' + i % 26));
      datei.Schreiben(stueck);
      soll += stueck;
    }
    datei.Abschliessen();
  }
  EXPECT_TRUE(Lesen(ziel_) == soll);
}

// How many of the file's pages the system holds in memory.
std::size_t SeitenImSpeicher(const fs::path& p) {
  // The file must not be empty, as mmap refuses a length of 0. Mapping alone does not read the
  // file in, so mincore reports what was in memory already.
  const int fd = ::open(p.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << p;
  const auto groesse = static_cast<std::size_t>(fs::file_size(p));
  void* karte = ::mmap(nullptr, groesse, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  EXPECT_NE(karte, MAP_FAILED);
  const auto seite = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // One byte for each page, rounded up: 4 MiB at 4096 bytes a page gives 1024. Only the lowest bit
  // of each byte is defined.
  std::vector<unsigned char> da((groesse + seite - 1) / seite);
  EXPECT_EQ(::mincore(karte, groesse, da.data()), 0);
  ::munmap(karte, groesse);
  std::size_t n = 0;
  for (const unsigned char d : da) n += d & 1;
  return n;
}

TEST_F(ErsetzendeDatei, AlteSeitenFreigebenLaesstDenInhalt) {
  const std::string alt(std::size_t{4} << 20, 'x');
  Anlegen(ziel_, alt);
  {
    // Written to the disk, so that its pages are clean and may go.
    const int fd = ::open(ziel_.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
  }
  // Reading the whole file also brings its pages into memory, so that vorher has something to
  // count.
  EXPECT_EQ(Lesen(ziel_), alt);
  const std::size_t vorher = SeitenImSpeicher(ziel_);
  std::size_t nachher = 0;
  {
    TErsetzendeDatei datei(ziel_);
    datei.Schreiben("halb");
    // On another thread while this one writes, as the batch calls it.
    std::thread freigeben([&] { datei.AlteSeitenFreigeben(); });
    datei.Schreiben("mehr");
    freigeben.join();
    nachher = SeitenImSpeicher(ziel_);
  }
  EXPECT_EQ(Lesen(ziel_), alt) << "an abandoned replacement leaves the old content";

  TErsetzendeDatei datei(ziel_);
  datei.Schreiben("neu");
  datei.AlteSeitenFreigeben();
  datei.Abschliessen();
  EXPECT_EQ(Lesen(ziel_), "neu");
  EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"});

  // A new target has nothing to free, and nothing is made.
  const fs::path neu = ordner_.Pfad() / "NEU.CSV";
  TErsetzendeDatei neue(neu);
  neue.AlteSeitenFreigeben();
  EXPECT_FALSE(fs::exists(neu));

  // Placed last, so the checks of the content have run even where the skip applies, as on a file
  // system that lives in memory. Otherwise less than a quarter may remain, at most 255 of 1024
  // pages for example.
  if (vorher == nachher) GTEST_SKIP() << "this file system keeps a file's pages in memory (" << vorher << ")";
  EXPECT_LT(nachher, vorher / 4);
}

TEST_F(ErsetzendeDatei, SignalEntferntDieTemporaereDatei) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    Anlegen(ziel_, "alt");
    // The child dies before its destructor runs, so the temporary file can be gone only if the
    // handling of the signal removes it.
    const int status = ImKind([&] {
      TErsetzendeDatei datei(ziel_);
      datei.Schreiben("halb");
      ::raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal) << "the signal takes its earlier course";
    EXPECT_EQ(Lesen(ziel_), "alt");
    EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"}) << signal;
  }
  // Once the writer is done, the signals are as they were before.
  { TErsetzendeDatei datei(ziel_); }
  struct sigaction jetzt {};
  ::sigaction(SIGTERM, nullptr, &jetzt);
  EXPECT_EQ(jetzt.sa_handler, SIG_DFL);
}

TEST_F(ErsetzendeDatei, ZweiSchreiberMischenNie) {
  const std::string a(1 << 20, 'a');
  const std::string b(1 << 20, 'b');
  std::vector<pid_t> kinder;
  for (const std::string* inhalt : {&a, &b}) {
    const pid_t kind = ::fork();
    if (kind == 0) {
      for (int i = 0; i < 20; ++i) {
        TErsetzendeDatei datei(ziel_);
        // Sixteen pieces of 64 KiB for each 1 MiB file leave room for the other writer to come in
        // between.
        for (std::size_t k = 0; k < inhalt->size(); k += 65536) datei.Schreiben(inhalt->substr(k, 65536));
        datei.Abschliessen();
      }
      ::_exit(0);
    }
    kinder.push_back(kind);
  }
  // Every read sees one whole file, never a mixture or a part.
  int gesehen = 0;
  for (;;) {
    int fertig = 0;
    // WNOHANG returns at once: the child's number when it has ended, 0 while it runs. The loop
    // stops when a first child has ended; the blocking wait then covers the other, and for one
    // already collected it returns an error at once.
    for (const pid_t kind : kinder) fertig += ::waitpid(kind, nullptr, WNOHANG) == kind ? 1 : 0;
    if (fs::exists(ziel_)) {
      // An open file keeps its content when another is renamed over its name, so a read under way
      // still ends whole.
      const std::string inhalt = Lesen(ziel_);
      EXPECT_TRUE(inhalt == a || inhalt == b) << inhalt.size();
      ++gesehen;
    }
    if (fertig > 0) {
      for (const pid_t kind : kinder) ::waitpid(kind, nullptr, 0);
      break;
    }
  }
  const std::string zuletzt = Lesen(ziel_);
  EXPECT_TRUE(zuletzt == a || zuletzt == b);
  EXPECT_EQ(Namen(ordner_.Pfad()), std::set<std::string>{"AUSGABE.CSV"});
}

}  // namespace
