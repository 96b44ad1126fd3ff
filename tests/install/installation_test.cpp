/*
 * Runs whole installations inside the test process, with host folders standing in for the DOS
 * drives. Lesen reads a script from A: into zustand_ and fenster_, the test changes the fields as
 * a user would, and Lauf presses the start button. The run asks its questions through a scripted
 * box object, which supplies the queued answers and records what was shown; the tests then compare
 * boxes, progress texts and the files on the host. State lives on between runs in one test, so a
 * test that runs again on a fresh script resets zustand_ first, and stoer_ too where a planned
 * disk fault must not carry over.
 */
#include "install/installation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/dos/ea_fehler.h"
#include "platform/zeichensatz/cp1252.h"
#include "tests/install/arc/kodierer.h"
#include "tests/install/installer_testhilfe.h"
#include "tests/platform/attrappen/meldungs_skript.h"
#include "tests/platform/attrappen/windows_aufzeichnung.h"

namespace deplox::test {
namespace {

using plattform::TKnopf;
using plattform::TMeldung;
using plattform::TMeldungsart;
using L = std::vector<std::string>;

// Answers like a TMeldungsSkript, and lets the test act while a box is open (put in a disk).
class THandelndesSkript : public testhilfe::TMeldungsSkript {
 public:
  // Called for each box before it is answered; left empty, it does nothing.
  std::function<void(const TMeldung&)> Beim;
  TKnopf Frage(const TMeldung& m) override {
    // The hook comes first, so a disk it swaps or a file it creates is in place by the time the
    // run gets its answer and goes on.
    if (Beim) Beim(m);
    return TMeldungsSkript::Frage(m);
  }
};

class Installation : public TInstallerTest {
 protected:
  // The folder gives the root of C: an entry, so that an installation into "C:\" finds a target
  // that is not empty.
  Installation() { fs::create_directories(c_ / "Vorhanden"); }

  plattform::TDosDateisystem& Dos() {
    if (!stoer_) {
      stoer_.emplace(laufwerke_);
      stoer_->OrdnerWechseln("A:\\");
    }
    return *stoer_;
  }
  TStoerDateisystem& Stoer() {
    // Dos() is called for its side effect: it fills stoer_, which must not be dereferenced while
    // empty.
    Dos();
    return *stoer_;
  }

  // The script read from A:, then the fields as the user leaves them.
  void Lesen(const std::string& skript) {
    Skript(skript);
    SkriptLesen(zustand_, Dos(), fenster_, {}, plattform::TIniDatei::AusText("SYSTEM.INI", kSystemIni));
    // If reading the script stops the start, the first box shown explains why. The assertion
    // leaves only Lesen, not the calling test.
    ASSERT_FALSE(zustand_.StartAbbrechen) << (skript_.Meldungen().empty() ? "" : skript_.Meldungen()[0].text);
  }
  TLaufergebnis Lauf() { return BitBtn2Click(zustand_, Dos(), fenster_); }

  void AufA(const std::string& name, const std::string& inhalt = "x") { DateiSchreiben(a_ / name, inhalt); }

  // The box texts converted to CP1252, which is why the expected strings spell umlauts as single
  // bytes such as \xE4.
  L Texte() const {
    L t;
    for (const auto& m : skript_.Meldungen()) t.push_back(Cp1252(m.text));
    return t;
  }
  // Names in a host folder, sorted.
  static std::set<std::string> Namen(const fs::path& ordner) {
    // A folder that does not exist gives an empty set, so a test can compare a data folder that
    // was never created with {}.
    std::set<std::string> n;
    if (fs::exists(ordner))
      for (const auto& e : fs::directory_iterator(ordner)) n.insert(e.path().filename().string());
    return n;
  }

  std::optional<TStoerDateisystem> stoer_;
  // Several tests declare another THandelndesSkript of their own; the boxes shown from then on go
  // to that one, and its list starts empty.
  THandelndesSkript skript_;
  testhilfe::TWindowsAufzeichnung signale_;
};

// Ends inside [options], so a test can append further option lines such as ArchiveOverwrite=yes
// directly, before it opens the next section.
const std::string kSkript =
    "[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\nProgramdir=C:\\APPKIT\r\n";

TEST_F(Installation, EinfacheInstallationVonEinerDiskette) {
  AufA("SALRIX.EXE", "programm");
  AufA("liesmich.txt", "text");
  Lesen(kSkript + "[NOCOPY]\r\nINSTALL.INI\r\n");
  skript_.Knopf(TKnopf::OK);  // create the program folder
  const TLaufergebnis e = Lauf();
  EXPECT_TRUE(e.Beendet);
  EXPECT_FALSE(e.DateiFehler);
  EXPECT_EQ(Texte(), L{"Zielverzeichnis existiert nocht nicht! Anlegen?"});
  EXPECT_EQ(Namen(c_ / "APPKIT"), (std::set<std::string>{"SALRIX.EXE", "liesmich.txt"}));
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "SALRIX.EXE"), "programm");
  EXPECT_EQ(fenster_.LetzteDiskettenFertig, 1);
  EXPECT_EQ(zustand_.Optionen.Quellordner, "A:");
  EXPECT_EQ(Dos().AktuellerOrdner(), "A:\\") << "the run leaves the current folder at the source";
  // Every copy between its progress text and an empty one.
  ASSERT_EQ(fenster_.Fortschritte.size(), 4u);
  // Two files give four texts. The order in which the disk's files are found is not fixed, so only
  // the empty texts have a known place and the other two are compared as a set.
  EXPECT_EQ(fenster_.Fortschritte[1], "");
  EXPECT_EQ(fenster_.Fortschritte[3], "");
  EXPECT_EQ(std::set<std::string>({fenster_.Fortschritte[0], fenster_.Fortschritte[2]}),
            (std::set<std::string>{"Kopiere Datei SALRIX.EXE nach C:\\APPKIT",
                                   "Kopiere Datei liesmich.txt nach C:\\APPKIT"}));
}

// Each row leads a run to the box that ends it. Rows 3 and 4 show the order of the checks: the
// program folder is asked about first, so the question for the data folder is reached only after
// an "&OK" to the other.
TEST_F(Installation, MeldungenDerTabelle) {
  struct Fall {
    const char* name;
    std::string skript;
    // Runs after Lesen, because reading the script fills the fields it overwrites, and after the
    // reset of stoer_, which would drop the fault set in row 9.
    std::function<void()> vorher;
    // Answers in the order of the boxes. A box beyond them is answered by the script object
    // itself: row 5 queues OK for the folder question and nothing for the error box.
    std::vector<TKnopf> antworten;
    TMeldung erwartet;  // the last box of the run
  };
  const std::string mitDaten = kSkript + "[database]\r\nPath=DATEN\r\n";
  // clang-format off
  const std::vector<Fall> faelle = {
      {"1", mitDaten, [this] { fenster_.Edit3 = "D:\\DATEN"; }, {},
       {TMeldungsart::Fehler, "Fehler",
        "Das Zielverzeichnis enth\xE4lt eine Laufwerksbezeichnung!\r\nBitte \xE4ndern Sie das Verzeichnis!\r\n"
        "Sollte sich das Verzeichnis nicht \xE4ndern lassen, so fragen Sie Ihren Programmlieferanten nach Abhilfe!",
        {TKnopf::Abbruch}}},
      {"2", kSkript, [this] { fenster_.Edit2 = "C:\\"; }, {TKnopf::Abbrechen},
       {TMeldungsart::Bestaetigung, "Best\xE4tigen", "Wollen Sie wirklich in das Hauptverzeichnis \"C:\" installieren?",
        {TKnopf::OK, TKnopf::Abbrechen}}},
      {"3", kSkript, nullptr, {TKnopf::Abbrechen},
       {TMeldungsart::Information, "Information", "Zielverzeichnis existiert nocht nicht! Anlegen?",
        {TKnopf::OK, TKnopf::Abbrechen}}},
      {"4", mitDaten, nullptr, {TKnopf::OK, TKnopf::Abbrechen},
       {TMeldungsart::Information, "Information", "Datenverzeichnis existiert nocht nicht! Anlegen?",
        {TKnopf::OK, TKnopf::Abbrechen}}},
      {"5", kSkript, [this] { fenster_.Edit1 = "A:\\FEHLT\\"; }, {TKnopf::OK},
       {TMeldungsart::Fehler, "Fehler", "Angegebener Quellpfad \"A:\\FEHLT\" existiert nicht!", {TKnopf::Abbruch}}},
      {"6", kSkript + "[Diskno]\r\nDISK2.ID\r\n", nullptr, {TKnopf::OK},
       {TMeldungsart::Fehler, "Fehler", "Keine g\xFCltige Diskette oder falsches Verzeichnis", {TKnopf::Abbruch}}},
      {"7", kSkript + "[PROGRAMFILES]\r\nSALRIX.EXE\r\n",
       [this] { fenster_.Edit1 = "C:\\VORHANDEN"; }, {TKnopf::OK, TKnopf::Abbrechen},
       {TMeldungsart::Fehler, "Fehler", "Keine zu kopierenden Dateien gefunden!", {TKnopf::OK, TKnopf::Abbrechen}}},
      {"8", kSkript, [this] { DateiSchreiben(c_ / "APPKIT" / "A.TXT", "alt"); }, {TKnopf::Abbrechen},
       {TMeldungsart::Warnung, "Warnung", "Datei C:\\APPKIT\\A.TXT \374berschreiben?",
        {TKnopf::Nein, TKnopf::OK, TKnopf::Abbrechen, TKnopf::Alles}}},
      {"9", kSkript, [this] { Stoer().VollBei = "A.TXT"; }, {TKnopf::OK, TKnopf::Abbruch},
       {TMeldungsart::Fehler, "Fehler", "Fehler beim Kopieren von Datei A.TXT nach C:\\APPKIT",
        {TKnopf::Abbruch, TKnopf::Ignorieren}}},
  };
  // clang-format on
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string("row ") + f.name);
    testhilfe::TTempOrdner frisch;
    // Row 8 puts a file into C:\APPKIT; left there, it would spare the next row its folder
    // question and shift the queued answers by one.
    fs::remove_all(c_);
    fs::create_directories(c_ / "Vorhanden");
    AufA("A.TXT");
    zustand_ = {};
    fenster_ = {};
    stoer_.reset();
    Lesen(f.skript);
    if (f.vorher) f.vorher();
    THandelndesSkript boxen;
    for (TKnopf k : f.antworten) boxen.Knopf(k);
    const TLaufergebnis e = Lauf();
    EXPECT_FALSE(e.Beendet);
    // back() needs at least one box, so a run that asked nothing ends the test here.
    ASSERT_FALSE(boxen.Meldungen().empty());
    const TMeldung& m = boxen.Meldungen().back();
    EXPECT_EQ(m.art, f.erwartet.art);
    EXPECT_EQ(Cp1252(m.titel), f.erwartet.titel);
    EXPECT_EQ(Cp1252(m.text), f.erwartet.text);
    EXPECT_EQ(m.knoepfe, f.erwartet.knoepfe);
    EXPECT_EQ(fenster_.LetzteDiskettenFertig, 0);
  }
}

TEST_F(Installation, HauptverzeichnisUndLeererProgrammordner) {
  AufA("A.TXT", "neu");
  Lesen(kSkript);
  // Set after Lesen, which would otherwise put back the script's C:\APPKIT.
  fenster_.Edit2 = "C:\\";
  skript_.Knopf(TKnopf::OK);
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_EQ(Texte(), L{"Wollen Sie wirklich in das Hauptverzeichnis \"C:\" installieren?"})
      << "no question for the folder: C:'s root holds an entry";
  EXPECT_EQ(DateiInhalt(c_ / "A.TXT"), "neu");

  zustand_ = {};
  THandelndesSkript boxen;
  boxen.Knopf(TKnopf::OK);
  boxen.Knopf(TKnopf::OK);
  Lesen(kSkript);
  // An empty folder passes as a root directory and then as a missing one. The two queued OKs
  // answer these questions, and the run fails only when it tries to enter the folder.
  fenster_.Edit2 = "";
  EXPECT_THROW(Lauf(), plattform::EEAFehler) << "an empty folder cannot be entered";
  L texte;
  for (const auto& m : boxen.Meldungen()) texte.push_back(Cp1252(m.text));
  EXPECT_EQ(texte, (L{"Wollen Sie wirklich in das Hauptverzeichnis \"\" installieren?",
                      "Zielverzeichnis existiert nocht nicht! Anlegen?"}));
  EXPECT_FALSE(zustand_.LaufAktiv) << "a run that ended in an error can be started again";
}

TEST_F(Installation, OrdnerWerdenMitAllenOrdnernDarueberAngelegt) {
  AufA("A.TXT");
  Lesen(kSkript + "[database]\r\nPath=DATEN\\JAHR\r\n");
  // The trailing backslash is dropped before the data folder is joined on, as the expected
  // Datenordner shows.
  fenster_.Edit2 = "C:\\PROGRAMME\\FIRMA\\APPKIT\\";
  // One OK for the program folder and one for the data folder; the folders above them raise no
  // question of their own.
  skript_.Knopf(TKnopf::OK);
  skript_.Knopf(TKnopf::OK);
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_TRUE(fs::is_directory(c_ / "PROGRAMME" / "FIRMA" / "APPKIT" / "DATEN" / "JAHR"));
  EXPECT_EQ(zustand_.Optionen.Datenordner, "C:\\PROGRAMME\\FIRMA\\APPKIT\\DATEN\\JAHR")
      << "relative: below the program folder";

  // Refused: the window closes and nothing is made.
  zustand_ = {};
  THandelndesSkript boxen;
  boxen.Knopf(TKnopf::Abbrechen);
  Lesen(kSkript);
  fenster_.Edit2 = "C:\\ANDERS";
  EXPECT_FALSE(Lauf().Beendet);
  EXPECT_EQ(fenster_.Geschlossen, 1);
  EXPECT_FALSE(fs::exists(c_ / "ANDERS"));
}

// A host path typed into a folder field is taken in its DOS form, as with PATH= and --ziel; one
// that no drive holds ends the run with its error box.
TEST_F(Installation, HostpfadeInDenFeldern) {
  // The fields hold CP1252 while the host's paths are UTF-8, so the test folder's path is
  // converted before it is typed in.
  const std::string c = plattform::Utf8ZuCp1252(c_.string(), plattform::TUngueltigesUtf8::Fehler);
  const std::string a = plattform::Utf8ZuCp1252(a_.string(), plattform::TUngueltigesUtf8::Fehler);
  // clang-format off
  const struct {
    std::string quelle, ziel, daten;
    // False adds Datapathrelativ=no to the script, which allows a data folder with a drive of its
    // own.
    bool relativ;
    // The first lines of the error boxes. The length rows count the DOS form: "C:\" and 98 letters
    // make 101. In the last row the program folder has 3 + 93 = 96 and is accepted, but "\DATEN"
    // adds 6 and the data folder reaches 102.
    L texte;
    fs::path programm, beispiel;  // where the two files land; empty: nothing installed
  } faelle[] = {
      {a, c + "/Lohn Programme", "BEISPIELE", true, {}, c_ / "Lohn Programme", c_ / "Lohn Programme" / "BEISPIELE"},
      {"A:\\", "C:\\APPKIT", c + "/DATEN", false, {}, c_ / "APPKIT", c_ / "DATEN"},
      // The host path names a drive: a relative data folder must not.
      {"A:\\", "C:\\APPKIT", c + "/DATEN", true, {"Das Zielverzeichnis enth\xE4lt eine Laufwerksbezeichnung!"}, {}, {}},
      {"A:\\", "/nirgends/APPKIT", "DATEN", true, {"Zielverzeichnis: kein Laufwerk erreicht /nirgends/APPKIT"}, {}, {}},
      {"/nirgends", "C:\\APPKIT", "DATEN", true, {"Quellverzeichnis: kein Laufwerk erreicht /nirgends"}, {}, {}},
      {"A:\\", "C:\\APPKIT", "/nirgends", false, {"Datenverzeichnis: kein Laufwerk erreicht /nirgends"}, {}, {}},
      // Longer than a folder may be: refused, never cut into another folder.
      {"A:\\", c + "/" + std::string(98, 'L'), "DATEN", true,
       {"Zielverzeichnis: der Pfad ist 101 Zeichen lang, m\xF6glich sind h\366chstens 100: C:\\" + std::string(98, 'L')},
       {}, {}},
      {"A:\\", "C:\\" + std::string(93, 'L'), "DATEN", true,
       {"Datenverzeichnis: der Pfad ist 102 Zeichen lang, m\xF6glich sind h\366chstens 100: C:\\" + std::string(93, 'L') +
        "\\DATEN"},
       {}, {}},
  };
  // clang-format on
  AufA("SALRIX.EXE", "p");
  AufA("BEISPIEL.DAT", "d");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ziel + " " + f.daten);
    fs::remove_all(c_);
    // The data folder is there from the start, for the row that names it by its host path.
    fs::create_directories(c_ / "DATEN");
    zustand_ = {};
    THandelndesSkript boxen;
    Lesen(kSkript + (f.relativ ? "" : "Datapathrelativ=no\r\n") +
          "[database]\r\nPath=DATEN\r\n[PROGRAMFILES]\r\nSALRIX.EXE\r\n");
    // The fields are typed in after the script is read, since reading it sets them.
    fenster_.Edit1 = f.quelle;
    fenster_.Edit2 = f.ziel;
    fenster_.Edit3 = f.daten;
    const bool beendet = Lauf().Beendet;
    L texte;
    // Questions about missing folders appear here too and are not what is compared, so only error
    // boxes count, each cut at its first line break.
    for (const auto& m : boxen.Meldungen())
      if (m.art == TMeldungsart::Fehler) texte.push_back(Cp1252(m.text.substr(0, m.text.find('\r'))));
    EXPECT_EQ(texte, f.texte);
    // A row without a program folder expects the run to stop, and the files are then not looked
    // at.
    EXPECT_EQ(beendet, !f.programm.empty());
    if (f.programm.empty()) continue;
    EXPECT_EQ(DateiInhalt(f.programm / "SALRIX.EXE"), "p");
    EXPECT_EQ(DateiInhalt(f.beispiel / "BEISPIEL.DAT"), "d");
  }
}

TEST_F(Installation, DatenordnerAufDemEigenenLaufwerk) {
  // The drive is set before Lesen, whose call of Dos() creates the file system.
  laufwerke_.Setzen('D', ordner_.Pfad() / "d");
  fs::create_directories(ordner_.Pfad() / "d");
  AufA("SALRIX.EXE");
  AufA("BEISPIEL.DAT", "daten");
  Lesen(kSkript + "Datapathrelativ=no\r\n[database]\r\nPath=D:\\DATEN\r\n[PROGRAMFILES]\r\nSALRIX.EXE\r\n");
  skript_.Knopf(TKnopf::OK);
  skript_.Knopf(TKnopf::OK);
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_EQ(Namen(c_ / "APPKIT"), std::set<std::string>{"SALRIX.EXE"});
  // This script has no NOCOPY, so INSTALL.INI is an unlisted file like BEISPIEL.DAT and follows it
  // to the data folder.
  EXPECT_EQ(Namen(ordner_.Pfad() / "d" / "DATEN"), (std::set<std::string>{"BEISPIEL.DAT", "INSTALL.INI"}));
}

TEST_F(Installation, ProgrammUndDatenordnerDurchgaenge) {
  // clang-format off
  struct Fall {
    const char* name;
    std::string abschnitte;
    // True adds the [database] section and with it a second folder question.
    bool datenordner;
    std::set<std::string> programm, daten;
  } const faelle[] = {
      {"everything to the program folder, the script included", "", false,
       {"SALRIX.EXE", "HILFE.HLP", "BEISPIEL.DAT", "INSTALL.INI"}, {}},
      {"never what NOCOPY names", "[NOCOPY]\r\ninstall.ini\r\nHILFE.HLP\r\n", false, {"SALRIX.EXE", "BEISPIEL.DAT"}, {}},
      {"listed files to the program folder, the rest nowhere without a data folder",
       "[PROGRAMFILES]\r\nSALRIX.EXE\r\nHILFE.HLP\r\n", false, {"SALRIX.EXE", "HILFE.HLP"}, {}},
      {"the rest to the data folder", "[PROGRAMFILES]\r\nSALRIX.EXE\r\nHILFE.HLP\r\n[NOCOPY]\r\nINSTALL.INI\r\n", true,
       {"SALRIX.EXE", "HILFE.HLP", "DATEN"}, {"BEISPIEL.DAT"}},
      {"a data folder without PROGRAMFILES gets nothing", "", true,
       {"SALRIX.EXE", "HILFE.HLP", "BEISPIEL.DAT", "INSTALL.INI", "DATEN"}, {}},
  };
  // clang-format on
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // With the program folder gone each row meets its folder questions afresh, and no file of the
    // row before can pass for one of its own.
    fs::remove_all(c_ / "APPKIT");
    for (const char* n : {"SALRIX.EXE", "HILFE.HLP", "BEISPIEL.DAT"}) AufA(n);
    zustand_ = {};
    fenster_ = {};
    Lesen(kSkript + (f.datenordner ? "[database]\r\nPath=DATEN\r\n" : "") + f.abschnitte);
    // One OK for each folder that is missing, so no answer is left over for the next row.
    skript_.Knopf(TKnopf::OK);
    if (f.datenordner) skript_.Knopf(TKnopf::OK);
    EXPECT_TRUE(Lauf().Beendet);
    EXPECT_EQ(Namen(c_ / "APPKIT"), f.programm);
    // In rows without a data folder this path does not exist, and Namen returns the empty set the
    // row expects.
    EXPECT_EQ(Namen(c_ / "APPKIT" / "DATEN"), f.daten);
  }
}

// The string is built from a range, not a C string, so zero bytes in the archive are kept.
void ArchivSchreiben(const fs::path& datei, const std::vector<TTestMitglied>& mitglieder) {
  const TBytes archiv = Archiv(mitglieder);
  DateiSchreiben(datei, std::string(archiv.begin(), archiv.end()));
}

// A.TXT is copied, B.TXT comes from the archive; both lie in the program folder already.
TEST_F(Installation, UeberschreibenFragenJeAntwort) {
  // "&Nein" keeps A.TXT and the run goes on to the archive, which asks for itself: two boxes.
  // "&Abbruch" ends the run before the archive, so B.TXT stays old after one box. "&Alles" also
  // answers for the archive, so one box is enough there too.
  struct Fall {
    TKnopf antwort;
    bool beendet;
    std::string a, b;    // afterwards
    std::size_t fragen;  // the file's question and the archive's
  } const faelle[] = {
      {TKnopf::Nein, true, "alt A", "aus dem Archiv", 2},
      {TKnopf::OK, true, "neu A", "aus dem Archiv", 2},
      {TKnopf::Abbrechen, false, "alt A", "alt B", 1},
      {TKnopf::Alles, true, "neu A", "aus dem Archiv", 1},  // and the archive gets OhneNachfrage
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(plattform::Knopftext(f.antwort));
    // With these files the program folder exists, so no folder question comes first and box 0 is
    // the one about A.TXT.
    DateiSchreiben(c_ / "APPKIT" / "A.TXT", "alt A");
    DateiSchreiben(c_ / "APPKIT" / "B.TXT", "alt B");
    AufA("A.TXT", "neu A");
    ArchivSchreiben(a_ / "SETUP.ARC", {Kodiert(2, "B.TXT", Bytes("aus dem Archiv"))});
    zustand_ = {};
    fenster_ = {};
    THandelndesSkript boxen;
    Lesen(kSkript + "[NOCOPY]\r\nINSTALL.INI\r\n[Archives]\r\nSETUP=PROG\r\n");
    boxen.Knopf(f.antwort);
    // Meant for the archive's question. Where that never comes, the answer goes away with this
    // row's boxen.
    boxen.Knopf(TKnopf::OK);
    EXPECT_EQ(Lauf().Beendet, f.beendet);
    EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "A.TXT"), f.a);
    EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "B.TXT"), f.b);
    ASSERT_EQ(boxen.Meldungen().size(), f.fragen);
    // The octal escape is needed: in "\xFCberschreiben" the letters b and e would be read as
    // further hex digits.
    EXPECT_EQ(Cp1252(boxen.Meldungen()[0].text), "Datei C:\\APPKIT\\A.TXT \374berschreiben?");
    if (f.fragen == 2) {
      const TMeldung& arc = boxen.Meldungen()[1];
      EXPECT_EQ(arc.art, TMeldungsart::Information);
      EXPECT_EQ(Cp1252(arc.text), "C:\\APPKIT\\B.TXT \374berschreiben?");
      // The archive's question offers no "&Abbruch", unlike the one for plain files.
      EXPECT_EQ(arc.knoepfe, (std::vector<TKnopf>{TKnopf::Nein, TKnopf::OK, TKnopf::Alles}));
    }
  }
}

// In the data folder pass "&Abbruch" only skips the file.
TEST_F(Installation, AbbruchImDatenordnerUeberspringtNur) {
  DateiSchreiben(c_ / "APPKIT" / "DATEN" / "A.DAT", "alt");
  AufA("A.DAT", "neu");
  AufA("B.DAT", "neu");
  AufA("SALRIX.EXE");
  // Only SALRIX.EXE is listed, so A.DAT and B.DAT are copied in the pass for the data folder. Both
  // folders exist already, and the single queued answer goes to the question about A.DAT.
  Lesen(kSkript + "[database]\r\nPath=DATEN\r\n[PROGRAMFILES]\r\nSALRIX.EXE\r\n[NOCOPY]\r\nINSTALL.INI\r\n");
  skript_.Knopf(TKnopf::Abbrechen);
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_EQ(Texte(), L{"Datei C:\\APPKIT\\DATEN\\A.DAT \374berschreiben?"});
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "DATEN" / "A.DAT"), "alt");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "DATEN" / "B.DAT"), "neu");
}

// ArchiveOverwrite=yes: no question at all, plain files and members alike.
TEST_F(Installation, ArchiveOverwriteFragtNie) {
  DateiSchreiben(c_ / "APPKIT" / "A.TXT", "alt A");
  DateiSchreiben(c_ / "APPKIT" / "B.TXT", "alt B");
  AufA("A.TXT", "neu A");
  ArchivSchreiben(a_ / "SETUP.ARC", {Kodiert(2, "B.TXT", Bytes("aus dem Archiv"))});
  // The archive is named with its extension here and without it in the test before; both forms
  // find SETUP.ARC.
  Lesen(kSkript + "ArchiveOverwrite=yes\r\n[Archives]\r\nSETUP.ARC=PROG\r\n");
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_TRUE(skript_.Meldungen().empty());
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "A.TXT"), "neu A");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "B.TXT"), "aus dem Archiv");
}

TEST_F(Installation, ArchiveInDenProgrammUndDenDatenordner) {
  ArchivSchreiben(a_ / "PROG.ARC", {Kodiert(3, "P.TXT", Bytes("pppppppp programm"))});
  ArchivSchreiben(a_ / "daten.pak", {Kodiert(4, "D.TXT", Bytes("daten daten daten"))});
  ArchivSchreiben(a_ / "LEER.ARC", {Kodiert(2, "L.TXT", Bytes("l"))});
  AufA("SALRIX.EXE");
  // The names are matched without regard to case, and "prog" finds PROG.ARC although it has no
  // extension. "Programm" leads to the program folder just as "PROG" does elsewhere.
  Lesen(kSkript + "[database]\r\nPath=Daten\r\n[PROGRAMFILES]\r\nSALRIX.EXE\r\n[NOCOPY]\r\nINSTALL.INI\r\n"
                  "[Archives]\r\nprog=Programm\r\nDATEN.PAK=daten\r\nLEER.ARC=\r\nFEHLT=PROG\r\n");
  skript_.Knopf(TKnopf::OK);
  skript_.Knopf(TKnopf::OK);
  const TLaufergebnis e = Lauf();
  EXPECT_TRUE(e.Beendet);
  // An archive that is missing, as FEHLT is here, gives no report either.
  EXPECT_TRUE(e.Archivberichte.empty());
  EXPECT_EQ(Namen(c_ / "APPKIT"), (std::set<std::string>{"SALRIX.EXE", "P.TXT", "Daten"}));
  EXPECT_EQ(Namen(c_ / "APPKIT" / "Daten"), (std::set<std::string>{"D.TXT", "L.TXT"}))
      << "archives are never copied as files; an empty destination word means the data folder";
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "P.TXT"), "pppppppp programm");
  // The archive on no disk is never mentioned.
  L entpacken;
  // rfind with position 0 tests only the start of the text, which leaves out the texts of the
  // plain copies.
  for (const auto& t : fenster_.Fortschritte)
    if (t.rfind("Entpacke", 0) == 0) entpacken.push_back(t);
  EXPECT_EQ(entpacken, (L{"Entpacke Archivdatei PROG.ARC nach: C:\\APPKIT",
                          "Entpacke Archivdatei DATEN.PAK nach: C:\\APPKIT\\DATEN",
                          "Entpacke Archivdatei LEER.ARC nach: C:\\APPKIT\\DATEN"}));
  EXPECT_EQ(Texte(),
            (L{"Zielverzeichnis existiert nocht nicht! Anlegen?", "Datenverzeichnis existiert nocht nicht! Anlegen?"}));
}

// The mend: a damaged archive is reported before the end, in a warning box.
// An archive member takes the old file's place only once it is whole: a medium that fills up
// while it is written leaves the old file, with the question answered "&OK" too. Members whose
// names begin with "." are refused with the archive's report; a long program folder is never
// cut to the archive unit's 79 characters.
TEST_F(Installation, ArchivmitgliederWieKopien) {
  const std::string alt(30000, 'a');
  std::string neu(100000, '\0');
  // The product alone would repeat every 256 bytes; the added i / 97 shifts the pattern, so that a
  // block written twice or in the wrong place changes the content.
  for (std::size_t i = 0; i < neu.size(); ++i) neu[i] = static_cast<char>(i * 31 + i / 97);
  // The length is 3 + 60 + 1 + 30 = 94 characters: more than 79, yet within the 100 a folder may
  // have.
  const std::string lang = "C:\\" + std::string(60, 'L') + "\\" + std::string(30, 'M');
  const fs::path langHost = c_ / std::string(60, 'L') / std::string(30, 'M');
  const struct {
    const char* name;
    std::string programmordner;
    bool ueberschreiben;  // ArchiveOverwrite=yes; otherwise the question is answered "&OK"
    // 61440 is less than the 100000 bytes of the new BIG.DAT, so the medium is full in the middle
    // of the member.
    std::size_t platz;    // bytes the medium takes of BIG.DAT; 0: all
    fs::path ordner;
    std::map<std::string, std::string> danach;  // the files of the folder afterwards
    // Reports that follow the one about .BASHRC, which is the same in all rows. A failed write
    // appears twice.
    L berichte;
  } faelle[] = {
      {"voll",
       "C:\\APPKIT",
       true,
       61440,
       c_ / "APPKIT",
       {{"BIG.DAT", alt}, {"OK.TXT", "gut"}},
       {"Fehler beim Schreiben auf BIG.DAT", "Fehler beim Schreiben auf BIG.DAT"}},
      {"voll nach der Frage",
       "C:\\APPKIT",
       false,
       61440,
       c_ / "APPKIT",
       {{"BIG.DAT", alt}, {"OK.TXT", "gut"}},
       {"Fehler beim Schreiben auf BIG.DAT", "Fehler beim Schreiben auf BIG.DAT"}},
      {"ganz", "C:\\APPKIT", true, 0, c_ / "APPKIT", {{"BIG.DAT", neu}, {"OK.TXT", "gut"}}, {}},
      {"langer Ordner", lang, true, 0, langHost, {{"BIG.DAT", neu}, {"OK.TXT", "gut"}}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(a_);
    fs::remove_all(c_);
    fs::create_directories(f.ordner);
    DateiSchreiben(f.ordner / "BIG.DAT", alt);
    ArchivSchreiben(a_ / "SETUP.ARC", {Kodiert(2, ".BASHRC", Bytes("rm -rf ~")), Kodiert(2, "BIG.DAT", Bytes(neu)),
                                       Kodiert(2, "OK.TXT", Bytes("gut"))});
    AufA("SALRIX.EXE");
    // Drops the fault of the row before; the rows with platz 0 rely on a medium without a limit.
    stoer_.reset();
    zustand_ = {};
    // skript_ serves all rows and keeps adding to its list, so only the texts from this index on
    // belong to the row.
    const std::size_t vorher = skript_.Meldungen().size();
    Lesen("[options]\r\nProgramname=SALRIX.EXE\r\nProgramdisplay=Gehaltsrechner\r\nProgramdir=" + f.programmordner +
          "\r\n" + (f.ueberschreiben ? "ArchiveOverwrite=yes\r\n" : "") +
          "[PROGRAMFILES]\r\nSALRIX.EXE\r\n[Archives]\r\nSETUP=PROG\r\n");
    if (f.platz != 0) {
      // Set after Lesen, on the file system that the run will use.
      Stoer().VollBei = "BIG.DAT";
      Stoer().Platz = f.platz;
    }
    // One answer is enough: BIG.DAT is the only file of the archive that lies in the folder
    // beforehand.
    if (!f.ueberschreiben) skript_.Knopf(TKnopf::OK);  // "C:\APPKIT\BIG.DAT überschreiben?"
    const TLaufergebnis e = Lauf();
    EXPECT_TRUE(e.Beendet);
    const L alle = Texte();
    const L texte(alle.begin() + static_cast<std::ptrdiff_t>(vorher), alle.end());
    EXPECT_EQ(std::count(texte.begin(), texte.end(), "C:\\APPKIT\\BIG.DAT \374berschreiben?"),
              f.ueberschreiben ? 0 : 1);
    std::map<std::string, std::string> danach;
    // SALRIX.EXE comes from the plain copy and is left out; a temporary file left behind would
    // stay in the map and fail the comparison.
    for (const std::string& name : Namen(f.ordner))
      if (name != "SALRIX.EXE") danach[name] = DateiInhalt(f.ordner / name);
    // Compared inside EXPECT_TRUE, so that a failure does not print the files with their 100000
    // bytes.
    EXPECT_TRUE(danach == f.danach) << "the folder holds " << danach.size() << " files, no temporary one";
    ASSERT_EQ(e.Archivberichte.size(), 1u);
    // The refused member stands first in the archive, and so does its report; the members after it
    // are still extracted.
    L berichte = {"Unzul\xE4ssiger Dateiname im Archiv: .BASHRC"};
    berichte.insert(berichte.end(), f.berichte.begin(), f.berichte.end());
    EXPECT_EQ(e.Archivberichte[0].Meldungen, berichte);
  }
}

TEST_F(Installation, BeschaedigtesArchivInDerWarnung) {
  TTestMitglied kaputt = Kodiert(2, "K.TXT", Bytes("kaputt"));
  // One flipped bit in the stored checksum; the member's data stay whole, so the CRC check is what
  // fails.
  kaputt.Crc ^= 1;
  ArchivSchreiben(a_ / "EINS.ARC", {kaputt, Kodiert(2, "G.TXT", Bytes("gut"))});
  ArchivSchreiben(a_ / "ZWEI.ARC", {Kodiert(2, "H.TXT", Bytes("gut"))});
  DateiSchreiben(a_ / "DREI.ARC", "kein Archiv");
  Lesen(kSkript + "[Archives]\r\nEINS=PROG\r\nZWEI=PROG\r\nDREI=PROG\r\n");
  // The check has to be made while the box is open, since after the run the count is 1 whichever
  // came first.
  skript_.Beim = [this](const TMeldung& m) {
    if (m.art == TMeldungsart::Warnung) {
      EXPECT_EQ(fenster_.LetzteDiskettenFertig, 0) << "before the Program Manager";
    }
  };
  skript_.Knopf(TKnopf::OK);
  const TLaufergebnis e = Lauf();
  EXPECT_TRUE(e.Beendet);
  // ZWEI.ARC unpacked without an error and gets no report, so DREI.ARC follows EINS.ARC directly.
  ASSERT_EQ(e.Archivberichte.size(), 2u);
  EXPECT_EQ(e.Archivberichte[0].Archiv, "EINS.ARC");
  EXPECT_EQ(e.Archivberichte[0].Meldungen, L{"K.TXT: CRC-Fehler"}) << "each report names its member";
  EXPECT_EQ(e.Archivberichte[1].Archiv, "DREI.ARC");
  // The question for the program folder and one warning for both archives together.
  ASSERT_EQ(skript_.Meldungen().size(), 2u);
  const TMeldung& w = skript_.Meldungen()[1];
  EXPECT_EQ(w.art, TMeldungsart::Warnung);
  EXPECT_EQ(w.titel, "Warnung");
  EXPECT_EQ(w.knoepfe, std::vector<TKnopf>{TKnopf::OK});
  EXPECT_EQ(Cp1252(w.text),
            "Beim Entpacken der Archive wurden Fehler gemeldet:\r\n\r\nEINS.ARC:\r\nK.TXT: CRC-Fehler\r\n\r\n"
            "DREI.ARC:\r\nDREI.ARC ist kein Archiv oder besch\344digt\r\nDREI.ARC ist kein Archiv oder besch\344digt");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "G.TXT"), "gut") << "the rest of the archive is extracted";
  EXPECT_EQ(fenster_.LetzteDiskettenFertig, 1);
}

TEST_F(Installation, DreiDiskettenMitKennungen) {
  AufA("EINS.TXT", "1");
  Lesen(kSkript + "[NOCOPY]\r\nINSTALL.INI\r\n[Diskno]\r\nDISK2.ID\r\nDISK3.ID\r\n");
  // Disk 2 goes in at the second request, disk 3 at the first.
  int bitten = 0;
  // At the first request bitten becomes 1 and the disk stays, so the same request comes again. At
  // the second the folder of A: is emptied and filled as disk 2, and the third request brings disk
  // 3.
  skript_.Beim = [&](const TMeldung& m) {
    if (m.art != TMeldungsart::Ohne) return;
    ++bitten;
    if (m.text == "Bitte legen Sie Diskette Nr. 2 ein" && bitten == 2) {
      fs::remove_all(a_);
      AufA("DISK2.ID");
      AufA("EINS.TXT", "1 von Diskette 2");
      AufA("ZWEI.TXT", "2");
    }
    if (m.text == "Bitte legen Sie Diskette Nr. 3 ein") {
      fs::remove_all(a_);
      // The script says DISK3.ID: the identification file is found whatever its case, and is
      // copied under the name it has on the disk.
      AufA("disk3.id");
      AufA("DREI.TXT", "3");
    }
  };
  skript_.Knopf(TKnopf::OK);
  const TLaufergebnis e = Lauf();
  EXPECT_TRUE(e.Beendet);
  EXPECT_EQ(Texte(), (L{"Zielverzeichnis existiert nocht nicht! Anlegen?", "Bitte legen Sie Diskette Nr. 2 ein",
                        "Bitte legen Sie Diskette Nr. 2 ein", "Bitte legen Sie Diskette Nr. 3 ein"}));
  for (const auto& m : skript_.Meldungen())
    if (m.art == TMeldungsart::Ohne) {
      EXPECT_EQ(m.titel, "installer_tests") << "the plain box carries the program's file name";
      EXPECT_EQ(m.knoepfe, std::vector<TKnopf>{TKnopf::OK});
    }
  // One tone for each of the three requests, the repeated one included.
  EXPECT_EQ(signale_.Toene(), (std::vector<unsigned>{0x20, 0x20, 0x20}));
  EXPECT_EQ(Namen(c_ / "APPKIT"), (std::set<std::string>{"EINS.TXT", "ZWEI.TXT", "DREI.TXT", "DISK2.ID", "disk3.id"}));
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "EINS.TXT"), "1 von Diskette 2")
      << "copied from disk 1 and again from disk 2 without a question: the contents were taken at the start";
}

// A drive that names the disks' folders holds the whole set: each disk is found in turn without a
// box, and only one that none of them holds is asked for.
TEST_F(Installation, DiskettenInOrdnernEinesLaufwerks) {
  const fs::path satz = ordner_.Pfad() / "satz";
  DateiSchreiben(satz / "DISK1" / "INSTALL.INI",
                 kSkript + "[NOCOPY]\r\nINSTALL.INI\r\n[Diskno]\r\nDISK2.ID\r\nDISK3.ID\r\n");
  DateiSchreiben(satz / "DISK1" / "EINS.TXT", "1");
  DateiSchreiben(satz / "DISK2" / "disk2.id", "");
  DateiSchreiben(satz / "DISK2" / "ZWEI.TXT", "2");
  DateiSchreiben(satz / "DISK3" / "DISK3.ID", "");
  DateiSchreiben(satz / "DISK3" / "DREI.TXT", "3");
  // The order of the folders is that of the disks; the script is read from the first.
  laufwerke_.Setzen('A', {satz / "DISK1", satz / "DISK2", satz / "DISK3"});
  skript_.Knopf(TKnopf::OK);
  // The script already lies in DISK1, so SkriptLesen is called directly and Lesen, which takes the
  // script as text, is not used.
  SkriptLesen(zustand_, Dos(), fenster_, {}, plattform::TIniDatei::AusText("SYSTEM.INI", kSystemIni));
  ASSERT_FALSE(zustand_.StartAbbrechen);
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_EQ(Texte(), L{"Zielverzeichnis existiert nocht nicht! Anlegen?"}) << "no disk asked for";
  EXPECT_TRUE(signale_.Toene().empty());
  EXPECT_EQ(Namen(c_ / "APPKIT"), (std::set<std::string>{"EINS.TXT", "ZWEI.TXT", "DREI.TXT", "disk2.id", "DISK3.ID"}));

  // Disk 3 lies in none of the folders: it is asked for, and found once it is put into one.
  fs::remove(satz / "DISK3" / "DISK3.ID");
  zustand_ = {};
  stoer_.reset();
  THandelndesSkript boxen;
  boxen.Beim = [&](const TMeldung& m) {
    // The file goes into the folder of disk 2, which shows that the search covers all folders of
    // the drive and not just the third.
    if (m.art == TMeldungsart::Ohne) DateiSchreiben(satz / "DISK2" / "DISK3.ID", "");
  };
  SkriptLesen(zustand_, Dos(), fenster_, {}, plattform::TIniDatei::AusText("SYSTEM.INI", kSystemIni));
  EXPECT_TRUE(Lauf().Beendet);
  L bitten;
  // The files of the first run are still in the program folder and can raise questions of their
  // own, so only the plain boxes are counted.
  for (const auto& m : boxen.Meldungen())
    if (m.art == TMeldungsart::Ohne) bitten.push_back(m.text);
  EXPECT_EQ(bitten, L{"Bitte legen Sie Diskette Nr. 3 ein"});
}

TEST_F(Installation, FuenfFehlversucheGebenZeile6) {
  AufA("EINS.TXT");
  Lesen(kSkript + "[Diskno]\r\nDISK2.ID\r\n");
  // Answers the folder question only. The requests that follow get the script object's own answer,
  // which counts as "OK", and so all five attempts are used up.
  skript_.Knopf(TKnopf::OK);
  EXPECT_FALSE(Lauf().Beendet);
  L erwartet{"Zielverzeichnis existiert nocht nicht! Anlegen?"};
  for (int i = 0; i < 5; ++i) erwartet.push_back("Bitte legen Sie Diskette Nr. 2 ein");
  erwartet.push_back("Keine g\xFCltige Diskette oder falsches Verzeichnis");
  EXPECT_EQ(Texte(), erwartet);
  // One tone for each request and none for the closing error box.
  EXPECT_EQ(signale_.Toene().size(), 5u);
  EXPECT_EQ(fenster_.LetzteDiskettenFertig, 0);
}

// A box answered without its one button (the terminal's input ended) stops at once.
TEST_F(Installation, DiskettenbitteOhneAntwortHoertAuf) {
  AufA("EINS.TXT");
  Lesen(kSkript + "[Diskno]\r\nDISK2.ID\r\n");
  skript_.Knopf(TKnopf::OK);
  // The plain box has only an "OK" button, so this answer means that nobody pressed it; one
  // request is made instead of five.
  skript_.Knopf(TKnopf::Abbruch);
  EXPECT_FALSE(Lauf().Beendet);
  EXPECT_EQ(Texte(), (L{"Zielverzeichnis existiert nocht nicht! Anlegen?", "Bitte legen Sie Diskette Nr. 2 ein",
                        "Keine g\xFCltige Diskette oder falsches Verzeichnis"}));
}

TEST_F(Installation, LeereDisketteWirdNeuGelesen) {
  fs::create_directories(c_ / "QUELLE");
  DateiSchreiben(c_ / "QUELLE" / ".versteckt", "");
  Lesen(kSkript);
  // The script still comes from A:, but the files are taken from a folder that holds nothing
  // except a hidden file.
  fenster_.Edit1 = "C:\\QUELLE";
  skript_.Knopf(TKnopf::OK);
  // The first OK creates the program folder, the second answers "Keine zu kopierenden Dateien
  // gefunden!" and makes the run read the source again. The hook has written JETZT.TXT by then.
  skript_.Knopf(TKnopf::OK);
  skript_.Beim = [&](const TMeldung& m) {
    if (m.text == "Keine zu kopierenden Dateien gefunden!") DateiSchreiben(c_ / "QUELLE" / "JETZT.TXT", "da");
  };
  EXPECT_TRUE(Lauf().Beendet);
  EXPECT_EQ(Namen(c_ / "APPKIT"), std::set<std::string>{"JETZT.TXT"}) << "hidden files are no files of the disk";
}

TEST_F(Installation, HoechstensZweihundertDateienJeDiskette) {
  // More than the 200 files a disk may give. INSTALL.INI is on the disk as well and is not
  // excluded, so it competes for a place too.
  for (int i = 0; i < 230; ++i) AufA("D" + std::to_string(i) + ".TXT");
  Lesen(kSkript);
  skript_.Knopf(TKnopf::OK);
  EXPECT_TRUE(Lauf().Beendet);
  std::set<std::string> erste;
  // Which files come first depends on the host's file system, so the expected set is taken from
  // the same kind of search with the same limit.
  for (const auto& e : plattform::TDosDateisystem(laufwerke_).Suchen("A:\\*.*", plattform::kDosArchiv, 200))
    erste.insert(e.Name);
  EXPECT_EQ(Namen(c_ / "APPKIT"), erste) << "the first 200 the file system returns";
}

// The mend: a full disk gives "Fehler beim Kopieren von Datei …" and leaves the file it was to
// replace as it was.
TEST_F(Installation, VolleDisketteLaesstDieAlteDateiStehen) {
  DateiSchreiben(c_ / "APPKIT" / "GROSS.DAT", "die gute alte Datei");
  AufA("GROSS.DAT", std::string(20000, 'n'));
  AufA("KLEIN.TXT", "klein");
  // ArchiveOverwrite=yes suppresses the question about GROSS.DAT, so the only answer queued goes
  // to the error box.
  Lesen(kSkript + "ArchiveOverwrite=yes\r\n[NOCOPY]\r\nINSTALL.INI\r\n");
  Stoer().VollBei = "GROSS.DAT";
  // 9000 of 20000 bytes fit, so the copy breaks off after part of the file has been written.
  Stoer().Platz = 9000;
  skript_.Knopf(TKnopf::Ignorieren);
  const TLaufergebnis e = Lauf();
  EXPECT_TRUE(e.Beendet);
  // An ignored failure stays on record in the result although the run reached its end.
  EXPECT_TRUE(e.DateiFehler);
  EXPECT_EQ(Texte(), L{"Fehler beim Kopieren von Datei GROSS.DAT nach C:\\APPKIT"});
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "GROSS.DAT"), "die gute alte Datei");
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "KLEIN.TXT"), "klein") << "\"&Ignorieren\" goes on";
  EXPECT_EQ(Namen(c_ / "APPKIT"), (std::set<std::string>{"GROSS.DAT", "KLEIN.TXT"})) << "no temporary file left";
}

// Hostile things on a disk and at the targets. A disk file whose host name holds a separator of
// DOS paths is not seen (it would be copied out of the program folder); a named pipe, a link to
// one or a folder where a file goes is a failed copy ("Fehler beim Kopieren …"), never opened for
// writing.
TEST_F(Installation, FeindlicheNamenUndZiele) {
  const fs::path ziel = c_ / "APPKIT" / "PROG.EXE";
  const fs::path fremd = ordner_.Pfad() / "fremd";
  fs::create_directories(fremd);
  // On the host a backslash and a colon are ordinary characters in a file name, which is what
  // makes the first two rows possible. The other rows put something that is no regular file where
  // PROG.EXE should go.
  const struct {
    const char* name;
    std::function<void()> anlegen;
    L texte;
  } faelle[] = {
      {"Q\\..\\..\\..\\EVIL.TXT", [&] { AufA("Q\\..\\..\\..\\EVIL.TXT", "boese"); }, {}},
      {"A:EVIL.TXT", [&] { AufA("A:EVIL.TXT", "boese"); }, {}},
      {"Rohr",
       [&] { ASSERT_EQ(::mkfifo(ziel.c_str(), 0600), 0); },
       {"Fehler beim Kopieren von Datei PROG.EXE nach C:\\APPKIT"}},
      {"Verweis auf ein Rohr",
       [&] {
         ASSERT_EQ(::mkfifo((fremd / "rohr").c_str(), 0600), 0);
         fs::create_symlink(fremd / "rohr", ziel);
       },
       {"Fehler beim Kopieren von Datei PROG.EXE nach C:\\APPKIT"}},
      {"Ordner",
       [&] { fs::create_directories(ziel / "INNEN"); },
       {"Fehler beim Kopieren von Datei PROG.EXE nach C:\\APPKIT"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(a_);
    fs::remove_all(c_);
    fs::remove_all(fremd);
    fs::create_directories(c_ / "APPKIT");
    fs::create_directories(fremd);
    AufA("PROG.EXE", "programm");
    // Runs after the folders are emptied and created again, because the pipes and the link need
    // their parent folders.
    f.anlegen();
    stoer_.reset();
    zustand_ = {};
    const std::size_t vorher = skript_.Meldungen().size();
    Lesen(kSkript + "[NOCOPY]\r\nINSTALL.INI\r\n");
    // A reader of each pipe, so that writing into it cannot hang the test: it would show here.
    std::vector<int> leser;
    // is_fifo follows links, so in the row with the link both paths are opened and lead to the
    // same pipe. O_NONBLOCK lets the open return although nobody writes.
    for (const fs::path& rohr : {ziel, fremd / "rohr"})
      if (fs::is_fifo(rohr)) leser.push_back(::open(rohr.c_str(), O_RDONLY | O_NONBLOCK));
    skript_.Knopf(TKnopf::Ignorieren);
    const TLaufergebnis e = Lauf();
    EXPECT_TRUE(e.Beendet);
    // The first two rows expect no box and no error: the strange name is passed over and PROG.EXE
    // is copied as usual.
    EXPECT_EQ(e.DateiFehler, !f.texte.empty());
    L texte = Texte();
    texte.erase(texte.begin(), texte.begin() + static_cast<std::ptrdiff_t>(vorher));
    EXPECT_EQ(texte, f.texte);
    for (const int l : leser) {
      char byte;
      // read gives 0 for a pipe without a writer, or -1; a result of 1 would mean that a byte of
      // PROG.EXE went in.
      EXPECT_LE(::read(l, &byte, 1), 0) << "nothing was written into the pipe";
      ::close(l);
    }
    // Searches the whole drive, because a path with ".." could have led out of the program folder.
    for (const auto& eintrag : fs::recursive_directory_iterator(c_))
      EXPECT_EQ(eintrag.path().filename().string().find("EVIL"), std::string::npos) << eintrag.path();
    if (f.texte.empty()) {
      EXPECT_EQ(DateiInhalt(ziel), "programm");
    }
  }
}

TEST_F(Installation, LesefehlerEndetDenLaufMitDemFehlerDesSystems) {
  DateiSchreiben(c_ / "APPKIT" / "KAPUTT.DAT", "alt");
  AufA("KAPUTT.DAT", "neu");
  Lesen(kSkript + "ArchiveOverwrite=yes\r\n");
  Stoer().LesefehlerBei = "KAPUTT.DAT";
  // Caught by hand, as EXPECT_THROW would check the type but neither the error code nor the text.
  try {
    Lauf();
    FAIL() << "no error";
  } catch (const plattform::EEAFehler& f) {
    EXPECT_EQ(f.Fehlercode(), EIO);
    EXPECT_EQ(std::string(f.what()),
              "Datei kann nicht gelesen werden: KAPUTT.DAT (Ein-/Ausgabefehler des Datentr\xE4gers)");
  }
  // The old file was not touched, although overwriting it without a question was allowed.
  EXPECT_EQ(DateiInhalt(c_ / "APPKIT" / "KAPUTT.DAT"), "alt");
  EXPECT_EQ(fenster_.LetzteDiskettenFertig, 0);
}

TEST_F(Installation, TextdateiWirdErstVerborgen) {
  AufA("A.TXT");
  AufA("WILLKOMMEN.TXT", "Hallo");
  Lesen(kSkript + "Textdatei=WILLKOMMEN.TXT\r\n");
  EXPECT_FALSE(Lauf().Beendet);
  EXPECT_TRUE(skript_.Meldungen().empty()) << "the first click only hides the text";
  // Queued only now, since the first click asks nothing. zustand_ is kept between the two clicks:
  // it is what remembers that the text has been hidden.
  skript_.Knopf(TKnopf::OK);
  EXPECT_TRUE(Lauf().Beendet);
}

TEST_F(Installation, ZweiterStartImLaufTutNichts) {
  AufA("A.TXT");
  Lesen(kSkript);
  std::optional<TLaufergebnis> innen;
  // Starts a second run while the first waits for its box, as a second click would. Only the first
  // box does so; afterwards innen is set.
  skript_.Beim = [&](const TMeldung&) {
    if (!innen) innen = Lauf();
  };
  skript_.Knopf(TKnopf::OK);
  EXPECT_TRUE(Lauf().Beendet);
  // If the hook never ran, innen is empty and must not be dereferenced.
  ASSERT_TRUE(innen);
  EXPECT_FALSE(innen->Beendet);
  EXPECT_EQ(skript_.Meldungen().size(), 1u) << "the inner start asked nothing";
  EXPECT_EQ(fenster_.LetzteDiskettenFertig, 1);
}

TEST(Hilfen, InListeUndDateiliste) {
  EXPECT_TRUE(InListe("salrix.exe", {"A", "SALRIX.EXE"}));
  // In CP1252 these bytes are the small and the capital u umlaut, so the comparison folds umlauts
  // too and not just A to Z.
  EXPECT_TRUE(InListe("m\xFCll", {"M\xDCLL"}));
  // The whole name has to agree; a beginning without the extension is not enough.
  EXPECT_FALSE(InListe("SALRIX", {"SALRIX.EXE"}));
  testhilfe::TTempOrdner ordner;
  DateiSchreiben(ordner.Pfad() / "LANGNAME.ARC", "");
  DateiSchreiben(ordner.Pfad() / "LANGNAMEN.ARC", "");
  plattform::TLaufwerke l;
  l.Setzen('A', ordner.Pfad());
  plattform::TDosDateisystem dos(l);
  dos.OrdnerWechseln("A:\\");
  // The entry already there shows that DateiListe appends and does not clear the list; it returns
  // the number of names found.
  L liste{"VORHER"};
  EXPECT_EQ(DateiListe(dos, "langname.arc", liste), 1);
  EXPECT_EQ(liste, (L{"VORHER", "LANGNAME.ARC"}));
  // "LANGNAMEN.ARC" has 13 characters and is cut to "LANGNAMEN.AR", which no file matches, whereas
  // "langname.arc" has exactly 12.
  EXPECT_EQ(DateiListe(dos, "LANGNAMEN.ARC", liste), 0) << "the mask keeps its first 12 characters";
}

}  // namespace
}  // namespace deplox::test
