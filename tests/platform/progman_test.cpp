/*
 * Follows installer commands from their text to the menu files they leave on disk. A command text
 * is split into names and parameters, program lines become host paths and arguments, and the
 * result is written as desktop entries plus a directory file and a menu file per group. The first
 * tests cover these steps alone; the Progman fixture then joins them over a temporary folder and
 * feeds commands through a DDE conversation or straight into the program manager. A group must be
 * current before items are added or removed, and a command text is checked as a whole before it
 * changes files.
 */
#include "platform/progman/progman.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "platform/dde/dde_client_conv.h"
#include "platform/progman/aufruf.h"
#include "platform/progman/progman_befehle.h"
#include "platform/windows/nachrichten.h"
#include "tests/platform/temp_ordner.h"
#include "tests/platform/umgebung.h"

namespace {

namespace fs = std::filesystem;
using plattform::TProgmanBefehl;

// The names the installer gives its menu files, as the files below spell them out.
constexpr plattform::TMenuenamen kNamen{"deplox-", "X-Deplox-Gruppe"};

// Drive letters onto folders, names taken as written.
class TTestPfade : public plattform::THostPfade {
 public:
  // Turns a drive path into a host path part by part. The second and third characters must be a
  // colon and a backslash, so a bare file name gives nullopt, as does a drive missing from the
  // map. C:\A\B becomes the folder mapped to C followed by A/B; whether it exists is not looked
  // at.
  std::optional<fs::path> HostPfad(std::string_view dos) const override {
    if (dos.size() < 3 || dos[1] != ':' || dos[2] != '\\') return std::nullopt;
    // The cast to unsigned char keeps std::toupper defined for bytes above 127; the map's keys are
    // upper-case letters.
    const auto it = laufwerke.find(static_cast<char>(std::toupper(static_cast<unsigned char>(dos[0]))));
    if (it == laufwerke.end()) return std::nullopt;
    fs::path pfad = it->second;
    std::string teil;
    for (char c : dos.substr(3)) {
      if (c == '\\') {
        // Empty parts are skipped, so doubled or trailing backslashes add nothing.
        if (!teil.empty()) pfad /= teil;
        teil.clear();
      } else {
        teil.push_back(c);
      }
    }
    if (!teil.empty()) pfad /= teil;
    return pfad;
  }
  // Tests change this map after other objects have been given the paths, and the new folders must
  // take effect.
  std::map<char, fs::path> laufwerke;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected text then
// fails.
std::string Lesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces an existing file. The temporary stream is closed at
// the end of its statement, before the permissions change; the add option leaves the permissions
// already there in place.
void Schreiben(const fs::path& datei, const std::string& inhalt, bool ausfuehrbar = false) {
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << inhalt;
  if (ausfuehrbar) fs::permissions(datei, fs::perms::owner_all, fs::perm_options::add);
}

// desktop-file-validate's verdict: its output, empty when the file is clean.
std::string Pruefbericht(const fs::path& datei) {
  // The single quotes keep blanks and the dollar sign in a path from the shell, and 2>&1 brings
  // error output into the same pipe.
  const std::string befehl = "desktop-file-validate '" + datei.string() + "' 2>&1";
  std::string bericht;
  FILE* rohr = ::popen(befehl.c_str(), "r");
  if (rohr == nullptr) return "popen";
  char puffer[512];
  while (std::fgets(puffer, sizeof puffer, rohr) != nullptr) bericht += puffer;
  // A non-zero exit adds to the report even when nothing was printed. The number is the raw wait
  // status: exit code 1 appears as 256.
  const int status = ::pclose(rohr);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) bericht += "exit " + std::to_string(status);
  return bericht;
}

TEST(ProgmanBefehle, Zerlegen) {
  using B = std::vector<TProgmanBefehl>;
  // nullopt marks text that must be refused as a whole. Quotes protect commas and brackets, so "A,
  // (B)" is one parameter, while unquoted parameters lose their outer blanks. Empty parentheses
  // give no parameter; a pair of quotes inside them gives one that is empty.
  const struct {
    std::string_view text;
    std::optional<B> befehle;
  } faelle[] = {
      {"[CreateGroup(APPKIT)]", B{{"CreateGroup", {"APPKIT"}}}},
      {"[CreateGroup(\"APPKIT\")]\r\n", B{{"CreateGroup", {"APPKIT"}}}},
      {"[ShowGroup(APPKIT,1)]", B{{"ShowGroup", {"APPKIT", "1"}}}},
      {"[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]",
       B{{"AddItem", {"C:\\APPKIT\\SALRIX.EXE", "Gehaltsrechner"}}}},
      {"[AddItem(NOTEPAD.EXE D:\\DATEN\\LIESMICH.TXT,Liesmich)]",
       B{{"AddItem", {"NOTEPAD.EXE D:\\DATEN\\LIESMICH.TXT", "Liesmich"}}}},
      {" [ShowGroup( Lohn , 1 )] [DeleteItem(\"A, (B)\")]\n",
       B{{"ShowGroup", {"Lohn", "1"}}, {"DeleteItem", {"A, (B)"}}}},
      {"[ExitProgman()]", B{{"ExitProgman", {}}}},
      {"[CreateGroup(\"\")]", B{{"CreateGroup", {""}}}},
      {"", std::nullopt},
      {"\r\n", std::nullopt},
      {"CreateGroup(APPKIT)", std::nullopt},
      {"[CreateGroup(APPKIT)", std::nullopt},
      {"[CreateGroup(APPKIT]", std::nullopt},
      {"[CreateGroup APPKIT]", std::nullopt},
      {"[(APPKIT)]", std::nullopt},
      {"[CreateGroup(APPKIT)] x", std::nullopt},
      {"[CreateGroup(APPKIT)x]", std::nullopt},
      {"[CreateGroup(\"APPKIT)]", std::nullopt},
      {"[CreateGroup(\"APP\"KIT)]", std::nullopt},
      {"[CreateGroup(A(B))]", std::nullopt},
      {"[CreateGroup([A])]", std::nullopt},
  };
  for (const auto& fall : faelle) EXPECT_EQ(plattform::ProgmanBefehleZerlegen(fall.text), fall.befehle) << fall.text;
}

TEST(DesktopMenue, SichereNamen) {
  // The length limit counts bytes: 51 + 2 for ä + 27 makes 80, so 27 of the 40 y remain. With 79 x
  // the two bytes of ä would reach 81, so the letter goes as a whole and 79 bytes stay.
  const struct {
    std::string name;
    std::string sicher;
  } faelle[] = {
      {"SALRIX", "SALRIX"},
      {"Gehälter Über", "Gehälter_Über"},
      {"Lohn/Gehalt", "Lohn_Gehalt"},
      {"C:\\TEMP", "C:_TEMP"},
      {".versteckt", "_versteckt"},
      {"..", "_."},
      {"a\tb\nc\177d", "a_b_c_d"},
      {"\xC2\x81x", "_x"},     // a C1 control, as cp1252's byte 0x81 arrives
      {"a\300\257b", "a__b"},  // an overlong "/" is no character: each byte replaced
      {"\xE2\x82", "__"},      // a sequence cut short
      {"", "_"},
      // Cut at 80 bytes, never inside a character.
      {std::string(51, 'x') + "ä" + std::string(40, 'y'), std::string(51, 'x') + "ä" + std::string(27, 'y')},
      {std::string(79, 'x') + "ä", std::string(79, 'x')},
  };
  for (const auto& fall : faelle) EXPECT_EQ(plattform::SichererName(fall.name), fall.sicher) << fall.name;
}

TEST(DesktopMenue, ExecNachDenRegelnDerDesktopEintraege) {
  using A = std::vector<std::string>;
  // Two layers of escaping add up. Quoting puts a backslash before a quote, backslash, dollar sign
  // or backtick, and the entry's string format then doubles the backslashes: the single one in
  // C:\A becomes two, then four. A percent sign is doubled because a lone one would begin a field
  // code.
  const struct {
    A argumente;
    std::string_view exec;
  } faelle[] = {
      {{"/opt/salrix/salrix"}, "/opt/salrix/salrix"},
      {{"/home/anna/Meine Programme/salrix"}, "\"/home/anna/Meine Programme/salrix\""},
      {{"xdg-open", "/d/LIESMICH.TXT"}, "xdg-open /d/LIESMICH.TXT"},
      {{"/p/x", "100%"}, "/p/x 100%%"},
      {{"/p/x", "a\"b"}, "/p/x \"a\\\\\"b\""},
      {{"/p/x", "C:\\A"}, "/p/x \"C:\\\\\\\\A\""},
      {{"/p/x", "$HOME", "`id`"}, "/p/x \"\\\\$HOME\" \"\\\\`id\\\\`\""},
      {{"/p/x", "a;b|c&d>e"}, "/p/x \"a;b|c&d>e\""},
      {{"/p/x", ""}, "/p/x \"\""},
      {{"/p/Lohnbüro/x"}, "/p/Lohnbüro/x"},
  };
  for (const auto& fall : faelle) EXPECT_EQ(plattform::ExecZeile(fall.argumente), fall.exec) << fall.exec;
  // No program, an equals sign in the program's path and a control character in an argument cannot
  // be put into an entry, so they throw.
  EXPECT_THROW(plattform::ExecZeile(A{}), plattform::EMenueFehler);
  EXPECT_THROW(plattform::ExecZeile(A{"/a=b/x"}), plattform::EMenueFehler);
  EXPECT_THROW(plattform::ExecZeile(A{"/p/x", "a\x01"}), plattform::EMenueFehler);
}

class Aufruf : public testing::Test {
 protected:
  // Drive C points at a folder holding a script marked executable, an .EXE without that mark and a
  // text file, enough to tell running a program from opening a document.
  void SetUp() override {
    pfade.laufwerke['C'] = temp.Pfad() / "c";
    Schreiben(temp.Pfad() / "c/SALRIX/salrix", "#!/bin/sh\n", true);
    Schreiben(temp.Pfad() / "c/SALRIX/SALRIX.EXE", "MZ");
    Schreiben(temp.Pfad() / "c/SALRIX/LIESMICH.TXT", "Hallo");
  }
  testhilfe::TTempOrdner temp;
  TTestPfade pfade;
};

TEST_F(Aufruf, ProgrammDiesesSystemsStartetInSeinemOrdner) {
  // The program runs directly. /A names no host path and stays as written, while the document path
  // is translated; the working folder is the program's own.
  const auto aufruf = plattform::AufrufBilden("C:\\SALRIX\\salrix /A C:\\SALRIX\\LIESMICH.TXT", pfade);
  ASSERT_TRUE(aufruf);
  EXPECT_EQ(aufruf->argumente, (std::vector<std::string>{(temp.Pfad() / "c/SALRIX/salrix").string(), "/A",
                                                         (temp.Pfad() / "c/SALRIX/LIESMICH.TXT").string()}));
  EXPECT_EQ(aufruf->ordner, temp.Pfad() / "c/SALRIX");
}

TEST_F(Aufruf, WindowsProgrammeOeffnenIhreDateiMitXdgOpen) {
  const auto betrachter = plattform::AufrufBilden("NOTEPAD.EXE C:\\SALRIX\\LIESMICH.TXT", pfade);
  ASSERT_TRUE(betrachter);
  EXPECT_EQ(betrachter->argumente,
            (std::vector<std::string>{"xdg-open", (temp.Pfad() / "c/SALRIX/LIESMICH.TXT").string()}));
  EXPECT_EQ(betrachter->ordner, temp.Pfad() / "c/SALRIX");

  // A DOS program file cannot run here; an item that names a document opens it.
  const auto dokument = plattform::AufrufBilden("C:\\SALRIX\\LIESMICH.TXT", pfade);
  ASSERT_TRUE(dokument);
  EXPECT_EQ(dokument->argumente,
            (std::vector<std::string>{"xdg-open", (temp.Pfad() / "c/SALRIX/LIESMICH.TXT").string()}));
  const auto exe = plattform::AufrufBilden("C:\\SALRIX\\SALRIX.EXE", pfade);
  ASSERT_TRUE(exe);
  EXPECT_EQ(exe->argumente.front(), "xdg-open");
}

// A path with blanks is one part, unquoted as the old commands give it (the longest run of words
// that names an existing file or folder) or quoted.
TEST_F(Aufruf, PfadeMitLeerzeichen) {
  const fs::path ordner = temp.Pfad() / "c/Lohn Programme/SALRIX";
  Schreiben(ordner / "salrix", "#!/bin/sh\n", true);
  Schreiben(ordner / "LIESMICH.TXT", "Hallo");
  // This file makes the first word, C:\Lohn, name something that exists, so a search that stopped
  // at the shortest match would take it for the program.
  Schreiben(temp.Pfad() / "c/Lohn", "eine Datei, die der Anfang des Ordnernamens ist");
  const std::string programm = (ordner / "salrix").string();
  const std::string liesmich = (ordner / "LIESMICH.TXT").string();
  using A = std::vector<std::string>;
  const struct {
    std::string_view zeile;
    A argumente;
  } faelle[] = {
      {"C:\\Lohn Programme\\SALRIX\\salrix", {programm}},
      {"C:\\Lohn Programme\\SALRIX\\salrix /A C:\\Lohn Programme\\SALRIX\\LIESMICH.TXT", {programm, "/A", liesmich}},
      {"\"C:\\Lohn Programme\\SALRIX\\salrix\" /A", {programm, "/A"}},
      {"NOTEPAD.EXE C:\\Lohn Programme\\SALRIX\\LIESMICH.TXT", {"xdg-open", liesmich}},
      {"NOTEPAD.EXE  \"C:\\Lohn Programme\\SALRIX\\LIESMICH.TXT\"", {"xdg-open", liesmich}},
      // Words that name nothing stay words.
      {"C:\\Lohn Programme\\SALRIX\\salrix Lohn Programme", {programm, "Lohn", "Programme"}},
  };
  for (const auto& f : faelle) {
    const auto aufruf = plattform::AufrufBilden(f.zeile, pfade);
    ASSERT_TRUE(aufruf) << f.zeile;
    EXPECT_EQ(aufruf->argumente, f.argumente) << f.zeile;
    EXPECT_EQ(aufruf->ordner, ordner) << f.zeile;
  }
}

// A program's own icon is the picture beside it that bears its name, as a Windows program
// carries its icon in its file; without one the theme's generic icon of a program, and a document
// the generic one of a document.
TEST_F(Aufruf, SymbolDesProgrammsOderDasAllgemeine) {
  const fs::path ordner = temp.Pfad() / "c/SALRIX";
  // An SVG wins over a PNG, letter case in the name does not count, and other base names or an
  // .ico are passed over.
  const struct {
    std::vector<std::string> bilder;  // beside the program
    std::string symbol;               // empty: the folder's file of that name
  } faelle[] = {
      {{}, "application-x-executable"},
      {{"salrix.png"}, "salrix.png"},
      {{"SALRIX.PNG"}, "SALRIX.PNG"},
      {{"salrix.png", "Salrix.svg"}, "Salrix.svg"},
      {{"salrix.ico", "anderes.svg", "salrix-48.png"}, "application-x-executable"},
  };
  for (const auto& fall : faelle) {
    // Pictures from the case before would otherwise still be found. fs::remove on a missing file
    // returns false and does not throw.
    for (const auto& bild : {"salrix.png", "SALRIX.PNG", "Salrix.svg", "salrix.ico", "anderes.svg", "salrix-48.png"})
      fs::remove(ordner / bild);
    for (const std::string& bild : fall.bilder) Schreiben(ordner / bild, "Bild");
    const auto aufruf = plattform::AufrufBilden("C:\\SALRIX\\salrix", pfade);
    ASSERT_TRUE(aufruf);
    // An expected name with a dot is a file and is compared as a full path; one without is an icon
    // name from the theme.
    EXPECT_EQ(aufruf->symbol,
              fall.symbol.find('.') == std::string::npos ? fall.symbol : (ordner / fall.symbol).string())
        << fall.symbol;
  }
  // A folder of the picture's name is no picture.
  fs::create_directories(ordner / "salrix.svg");
  EXPECT_EQ(plattform::AufrufBilden("C:\\SALRIX\\salrix", pfade)->symbol, "application-x-executable");
  EXPECT_EQ(plattform::AufrufBilden("NOTEPAD.EXE C:\\SALRIX\\LIESMICH.TXT", pfade)->symbol, "text-x-generic");
}

TEST_F(Aufruf, ProgrammeImSuchpfad) {
  // A bare name is looked up in the search path and comes back absolute; which of the two folders
  // is listed first depends on the system.
  const auto aufruf = plattform::AufrufBilden("sh C:\\SALRIX\\LIESMICH.TXT", pfade);
  ASSERT_TRUE(aufruf);
  EXPECT_TRUE(aufruf->argumente.front() == "/bin/sh" || aufruf->argumente.front() == "/usr/bin/sh")
      << aufruf->argumente.front();
}

TEST_F(Aufruf, NichtsOhneHostpfadOderOhneDatei) {
  EXPECT_FALSE(plattform::AufrufBilden("D:\\SALRIX\\salrix", pfade)) << "drive not mapped";
  EXPECT_FALSE(plattform::AufrufBilden("NOTEPAD.EXE", pfade)) << "a Windows program with nothing to open";
  EXPECT_FALSE(plattform::AufrufBilden("", pfade));
  EXPECT_FALSE(plattform::AufrufBilden("NOTEPAD.EXE E:\\X.TXT", pfade));
}

// The program manager as the installer reaches it: through a DDE conversation.
class Progman : public testing::Test {
 protected:
  // None of the menu folders exists yet; the code under test has to create them. Drive C is filled
  // in after progman was built, so progman must work on the fixture's own pfade and not on a copy.
  Progman()
      : menue({temp.Pfad() / "daten/applications", temp.Pfad() / "daten/desktop-directories",
               temp.Pfad() / "konfig/menus/applications-merged"},
              kNamen),
        progman(menue, pfade) {
    pfade.laufwerke['C'] = temp.Pfad() / "c";
    Schreiben(temp.Pfad() / "c/SALRIX/salrix", "#!/bin/sh\n", true);
    Schreiben(temp.Pfad() / "c/SALRIX/LIESMICH.TXT", "Hallo");
  }

  // Sends the commands as the newer path does and returns what the server confirmed.
  std::vector<bool> Senden(std::initializer_list<std::string_view> befehle) {
    plattform::TDdeClientConv conv;
    conv.SetLink("ProgMan", "");
    EXPECT_TRUE(conv.OpenLink());
    std::vector<bool> ergebnisse;
    for (std::string_view befehl : befehle) {
      // ExecuteMacro returning true means no more than that the command went out. The verdict
      // arrives as a message, so the loop pumps messages while the conversation waits, and a rise
      // in the count of executed commands marks the command as accepted.
      const std::size_t vorher = conv.Ausgefuehrt();
      EXPECT_TRUE(conv.ExecuteMacro(std::string(befehl) + "\r\n", true));
      while (conv.Wartet()) plattform::NachrichtenVerarbeiten();
      ergebnisse.push_back(conv.Ausgefuehrt() > vorher);
    }
    return ergebnisse;
  }

  // Lists the regular files outside c/, the folder with the installed programs, as relative paths.
  // Directory iteration has no fixed order, so the sort is what makes the result comparable.
  std::vector<fs::path> Dateien() const {
    std::vector<fs::path> dateien;
    if (!fs::exists(temp.Pfad())) return dateien;
    for (const auto& eintrag : fs::recursive_directory_iterator(temp.Pfad()))
      if (eintrag.is_regular_file() && !fs::relative(eintrag.path(), temp.Pfad()).string().starts_with("c/"))
        dateien.push_back(fs::relative(eintrag.path(), temp.Pfad()));
    std::sort(dateien.begin(), dateien.end());
    return dateien;
  }

  // Declaration order matters: menue takes its folders from temp, and progman is built from menue
  // and pfade.
  testhilfe::TTempOrdner temp;
  TTestPfade pfade;
  plattform::TDesktopMenue menue;
  plattform::TProgman progman;
};

TEST_F(Progman, GruppeMitZweiEintraegenUndEinemEntfernten) {
  const std::string programm = (temp.Pfad() / "c/SALRIX/salrix").string();
  EXPECT_EQ(Senden({"[CreateGroup(\"SALRIX\")]", "[AddItem(C:\\SALRIX\\salrix,Gehaltsrechner)]",
                    "[AddItem(NOTEPAD.EXE C:\\SALRIX\\LIESMICH.TXT,Liesmich)]"}),
            (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Dateien(), (std::vector<fs::path>{"daten/applications/deplox-SALRIX-Gehaltsrechner.desktop",
                                              "daten/applications/deplox-SALRIX-Liesmich.desktop",
                                              "daten/desktop-directories/deplox-SALRIX.directory",
                                              "konfig/menus/applications-merged/deplox-SALRIX.menu"}));
  EXPECT_EQ(Lesen(temp.Pfad() / "daten/applications/deplox-SALRIX-Gehaltsrechner.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Gehaltsrechner\n"
            "Exec=" +
                programm +
                "\n"
                "Path=" +
                (temp.Pfad() / "c/SALRIX").string() +
                "\n"
                "Icon=application-x-executable\n"
                "Terminal=false\n"
                "X-Deplox-Gruppe=SALRIX\n");
  EXPECT_EQ(Lesen(temp.Pfad() / "daten/desktop-directories/deplox-SALRIX.directory"),
            "[Desktop Entry]\nType=Directory\nName=SALRIX\nIcon=folder\n");
  // Head and foot are kept apart because the same frame is compared again below, once the second
  // entry has gone.
  const std::string kopf = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                           "<Menu>\n"
                           "  <Name>Applications</Name>\n"
                           "  <Menu>\n"
                           "    <Name>deplox-SALRIX</Name>\n"
                           "    <Directory>deplox-SALRIX.directory</Directory>\n"
                           "    <Include>\n";
  const std::string fuss = "    </Include>\n  </Menu>\n</Menu>\n";
  EXPECT_EQ(Lesen(temp.Pfad() / "konfig/menus/applications-merged/deplox-SALRIX.menu"),
            kopf +
                "      <Filename>deplox-SALRIX-Gehaltsrechner.desktop</Filename>\n"
                "      <Filename>deplox-SALRIX-Liesmich.desktop</Filename>\n" +
                fuss);
  // The menu file is XML and not in the desktop entry format, so the validator is not run on it.
  for (const fs::path& datei : Dateien())
    if (datei.extension() != ".menu") {
      EXPECT_EQ(Pruefbericht(temp.Pfad() / datei), "") << datei;
    }

  // DeleteItem removes the entry file and also rewrites the menu file without its line.
  EXPECT_EQ(Senden({"[ShowGroup(SALRIX,1)]", "[DeleteItem(Liesmich)]"}), (std::vector<bool>{true, true}));
  EXPECT_FALSE(fs::exists(temp.Pfad() / "daten/applications/deplox-SALRIX-Liesmich.desktop"));
  EXPECT_TRUE(fs::exists(temp.Pfad() / "daten/applications/deplox-SALRIX-Gehaltsrechner.desktop"));
  EXPECT_EQ(Lesen(temp.Pfad() / "konfig/menus/applications-merged/deplox-SALRIX.menu"),
            kopf + "      <Filename>deplox-SALRIX-Gehaltsrechner.desktop</Filename>\n" + fuss);
}

TEST_F(Progman, UmlauteLeerzeichenUndSchraegstricheWerdenSicher) {
  // cp1252, as the installer's texts are: "Lohn & Gehalt/Büro", "Über .Lohn"
  EXPECT_EQ(Senden({"[CreateGroup(Lohn & Gehalt/B\xFCro)]", "[AddItem(C:\\SALRIX\\salrix,\334ber .Lohn)]"}),
            (std::vector<bool>{true, true}));
  // Blanks and the slash become underscores in file names, while the ampersand stays. The Name and
  // group keys inside keep the title as given, converted to UTF-8.
  const fs::path eintrag = temp.Pfad() / "daten/applications/deplox-Lohn_&_Gehalt_Büro-Über_.Lohn.desktop";
  ASSERT_TRUE(fs::exists(eintrag));
  const std::string inhalt = Lesen(eintrag);
  EXPECT_NE(inhalt.find("\nName=Über .Lohn\n"), std::string::npos) << inhalt;
  EXPECT_NE(inhalt.find("\nX-Deplox-Gruppe=Lohn & Gehalt/Büro\n"), std::string::npos) << inhalt;
  EXPECT_EQ(Pruefbericht(eintrag), "");
  const fs::path verzeichnis = temp.Pfad() / "daten/desktop-directories/deplox-Lohn_&_Gehalt_Büro.directory";
  EXPECT_EQ(Pruefbericht(verzeichnis), "");
  EXPECT_NE(Lesen(verzeichnis).find("\nName=Lohn & Gehalt/Büro\n"), std::string::npos);
  const std::string menue_text = Lesen(temp.Pfad() / "konfig/menus/applications-merged/deplox-Lohn_&_Gehalt_Büro.menu");
  // In XML the ampersand has to be written as an entity, though the file name itself holds a plain
  // one.
  EXPECT_NE(menue_text.find("<Name>deplox-Lohn_&amp;_Gehalt_Büro</Name>"), std::string::npos) << menue_text;
  EXPECT_NE(menue_text.find("<Filename>deplox-Lohn_&amp;_Gehalt_Büro-Über_.Lohn.desktop</Filename>"),
            std::string::npos);
}

TEST_F(Progman, ProgrammpfadMitLeerzeichenUndSonderzeichen) {
  // Replaces the fixture's mapping, so the program path holds blanks and a dollar sign: the blanks
  // force quotes, and the dollar sign gains a backslash that is doubled to two.
  pfade.laufwerke['C'] = temp.Pfad() / "Meine Programme $x";
  Schreiben(temp.Pfad() / "Meine Programme $x/LOHN/salrix", "#!/bin/sh\n", true);
  EXPECT_EQ(Senden({"[CreateGroup(LOHN)]", "[AddItem(C:\\LOHN\\salrix,Lohn)]"}), (std::vector<bool>{true, true}));
  const fs::path eintrag = temp.Pfad() / "daten/applications/deplox-LOHN-Lohn.desktop";
  const std::string inhalt = Lesen(eintrag);
  EXPECT_NE(inhalt.find("\nExec=\"" + temp.Pfad().string() + "/Meine Programme \\\\$x/LOHN/salrix\"\n"),
            std::string::npos)
      << inhalt;
  EXPECT_EQ(Pruefbericht(eintrag), "");
}

// AddItem's optional parameters after the title (icon path and number, place, folder, hot key,
// minimised, own memory) are taken, also left empty, and read by their place.
TEST_F(Progman, AddItemMitSeinenWahlweisenParametern) {
  const std::string_view faelle[] = {
      "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,Lohn,C:\\SALRIX\\salrix,0)]",
      "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,Lohn,,,10,20,C:\\SALRIX,,1,0)]",
      "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,Lohn,,)]",
  };
  for (std::string_view fall : faelle) {
    // Without this the entry of an earlier case would satisfy the check below.
    fs::remove_all(temp.Pfad() / "daten");
    EXPECT_TRUE(progman.Befehle(fall)) << fall;
    EXPECT_TRUE(fs::exists(temp.Pfad() / "daten/applications/deplox-SALRIX-Lohn.desktop")) << fall;
  }
  const auto befehle = plattform::ProgmanBefehleZerlegen("[AddItem(C:\\X.EXE,Lohn,C:\\X.ICO,2,10,20,C:\\,^L,1,0)]");
  ASSERT_TRUE(befehle);
  const auto angaben = plattform::AddItemLesen(befehle->front());
  ASSERT_TRUE(angaben);
  // Ten fields filled with distinct values show that each is read by its place.
  EXPECT_EQ(std::vector<std::string>({angaben->befehlszeile, angaben->titel, angaben->symboldatei,
                                      angaben->symbolnummer, angaben->x, angaben->y, angaben->arbeitsordner,
                                      angaben->tastenkuerzel, angaben->minimiert, angaben->eigenerSpeicher}),
            (std::vector<std::string>{"C:\\X.EXE", "Lohn", "C:\\X.ICO", "2", "10", "20", "C:\\", "^L", "1", "0"}));
  // Two parameters are the least and ten the most: one and eleven are refused, as is a command of
  // another name.
  EXPECT_FALSE(plattform::AddItemLesen({"AddItem", {"C:\\X.EXE"}}));
  EXPECT_FALSE(plattform::AddItemLesen({"AddItem", std::vector<std::string>(11, "x")}));
  EXPECT_FALSE(plattform::AddItemLesen({"DeleteItem", {"a", "b"}}));
}

// The icon an AddItem names is the item's when it is a picture the desktop shows; a Windows icon
// file, a program or a missing file leave the program's own (here none: the generic one), and the
// command is never refused for its icon.
TEST_F(Progman, AddItemMitSymboldatei) {
  const fs::path ordner = temp.Pfad() / "c/SALRIX";
  Schreiben(ordner / "LOHN.PNG", "Bild");
  Schreiben(ordner / "LOHN.ICO", "Bild");
  fs::create_directories(ordner / "ORDNER.SVG");
  // The path has to be absolute on a mapped drive and name an existing file of a picture type;
  // quotes around it are allowed.
  const struct {
    std::string_view symbol;
    std::string icon;
  } faelle[] = {
      {"C:\\SALRIX\\LOHN.PNG", (ordner / "LOHN.PNG").string()},
      {"\"C:\\SALRIX\\LOHN.PNG\"", (ordner / "LOHN.PNG").string()},
      {"C:\\SALRIX\\LOHN.ICO", "application-x-executable"},
      {"C:\\SALRIX\\salrix", "application-x-executable"},
      {"C:\\SALRIX\\FEHLT.PNG", "application-x-executable"},
      {"C:\\SALRIX\\ORDNER.SVG", "application-x-executable"},
      {"E:\\LOHN.PNG", "application-x-executable"},
      {"LOHN.PNG", "application-x-executable"},
      {"", "application-x-executable"},
  };
  for (const auto& fall : faelle) {
    const std::string befehl =
        "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,Lohn," + std::string(fall.symbol) + ",0)]";
    ASSERT_TRUE(progman.Befehle(befehl)) << befehl;
    // Title and group are the same in each case, so the same entry file is rewritten and the icon
    // line belongs to the current case.
    const std::string inhalt = Lesen(temp.Pfad() / "daten/applications/deplox-SALRIX-Lohn.desktop");
    EXPECT_NE(inhalt.find("\nIcon=" + fall.icon + "\n"), std::string::npos) << befehl << "\n" << inhalt;
  }
}

// Two titles that make one safe name ("Lohn/Gehalt", "Lohn Gehalt") get a file each; each title
// finds its own file again to replace or remove it.
TEST_F(Progman, TitelMitGleichemDateinamenBehaltenIhreEintraege) {
  EXPECT_TRUE(progman.Befehle("[CreateGroup(Lohn)][AddItem(C:\\SALRIX\\salrix,Lohn/Gehalt)]"
                              "[AddItem(NOTEPAD.EXE C:\\SALRIX\\LIESMICH.TXT,Lohn Gehalt)]"));
  // Both titles become Lohn_Gehalt; the one added second gets -2.
  const fs::path eins = temp.Pfad() / "daten/applications/deplox-Lohn-Lohn_Gehalt.desktop";
  const fs::path zwei = temp.Pfad() / "daten/applications/deplox-Lohn-Lohn_Gehalt-2.desktop";
  EXPECT_NE(Lesen(eins).find("\nName=Lohn/Gehalt\n"), std::string::npos);
  EXPECT_NE(Lesen(zwei).find("\nName=Lohn Gehalt\nExec=xdg-open "), std::string::npos);
  const std::string menue_datei = temp.Pfad() / "konfig/menus/applications-merged/deplox-Lohn.menu";
  for (const fs::path& datei : {eins, zwei})
    EXPECT_NE(Lesen(menue_datei).find("<Filename>" + datei.filename().string() + "</Filename>"), std::string::npos);
  for (const fs::path& datei : {eins, zwei}) EXPECT_EQ(Pruefbericht(datei), "") << datei;

  // Installed again: each replaces its own.
  EXPECT_TRUE(progman.Befehle("[AddItem(NOTEPAD.EXE C:\\SALRIX\\LIESMICH.TXT,Lohn Gehalt)]"
                              "[AddItem(C:\\SALRIX\\salrix,Lohn/Gehalt)]"));
  // Still two entries, one directory file and one menu file: the reversed order of installing
  // created no third entry and swapped no names.
  EXPECT_EQ(Dateien().size(), 4u);
  EXPECT_NE(Lesen(eins).find("\nName=Lohn/Gehalt\n"), std::string::npos);
  // Removed by its title, the other stays.
  EXPECT_TRUE(progman.Befehle("[DeleteItem(Lohn Gehalt)]"));
  EXPECT_FALSE(fs::exists(zwei));
  EXPECT_TRUE(fs::exists(eins));
  // The remaining entry shares the safe name, so the match has to go by the full title; otherwise
  // this call would remove the wrong one.
  EXPECT_TRUE(progman.Befehle("[DeleteItem(Lohn Gehalt)]")) << "removing what is not there";
  EXPECT_TRUE(fs::exists(eins));
}

// A refused transaction changes nothing, not even its first, sound commands.
TEST_F(Progman, FehlerhafteOderUnbekannteBefehleWerdenAbgelehnt) {
  // The cases run on one progman. If a refused text left its group current, a later case that adds
  // an item without creating a group would succeed, so the order also checks that no group is
  // kept. The case with nine numbers has eleven parameters, one too many.
  const std::string_view faelle[] = {
      "[CreateGroup(SALRIX)][Unbekannt(x)]",
      "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix)]",
      "[CreateGroup(SALRIX)][AddItem(D:\\SALRIX\\salrix,Lohn)]",
      "[CreateGroup(SALRIX,C:\\GRP)]",
      "[CreateGroup()]",
      "[CreateGroup(\"\")]",
      "[ShowGroup(SALRIX)]",
      "[CreateGroup(SALRIX)][ShowGroup(SALRIX,9)]",
      "[AddItem(C:\\SALRIX\\salrix,Lohn)]",
      "[DeleteItem(Lohn)]",
      "[ShowGroup(Gibtsnicht,1)]",
      "[CreateGroup(SALRIX)][AddItem(NOTEPAD.EXE,Notizen)]",
      "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,)]",
      "[CreateGroup(SALRIX)][AddItem(,Lohn)]",
      "[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,Lohn,1,2,3,4,5,6,7,8,9)]",
      "CreateGroup(SALRIX)",
      "",
  };
  for (std::string_view fall : faelle) {
    EXPECT_FALSE(progman.Befehle(fall)) << fall;
    EXPECT_TRUE(Dateien().empty()) << fall;
  }
  // The same refusal seen through a conversation: the command is sent, but the count of executed
  // ones does not rise.
  EXPECT_EQ(Senden({"[Unbekannt(x)]"}), std::vector<bool>{false});
}

TEST_F(Progman, GruppeUndEintraegeInEinerTransaktion) {
  // Command names and group names are matched without regard to case. The spelling in the last
  // ShowGroup becomes the current one, so the entry's file name carries lohn and not Lohn.
  EXPECT_TRUE(progman.Befehle("[createGROUP(Lohn)][SHOWgroup(lohn,1)][AddItem(C:\\SALRIX\\salrix,Rechner)]"));
  EXPECT_EQ(progman.AktuelleGruppe(), "lohn");
  EXPECT_TRUE(fs::exists(temp.Pfad() / "daten/applications/deplox-lohn-Rechner.desktop"));
  // Removing what is not there leaves the group as it is.
  EXPECT_TRUE(progman.Befehle("[DeleteItem(Gibtsnicht)]"));
}

TEST_F(Progman, SchreibfehlerLehntAb) {
  Schreiben(temp.Pfad() / "daten/applications", "keine Ordner");  // a file where the folder belongs
  // Unlike a text refused beforehand, this one passes the check and fails while it is being
  // carried out.
  EXPECT_FALSE(progman.Befehle("[CreateGroup(SALRIX)][AddItem(C:\\SALRIX\\salrix,Lohn)]"));
  EXPECT_EQ(progman.AktuelleGruppe(), "SALRIX") << "what was done before the failure stays done";
}

}  // namespace

namespace {

// The user's menu folders follow the XDG base directories; a relative value counts as unset.
TEST(DesktopMenue, OrdnerNachXdg) {
  const testhilfe::TUmgebung home("HOME", "/home/anna");
  const testhilfe::TUmgebung daten("XDG_DATA_HOME", "/daten");
  const testhilfe::TUmgebung konfig("XDG_CONFIG_HOME", "konfig");
  // The absolute data folder is used as given; konfig is relative, so the path under HOME takes
  // its place.
  plattform::TMenueOrdner ordner = plattform::TMenueOrdner::DesBenutzers();
  EXPECT_EQ(ordner.anwendungen, "/daten/applications");
  EXPECT_EQ(ordner.verzeichnisse, "/daten/desktop-directories");
  EXPECT_EQ(ordner.menues, "/home/anna/.config/menus/applications-merged");
  daten.Setzen(std::nullopt);
  konfig.Setzen("");
  // The folders are worked out at the moment of the call, so the changed environment shows up
  // after asking again.
  ordner = plattform::TMenueOrdner::DesBenutzers();
  EXPECT_EQ(ordner.anwendungen, "/home/anna/.local/share/applications");
  EXPECT_EQ(ordner.menues, "/home/anna/.config/menus/applications-merged");
}

}  // namespace
