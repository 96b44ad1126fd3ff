// deplox --liste and deplox --entfernen as a user and a script call them: after an unattended
// installation into folders of the test's own, without a display (the question on the terminal).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/datei/sha256.h"
#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {
namespace {

namespace fs = std::filesystem;
using testhilfe::TLauf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Replaces a file that is already there and creates its folders first, so a test can swap a
// script, an installed file or a record with one call. Binary mode keeps the scripts' "\r\n" as
// written.
void Schreiben(const fs::path& p, const std::string& inhalt) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << inhalt;
}

// LOHN.EXE and LIESMICH.TXT are listed and go to the program folder, INSTALL.INI is excluded, and
// BEISPIEL.DAT, named nowhere, ends up in the data folder DATEN. The group is LOHN whatever the
// arguments, so two scripts with different folders share one group.
std::string Skript(const std::string& anzeige, const std::string& ordner) {
  return "[options]\r\nProgramname=LOHN.EXE\r\nProgramdisplay=" + anzeige + "\r\nProgramdir=" + ordner +
         "\r\nGroupname=LOHN\r\n[database]\r\nPath=DATEN\r\n[PROGRAMFILES]\r\nLOHN.EXE\r\nLIESMICH.TXT\r\n"
         "[NOCOPY]\r\nINSTALL.INI\r\n";
}

// Each test gets its own host folders for the drives, the XDG paths and the home, and runs deplox
// as a child process against them. The constructor only fills the disk; Installieren has to run
// before there is anything to list or remove.
class Entfernen : public ::testing::Test {
 protected:
  Entfernen() {
    const fs::path t = ordner_.Pfad();
    Schreiben(t / "a" / "INSTALL.INI", Skript("Lohnprogramm", "C:\\LOHN"));
    Schreiben(t / "a" / "LOHN.EXE", "programm");
    Schreiben(t / "a" / "LIESMICH.TXT", "lies mich");
    Schreiben(t / "a" / "BEISPIEL.DAT", "beispiel");
    fs::create_directories(t / "c");
    programm_ = t / "c" / "LOHN";
    // The record is named after the group, not the program, so a second installation into LOHN
    // extends this same file.
    protokoll_ = t / "daten" / "deplox" / "installationen" / "LOHN.ini";
  }

  // The test's drives, XDG folders and home, without a display.
  testhilfe::TLaufArt Art() const {
    const fs::path t = ordner_.Pfad();
    testhilfe::TLaufArt art;
    art.Umgebung = {"DEPLOX_LAUFWERKE=A=" + (t / "a").string() + ";C=" + (t / "c").string(),
                    "XDG_DATA_HOME=" + (t / "daten").string(),
                    "XDG_CONFIG_HOME=" + (t / "konfig").string(),
                    "HOME=" + t.string(),
                    "DISPLAY",
                    "WAYLAND_DISPLAY",
                    "DEPLOX_WINDOWS_VERSION"};
    return art;
  }

  // Without eingabe the program's input ends at once, which the removal's question takes as a no.
  TLauf Deplox(const std::vector<std::string>& argumente, const std::string& eingabe = "") const {
    return testhilfe::Ausfuehren(DEPLOX_PROGRAMM, argumente, eingabe, Art());
  }

  // A failed ASSERT_EQ returns from this helper only, and the calling test runs on.
  void Installieren() const {
    const TLauf lauf = Deplox({"--unbeaufsichtigt", "PATH=A:\\"});
    ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  }

  // A folder that does not exist counts as empty, so an empty result means that no menu file is
  // left, whether or not the folders are still there.
  std::vector<std::string> Menuedateien() const {
    std::vector<std::string> namen;
    for (const fs::path& ordner :
         {ordner_.Pfad() / "daten" / "applications", ordner_.Pfad() / "daten" / "desktop-directories",
          ordner_.Pfad() / "konfig" / "menus" / "applications-merged"})
      if (fs::exists(ordner))
        for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    // The directory iterator has no fixed order; sorted names can be compared with a literal list.
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  testhilfe::TTempOrdner ordner_;
  fs::path programm_;
  fs::path protokoll_;
};

TEST_F(Entfernen, ListeFrageUndEntfernen) {
  Installieren();
  TLauf liste = Deplox({"--liste"});
  EXPECT_EQ(liste.Rueckgabe, 0);
  // The expression has to match the whole output, so this also proves that there is exactly one
  // line. The time is left open because it is that of the installation.
  EXPECT_THAT(liste.Ausgabe, MatchesRegex("LOHN\tLohnprogramm\t20..-..-.. ..:..:..\t" + programm_.string() + "\n"));
  EXPECT_EQ(liste.Fehler, "");

  // The content no longer fits the recorded checksum, so this file counts as changed and has to
  // survive the removal below.
  Schreiben(programm_ / "LIESMICH.TXT", "meine Notizen");
  const std::string frage = "Lohnprogramm und seine Dateien entfernen?\n" + programm_.string() + " [J]a/[N]ein ";
  // No, and an input that ends, leave everything as it is.
  for (const std::string& eingabe : {std::string("n\n"), std::string()}) {
    const TLauf nein = Deplox({"--entfernen", "LOHN"}, eingabe);
    EXPECT_EQ(nein.Rueckgabe, 1);
    EXPECT_EQ(nein.Ausgabe, "Nichts entfernt.\n");
    EXPECT_THAT(nein.Fehler, ::testing::StartsWith(frage));
    EXPECT_TRUE(fs::exists(programm_ / "LOHN.EXE"));
    EXPECT_TRUE(fs::exists(protokoll_));
  }

  // An answer that is neither is asked again.
  const TLauf ja = Deplox({"--entfernen=LOHN"}, "vielleicht\nja\n");
  EXPECT_EQ(ja.Rueckgabe, 0) << ja.Fehler;
  // "vielleicht" is neither answer, so the question appears once before it and once more before
  // "ja".
  EXPECT_EQ(ja.Fehler, frage + frage);
  // Three program files and four menu files were installed; without the changed LIESMICH.TXT, 7 -
  // 1 = 6 go. DATEN is empty by then and goes too, while the program folder still holds
  // LIESMICH.TXT and stays: one folder removed.
  EXPECT_EQ(ja.Ausgabe, "Geändert, bleibt: C:\\LOHN\\LIESMICH.TXT\n"
                        "Nicht leer, bleibt: C:\\LOHN\n"
                        "6 Dateien entfernt, 1 geändert und behalten, 1 Ordner entfernt\n");
  EXPECT_EQ(fs::directory_iterator(programm_)->path().filename(), "LIESMICH.TXT");
  EXPECT_EQ(std::distance(fs::directory_iterator(programm_), fs::directory_iterator()), 1);
  EXPECT_EQ(Menuedateien(), std::vector<std::string>());
  // A changed file that is kept is no failure: the exit code is 0 and the record goes.
  EXPECT_FALSE(fs::exists(protokoll_));

  liste = Deplox({"--liste"});
  EXPECT_EQ(liste.Rueckgabe, 0);
  EXPECT_EQ(liste.Ausgabe, "");
  const TLauf nochmal = Deplox({"--entfernen", "LOHN", "--ja"});
  // Exit code 2 stands for a call that could not begin, here for lack of a record, while 1 above
  // stood for a removal the user declined.
  EXPECT_EQ(nochmal.Rueckgabe, 2);
  EXPECT_EQ(nochmal.Fehler,
            "deplox: Keine Installation der Gruppe LOHN verzeichnet; deplox --liste zeigt die verzeichneten.\n");
}

// Two programs installed into one group: one record, one line each, and both go together.
TEST_F(Entfernen, ZweiInstallationenEinerGruppe) {
  Installieren();
  Schreiben(ordner_.Pfad() / "a" / "INSTALL.INI", Skript("Lohntabelle", "C:\\TABELLE"));
  Installieren();
  const TLauf liste = Deplox({"--liste"});
  EXPECT_THAT(liste.Ausgabe,
              MatchesRegex("LOHN\tLohnprogramm\t[^\t]*\t" + programm_.string() + "\n" + "LOHN\tLohntabelle\t[^\t]*\t" +
                           (ordner_.Pfad() / "c" / "TABELLE").string() + "\n"));
  // Each installation has its own program item; the removal item, the directory file and the menu
  // file exist once for the group.
  EXPECT_EQ(Menuedateien(),
            (std::vector<std::string>{"deplox-LOHN-LOHN_entfernen.desktop", "deplox-LOHN-Lohnprogramm.desktop",
                                      "deplox-LOHN-Lohntabelle.desktop", "deplox-LOHN.directory", "deplox-LOHN.menu"}));

  const TLauf weg = Deplox({"--entfernen", "LOHN"}, "j\n");
  EXPECT_EQ(weg.Rueckgabe, 0) << weg.Fehler;
  EXPECT_THAT(weg.Fehler, ::testing::StartsWith("Lohnprogramm und Lohntabelle und ihre Dateien entfernen?\n"));
  // Two installations of three files each and the five menu files make 11; two program folders
  // with a data folder each make 4.
  EXPECT_EQ(weg.Ausgabe, "11 Dateien entfernt, 0 geändert und behalten, 4 Ordner entfernt\n");
  EXPECT_FALSE(fs::exists(programm_));
  EXPECT_FALSE(fs::exists(ordner_.Pfad() / "c" / "TABELLE"));
  EXPECT_EQ(Menuedateien(), std::vector<std::string>());
}

// A record edited by hand: /etc/passwd with some checksum, ~/.bashrc with its very own, so that
// only its place outside the installation's folders keeps it. Neither is touched, both are
// named, the rest goes and the record stays for another try. A record that cannot be read
// removes nothing at all.
TEST_F(Entfernen, FeindlichesUndUnlesbaresProtokoll) {
  Installieren();
  const fs::path bashrc = ordner_.Pfad() / ".bashrc";
  Schreiben(bashrc, "alias ls='ls -l'\n");
  {
    // Appending keeps the genuine entries, so the removal has both kinds to tell apart.
    std::ofstream p(protokoll_, std::ios::app);
    // The first entry claims a DOS path inside the program folder while its host path lies
    // elsewhere. In the second, size and checksum both fit the 17 bytes written to .bashrc, so
    // neither of them would hold the removal back.
    p << "\n[Datei]\nDos=C:\\LOHN\\PASSWD\nHost=/etc/passwd\nGroesse=1\n"
         "SHA-256=2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881\n"
         "\n[Datei]\nDos=\nHost="
      << bashrc.string() << "\nGroesse=17\n"
      << "SHA-256=" << plattform::Sha256Text(plattform::Sha256("alias ls='ls -l'\n")) << "\n";
  }
  const std::string bashrcVorher = testhilfe::DateiLesen(bashrc.string());
  const TLauf lauf = Deplox({"--entfernen", "LOHN", "--ja"});
  EXPECT_EQ(lauf.Rueckgabe, 1);
  EXPECT_EQ(lauf.Fehler, "deplox: Liegt außerhalb der Ordner der Installation, bleibt unberührt: /etc/passwd\n"
                         "deplox: Liegt außerhalb der Ordner der Installation, bleibt unberührt: " +
                             bashrc.string() +
                             "\n"
                             "deplox: Das Installationsprotokoll bleibt: " +
                             protokoll_.string() + "\n");
  // The genuine three program files, four menu files and two folders are gone; the two refused
  // entries appear in no count.
  EXPECT_EQ(lauf.Ausgabe, "7 Dateien entfernt, 0 geändert und behalten, 2 Ordner entfernt\n");
  EXPECT_EQ(testhilfe::DateiLesen(bashrc.string()), bashrcVorher);
  EXPECT_TRUE(fs::exists(protokoll_));

  Installieren();
  Schreiben(protokoll_, "[Gruppe]\nName=LOHN\n[Datei]\nHost=" + (programm_ / "LOHN.EXE").string() + "\n");
  const TLauf kaputt = Deplox({"--entfernen", "LOHN", "--ja"});
  EXPECT_EQ(kaputt.Rueckgabe, 2);
  EXPECT_EQ(kaputt.Fehler,
            "deplox: Das Installationsprotokoll " + protokoll_.string() +
                " kann nicht gelesen werden: Zeile 3: [Datei] ohne Groesse\nEs wurde nichts entfernt.\n");
  EXPECT_TRUE(fs::exists(programm_ / "LOHN.EXE"));
  EXPECT_EQ(Menuedateien().size(), 4u);
  const TLauf liste = Deplox({"--liste"});
  EXPECT_EQ(liste.Rueckgabe, 1);
  EXPECT_THAT(liste.Fehler, HasSubstr("kann nicht gelesen werden: Zeile 3: [Datei] ohne Groesse\n"));
}

// Two removals at once: while one holds the records' folder the other waits, and then finds the
// record gone.
TEST_F(Entfernen, ZweiZugleich) {
  Installieren();
  // A flock belongs to the open file description. Without O_CLOEXEC the child processes would
  // inherit copies of the descriptor, and closing it here would not release the lock.
  const int sperre = ::open(protokoll_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(sperre, 0);
  ASSERT_EQ(::flock(sperre, LOCK_EX), 0);
  TLauf erster, zweiter;
  std::thread a([&] { erster = Deplox({"--entfernen", "LOHN", "--ja"}); });
  std::thread b([&] { zweiter = Deplox({"--entfernen", "LOHN", "--ja"}); });
  // Gives both processes time to reach the lock. The outcome does not hang on it: one that comes
  // later finds no record and ends with the other accepted message.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::close(sperre);
  a.join();
  b.join();
  // Either process may win; after the swap erster is the one that removed the program.
  if (erster.Rueckgabe != 0) std::swap(erster, zweiter);
  EXPECT_EQ(erster.Rueckgabe, 0) << erster.Fehler;
  EXPECT_EQ(erster.Ausgabe, "7 Dateien entfernt, 0 geändert und behalten, 2 Ordner entfernt\n");
  EXPECT_EQ(zweiter.Rueckgabe, 2);
  // Gone while it waited, or before it looked.
  EXPECT_THAT(zweiter.Fehler, MatchesRegex("deplox: (Die Installation der Gruppe LOHN ist schon entfernt|"
                                           "Keine Installation der Gruppe LOHN verzeichnet; .*)\\.\n"));
  EXPECT_FALSE(fs::exists(programm_));
}

// A removal that the system refuses: drive C:'s folder mounted read-only in a mount namespace of
// the test's own, so that it holds for root too. Each file and folder is named with the reason,
// the exit code is 1 and the record stays, so that a later try takes the rest.
TEST_F(Entfernen, SystemVerweigertDasEntfernen) {
  Installieren();
  // A trial call: where the system permits no user and mount namespace of one's own, the test is
  // skipped, not failed.
  if (testhilfe::Ausfuehren("/usr/bin/unshare", {"-rm", "true"}).Rueckgabe != 0)
    GTEST_SKIP() << "Keine eigene Einhängung möglich.";
  // In the shell "sh" is $0 and the folder of C: is $1; after the shift, "$@" is the deplox call.
  // The folder is bound onto itself first because only a mount point can be remounted read-only.
  // The exec makes deplox's exit code that of the run, and 77 marks a mount that failed.
  const TLauf lauf = testhilfe::Ausfuehren(
      "/usr/bin/unshare",
      {"-rm", "sh", "-c",
       "d=$1; shift; mount --bind \"$d\" \"$d\" && mount -o remount,bind,ro \"$d\" || exit 77; exec \"$@\"", "sh",
       (ordner_.Pfad() / "c").string(), DEPLOX_PROGRAMM, "--entfernen", "LOHN", "--ja"},
      "", Art());
  if (lauf.Rueckgabe == 77) GTEST_SKIP() << "Nicht schreibgeschützt einhängbar: " << lauf.Fehler;
  EXPECT_EQ(lauf.Rueckgabe, 1);
  // Files are tried before folders, and DATEN before the folder that holds it.
  EXPECT_EQ(lauf.Fehler,
            "deplox: Kann nicht entfernt werden: C:\\LOHN\\LOHN.EXE (Datenträger ist schreibgeschützt)\n"
            "deplox: Kann nicht entfernt werden: C:\\LOHN\\LIESMICH.TXT (Datenträger ist schreibgeschützt)\n"
            "deplox: Kann nicht entfernt werden: C:\\LOHN\\DATEN\\BEISPIEL.DAT (Datenträger ist schreibgeschützt)\n"
            "deplox: Kann nicht entfernt werden: C:\\LOHN\\DATEN (Datenträger ist schreibgeschützt)\n"
            "deplox: Kann nicht entfernt werden: C:\\LOHN (Datenträger ist schreibgeschützt)\n"
            "deplox: Das Installationsprotokoll bleibt: " +
                protokoll_.string() + "\n");
  // The menu files and the record lie outside the mounted folder, so these four can still go.
  EXPECT_EQ(lauf.Ausgabe, "4 Dateien entfernt, 0 geändert und behalten, 0 Ordner entfernt\n") << "the menu files";
  EXPECT_EQ(testhilfe::DateiLesen((programm_ / "LOHN.EXE").string()), "programm");
  EXPECT_TRUE(fs::exists(protokoll_));

  // The read-only mount ended with its namespace, so the folder is writable again. The menu files
  // already gone are neither counted nor reported as errors.
  const TLauf nochmal = Deplox({"--entfernen", "LOHN", "--ja"});
  EXPECT_EQ(nochmal.Rueckgabe, 0) << nochmal.Fehler;
  EXPECT_EQ(nochmal.Ausgabe, "3 Dateien entfernt, 0 geändert und behalten, 2 Ordner entfernt\n");
  EXPECT_FALSE(fs::exists(programm_));
  EXPECT_FALSE(fs::exists(protokoll_));
}

TEST_F(Entfernen, FalscherAufruf) {
  // A bare "--entfernen" has no value at all and "--entfernen=" an empty one, and the two get
  // different messages.
  const struct {
    std::vector<std::string> argumente;
    const char* fehler;
  } faelle[] = {
      {{"--liste", "x"}, "deplox: Unerwartetes Argument: x\n"},
      {{"--liste", "--ja"}, "deplox: --liste steht allein\n"},
      {{"--entfernen"}, "deplox: Die Option --entfernen erwartet einen Wert.\n"},
      {{"--entfernen="}, "deplox: --entfernen erwartet den Namen einer Programmgruppe\n"},
      {{"--entfernen", "LOHN", "--ziel", "C:\\X"}, "deplox: Unbekannte Option: --ziel\n"},
  };
  for (const auto& f : faelle) {
    const TLauf lauf = Deplox(f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.argumente[0];
    EXPECT_EQ(lauf.Fehler, std::string(f.fehler) + "Hilfe: deplox --help\n");
  }
}

}  // namespace
}  // namespace deplox::test
