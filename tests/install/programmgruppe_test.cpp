/*
 * Checks how the options of an installation become program manager commands, how those commands
 * travel over DDE, and how the closing countdown runs. Beispiel builds one set of options, which
 * the command tests alter field by field before ProgrammanagerBefehle turns it into a list. The
 * fixture Gruppe sends such options through ProgrammgruppeAnlegen to a recording server, which has
 * to be registered before the sending starts, and counts the error boxes that come of it. The
 * Windows version chooses between the older and the newer form of the commands. The fixture Ende
 * runs TInstallationsende on a clock that is moved by hand, so seconds pass without waiting.
 */
#include "install/programmgruppe.h"

#include <gtest/gtest.h>

#include "install/installationsende.h"
#include "platform/dde/dde_server.h"
#include "platform/progman/progman_befehle.h"
#include "platform/windows/nachrichten.h"
#include "tests/install/installer_testhilfe.h"
#include "tests/platform/attrappen/meldungs_skript.h"
#include "tests/platform/attrappen/uhr_attrappe.h"
#include "tests/platform/attrappen/windows_aufzeichnung.h"
#include "tests/platform/dde_testserver.h"
#include "tests/platform/umgebung.h"

namespace deplox {
namespace {

using Befehle = std::vector<std::string>;

// The design's example: G 'APPKIT', P 'C:\APPKIT', D 'SALRIX.EXE', A 'Gehaltsrechner'.
TInstallOptionen Beispiel(bool alteLoeschen, bool liesmich) {
  TInstallOptionen o;
  o.Gruppenname = "APPKIT";
  o.Programmordner = "C:\\APPKIT";
  o.ProgrammDatei = "SALRIX.EXE";
  o.ProgrammAnzeige = "Gehaltsrechner";
  o.AlteSymboleLoeschen = alteLoeschen;
  // Without the readme the fields below keep the defaults of TInstallOptionen, and the command
  // list ends with the item of the program itself.
  if (liesmich) {
    o.LiesmichAnlegen = true;
    o.LiesmichTitel = "Liesmich";
    // The blank at the end belongs to the value: command and file path are joined with nothing
    // between them, so without it the two would run together, as the last row of
    // OrdnerDerLiesmichDatei shows.
    o.LiesmichBefehl = "NOTEPAD.EXE ";
    o.LiesmichDatei = "LIESMICH.TXT";
    o.LiesmichOrt = "PRO";
  }
  return o;
}

// On the older shell alteLoeschen puts a DeleteItem directly before the AddItem of the same title,
// so an old icon goes before its successor comes. With the readme this makes six commands instead
// of four. On the newer shell the flag changes nothing, which is why its rows with true and false
// expect the same list.
TEST(Programmgruppe, Befehlslisten) {
  const struct {
    bool vor95;
    bool alteLoeschen;
    bool liesmich;
    Befehle befehle;
  } faelle[] = {
      {true,
       true,
       false,
       {"[CreateGroup(APPKIT)]", "[ShowGroup(APPKIT,1)]", "[DeleteItem(Gehaltsrechner)]",
        "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]"}},
      {true,
       false,
       false,
       {"[CreateGroup(APPKIT)]", "[ShowGroup(APPKIT,1)]", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]"}},
      {true,
       true,
       true,
       {"[CreateGroup(APPKIT)]", "[ShowGroup(APPKIT,1)]", "[DeleteItem(Gehaltsrechner)]",
        "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]", "[DeleteItem(Liesmich)]",
        "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"}},
      {true,
       false,
       true,
       {"[CreateGroup(APPKIT)]", "[ShowGroup(APPKIT,1)]", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]",
        "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"}},
      // The newer shell: no ShowGroup, no DeleteItem, the group in quotes.
      {false, true, false, {"[CreateGroup(\"APPKIT\")]", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]"}},
      {false, false, false, {"[CreateGroup(\"APPKIT\")]", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]"}},
      {false,
       true,
       true,
       {"[CreateGroup(\"APPKIT\")]", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]",
        "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"}},
  };
  for (const auto& fall : faelle) {
    TInstallOptionen o = Beispiel(fall.alteLoeschen, fall.liesmich);
    // The three flags are printed as digits if a row fails: 101 is the older shell, no deleting,
    // with readme.
    EXPECT_EQ(ProgrammanagerBefehle(o, fall.vor95), fall.befehle) << fall.vor95 << fall.alteLoeschen << fall.liesmich;
  }
}

// The place word picks the folder of the readme. PRO and PROGRAMM lead to the program folder,
// while DATEN and the shorter P lead to the data folder. If the data folder is empty, DATEN falls
// back to the program folder, so the item still gets a full path.
TEST(Programmgruppe, OrdnerDerLiesmichDatei) {
  const struct {
    const char* ort;
    const char* datenordner;
    const char* befehl;
    const char* datei;
    const char* item;
  } faelle[] = {
      {"DATEN", "D:\\DATEN", "NOTEPAD.EXE ", "LIESMICH.TXT", "[AddItem(NOTEPAD.EXE D:\\DATEN\\LIESMICH.TXT,Liesmich)]"},
      {"DATEN", "", "NOTEPAD.EXE ", "LIESMICH.TXT", "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"},
      {"PRO", "D:\\DATEN", "NOTEPAD.EXE ", "LIESMICH.TXT", "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"},
      {"PROGRAMM", "D:\\DATEN", "NOTEPAD.EXE ", "LIESMICH.TXT",
       "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"},
      {"P", "D:\\DATEN", "NOTEPAD.EXE ", "LIESMICH.TXT", "[AddItem(NOTEPAD.EXE D:\\DATEN\\LIESMICH.TXT,Liesmich)]"},
      // "readorder" without a blank: the whole value is the command, the folder runs into it.
      {"PRO", "", "LIESMICH.TXT", "", "[AddItem(LIESMICH.TXTC:\\APPKIT\\,Liesmich)]"},
  };
  for (const auto& fall : faelle) {
    TInstallOptionen o = Beispiel(false, true);
    o.LiesmichOrt = fall.ort;
    o.Datenordner = fall.datenordner;
    o.LiesmichBefehl = fall.befehl;
    o.LiesmichDatei = fall.datei;
    // The readme item is the last command of the list, so back() finds it without counting the
    // commands before it.
    EXPECT_EQ(ProgrammanagerBefehle(o, false).back(), fall.item) << fall.ort << " " << fall.datenordner;
  }
}

// Every title, group and folder stays one parameter of its one command: no text of the script
// can end a command or add another.
TEST(Programmgruppe, ParameterBleibenGanz) {
  // The rows show when a parameter is put in quotes: with a comma, a bracket, or a blank at either
  // end. A blank inside is no reason, so C:\Lohn Programme stays bare. Double quotes within a
  // value become single ones, because they would otherwise close the quoted parameter too early;
  // the text read back therefore differs from the one put in.
  const struct {
    const char* feld;
    std::string wert;
    std::string befehl;   // its AddItem on the newer shell
    std::string gelesen;  // the parameter as the program manager reads it back
  } faelle[] = {
      {"A", "Lohnrechner)][AddItem(Z:\\usr\\bin\\touch Z:\\tmp\\PWNED,Hilfe",
       "[AddItem(C:\\APPKIT\\SALRIX.EXE,\"Lohnrechner)][AddItem(Z:\\usr\\bin\\touch Z:\\tmp\\PWNED,Hilfe\")]",
       "Lohnrechner)][AddItem(Z:\\usr\\bin\\touch Z:\\tmp\\PWNED,Hilfe"},
      {"A", "Lohn, Gehalt", "[AddItem(C:\\APPKIT\\SALRIX.EXE,\"Lohn, Gehalt\")]", "Lohn, Gehalt"},
      {"A", "x\")][AddItem(Z:\\bin\\sh,\"y", "[AddItem(C:\\APPKIT\\SALRIX.EXE,\"x')][AddItem(Z:\\bin\\sh,'y\")]",
       "x')][AddItem(Z:\\bin\\sh,'y"},
      {"A", " Lohn ", "[AddItem(C:\\APPKIT\\SALRIX.EXE,\" Lohn \")]", " Lohn "},
      {"A", "Der \"Rechner\"", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Der 'Rechner')]", "Der 'Rechner'"},
      {"P", "C:\\Lohn, Gehalt", "[AddItem(\"C:\\Lohn, Gehalt\\SALRIX.EXE\",Gehaltsrechner)]",
       "C:\\Lohn, Gehalt\\SALRIX.EXE"},
      {"P", "C:\\Lohn Programme", "[AddItem(C:\\Lohn Programme\\SALRIX.EXE,Gehaltsrechner)]",
       "C:\\Lohn Programme\\SALRIX.EXE"},
      {"G", "Lohn)][AddItem(Z:\\bin\\sh,x", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]",
       "Lohn)][AddItem(Z:\\bin\\sh,x"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    for (const bool vor95 : {true, false}) {
      TInstallOptionen o = Beispiel(true, true);
      // The first letter of feld picks the option, with every letter other than A and P meaning
      // the group. The reference makes the assignment below change o itself.
      std::string& feld = f.feld[0] == 'A' ? o.ProgrammAnzeige : f.feld[0] == 'P' ? o.Programmordner : o.Gruppenname;
      feld = f.wert;
      const Befehle befehle = ProgrammanagerBefehle(o, vor95);
      if (!vor95) {
        // On the newer shell index 1 is the AddItem of the program, right after CreateGroup. On
        // the older one ShowGroup stands there, so the exact text is compared for the newer shell
        // alone. For the G row this AddItem stays as usual, since the group name goes into
        // CreateGroup.
        EXPECT_EQ(befehle[1], f.befehl);
      }
      // Each command is read back as one, with the value whole where it stands.
      bool gefunden = false;
      for (const std::string& befehl : befehle) {
        const auto gelesen = plattform::ProgmanBefehleZerlegen(befehl);
        // An assertion that ends the test here, because the lines below look into the result and
        // need one that exists and holds a command.
        ASSERT_TRUE(gelesen) << befehl;
        ASSERT_EQ(gelesen->size(), 1u) << befehl;
        for (const std::string& wert : gelesen->front().werte) gefunden = gefunden || wert == f.gelesen;
        // CreateGroup and DeleteItem carry one parameter, ShowGroup and AddItem two. A title such
        // as 'Lohn, Gehalt' that lost its quotes would split at the comma and give AddItem three.
        const std::size_t anzahl = gelesen->front().werte.size();
        EXPECT_TRUE(anzahl == 1 || anzahl == 2) << befehl;
      }
      EXPECT_TRUE(gefunden) << vor95;
    }
  }
}

// The major number decides first and the minor one only when the major is 3: 2.99 is old although
// 99 is above 95, and 4.0 is new although 0 is below it.
TEST(Programmgruppe, Version395ZaehltAlsNeu) {
  EXPECT_TRUE(VorWindows95({3, 10}));
  EXPECT_TRUE(VorWindows95({3, 94}));
  EXPECT_TRUE(VorWindows95({2, 99}));
  EXPECT_FALSE(VorWindows95({3, 95}));
  EXPECT_FALSE(VorWindows95({4, 0}));
  {
    // The version word holds the major number in its low byte and the minor number in the next
    // one: 3 | (10 << 8) is 0x0A03, read as 3.10. The block ends the recording, so the check after
    // it sees the platform's own answer again.
    testhilfe::TWindowsAufzeichnung windows(3u | (10u << 8));
    EXPECT_EQ(WindowsVersionNehmen().Haupt, 3u);
    EXPECT_EQ(WindowsVersionNehmen().Neben, 10u);
  }
  EXPECT_FALSE(VorWindows95(WindowsVersionNehmen())) << "this platform reports 3.95";
}

// The desktop here behaves like the newer shell; the variable reaches the older path.
TEST(Programmgruppe, VersionDerUmgebungVorGetVersion) {
  // The variable starts without a value, so the first two checks see what the platform reports. A
  // value set later counts at the next call, which means the version is read anew each time and
  // not kept from the first call.
  const testhilfe::TUmgebung umgebung(kWindowsVersionVariable, std::nullopt);
  EXPECT_EQ(WindowsVersionNehmen().Haupt, 3u);
  EXPECT_EQ(WindowsVersionNehmen().Neben, 95u);
  // The part after the point is read as a whole number: 3.10 gives the minor number 10, not 1, and
  // so lies before 95.
  umgebung.Setzen("3.10");
  EXPECT_EQ(WindowsVersionNehmen().Haupt, 3u);
  EXPECT_EQ(WindowsVersionNehmen().Neben, 10u);
  umgebung.Setzen("Windows");
  EXPECT_EQ(WindowsVersionNehmen().Neben, 95u) << "a text that is no version is passed over";
}

using TAufzeichnenderServer = testhilfe::TDdeTestServer;

// Holds what one call of ProgrammgruppeAnlegen needs: state, window and conversation, with a
// recorder for the message boxes. All of them live for the whole test, so a test that sends more
// than once finds the box and window counts of its earlier sendings still in them.
class Gruppe : public testing::Test {
 protected:
  void SetUp() override {
    testhilfe::NachrichtenLeeren();
    zustand_.Optionen = Beispiel(true, true);
  }
  // A test that does not call this sends with the version a fresh TInstallerzustand holds, which
  // takes the path of the newer shell.
  void Version(unsigned haupt, unsigned neben) { zustand_.WindowsVersion = {haupt, neben}; }
  TGruppenergebnis Senden() { return ProgrammgruppeAnlegen(zustand_, conv_, fenster_); }
  // Counts the boxes with exactly this text, the error kind and Abbruch as the one button; a box
  // that differs in any of these is passed over. The number is a running total since the start of
  // the test.
  std::size_t Fehlerboxen() const {
    std::size_t n = 0;
    for (const auto& m : boxen_.Meldungen())
      if (m.text == "Fehler! Programmgruppe kann nicht angelegt werden!" && m.art == plattform::TMeldungsart::Fehler &&
          m.knoepfe == std::vector<plattform::TKnopf>{plattform::TKnopf::Abbruch})
        ++n;
    return n;
  }

  testhilfe::TMeldungsSkript boxen_;
  TInstallerzustand zustand_;
  test::TProtokollOberflaeche fenster_;
  plattform::TDdeClientConv conv_;
};

TEST_F(Gruppe, AelteresWindowsSprichtMitDerShellAusSystemIni) {
  TAufzeichnenderServer server;
  // Declared after the server it passes commands to, so it is destroyed first and the service does
  // not outlast its server. The other tests keep the same order.
  plattform::TDdeDienst dienst("PROGMAN", server);
  Version(3, 10);
  // Written in small letters while the service is registered as PROGMAN: the commands still
  // arrive, so the case of the name does not matter.
  zustand_.Optionen.ShellName = "progman";
  const TGruppenergebnis ergebnis = Senden();
  EXPECT_EQ(server.befehle, (Befehle{"[CreateGroup(APPKIT)]", "[ShowGroup(APPKIT,1)]", "[DeleteItem(Gehaltsrechner)]",
                                     "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]", "[DeleteItem(Liesmich)]",
                                     "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]"}));
  EXPECT_EQ(ergebnis.Fehlgeschlagen, 0u);
  EXPECT_EQ(Fehlerboxen(), 0u);
  EXPECT_FALSE(conv_.Offen()) << "the link is closed";
  EXPECT_TRUE(zustand_.Dateiliste.empty()) << "the list is freed";
}

TEST_F(Gruppe, NeueresWindowsSprichtMitProgManUndHaengtCrLfAn) {
  TAufzeichnenderServer server;
  plattform::TDdeDienst dienst("PROGMAN", server);
  zustand_.Optionen.ShellName = "";  // not asked on the newer shell
  Senden();
  // The lists of ProgrammanagerBefehle have no line ends. The CR LF is added on the way out, and
  // on this path alone, as the older shell receives its commands bare.
  EXPECT_EQ(server.befehle,
            (Befehle{"[CreateGroup(\"APPKIT\")]\r\n", "[AddItem(C:\\APPKIT\\SALRIX.EXE,Gehaltsrechner)]\r\n",
                     "[AddItem(NOTEPAD.EXE C:\\APPKIT\\LIESMICH.TXT,Liesmich)]\r\n"}));
  EXPECT_EQ(Fehlerboxen(), 0u);
}

// 'C:\WINDOWS\PROGMAN.EXE' is cut to 'C:\WINDOWS\P' and gives no service name.
TEST_F(Gruppe, OhneDienstScheitertJederBefehlZweimal) {
  TAufzeichnenderServer server;
  plattform::TDdeDienst dienst("PROGMAN", server);
  Version(3, 10);
  zustand_.Optionen.ShellName = "";
  const TGruppenergebnis ergebnis = Senden();
  EXPECT_TRUE(server.befehle.empty());
  // Six commands because Beispiel(true, true) asks for deleting and for the readme. A command
  // counts once here, not once for each try.
  EXPECT_EQ(ergebnis.Fehlgeschlagen, 6u);
  EXPECT_EQ(Fehlerboxen(), 6u) << "one box per command";
  EXPECT_EQ(fenster_.NachVorneGeholt, 6) << "the window comes to the front before each box";
}

// On the older path each command waits for its confirmation; a server that confirms a pass
// late is caught by the second try.
TEST_F(Gruppe, SpaeteBestaetigungUndDerZweiteVersuch) {
  Version(3, 10);
  zustand_.Optionen.ShellName = "progman";
  {
    // The argument is the delay of the confirmation in passes. With one pass the next command may
    // find the conversation busy, but its second try gets through, so all six arrive.
    TAufzeichnenderServer server(1);
    plattform::TDdeDienst dienst("PROGMAN", server);
    EXPECT_EQ(Senden().Fehlgeschlagen, 0u);
    EXPECT_EQ(server.befehle.size(), 6u);
    EXPECT_EQ(Fehlerboxen(), 0u);
  }
  testhilfe::NachrichtenLeeren();
  // Both halves start from the same options. The version lies outside Optionen and keeps the 3.10
  // set above.
  zustand_.Optionen = Beispiel(true, true);
  zustand_.Optionen.ShellName = "progman";
  {
    // One pass later still: every second command finds the conversation busy twice.
    TAufzeichnenderServer server(2);
    plattform::TDdeDienst dienst("PROGMAN", server);
    EXPECT_EQ(Senden().Fehlgeschlagen, 3u);
    // Commands 1, 3 and 5 arrive. Commands 2, 4 and 6, which are ShowGroup and both AddItem, use
    // up their two tries while the confirmation before them is still out, which makes the three
    // failures.
    EXPECT_EQ(server.befehle,
              (Befehle{"[CreateGroup(APPKIT)]", "[DeleteItem(Gehaltsrechner)]", "[DeleteItem(Liesmich)]"}));
    EXPECT_EQ(Fehlerboxen(), 3u);
  }
}

// A command that the program manager refuses makes no item: the error box of one that could
// not be sent, also when the refusal comes late, on either shell.
TEST_F(Gruppe, AblehnungenZeigenDieFehlerbox) {
  const struct {
    unsigned neben;
    int verzoegerung;
    const char* falsch;  // the title that is refused
    std::size_t abgelehnt;
  } faelle[] = {{95, 0, "Falsch", 1}, {95, 3, "Falsch", 1}, {10, 0, "Falsch", 1}, {10, 1, "Falsch", 1}, {10, 0, "", 0}};
  // The older path gets a delay of at most 1 here, because a delay of 2 would make commands fail
  // to be sent, as the test before shows, and would mix that with the refusals. The newer path
  // sends everything even at a delay of 3.
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.neben) + "/" + std::to_string(f.verzoegerung));
    testhilfe::NachrichtenLeeren();
    // Without deleting, the readme title stands in the last AddItem and nowhere else. With
    // deleting, a DeleteItem would carry the same title and blur the count of one refusal.
    zustand_.Optionen = Beispiel(false, true);
    zustand_.Optionen.ShellName = "progman";
    zustand_.Optionen.LiesmichTitel = f.falsch[0] ? f.falsch : "Liesmich";  // the last command
    Version(3, f.neben);
    // Boxes and window calls add up over the rows, so each row compares the growth since this
    // point.
    const std::size_t vorher = Fehlerboxen();
    const int nachVorne = fenster_.NachVorneGeholt;
    TAufzeichnenderServer server(f.verzoegerung);
    plattform::TDdeDienst dienst("PROGMAN", server);
    const TGruppenergebnis ergebnis = Senden();
    // A refused command was sent, so it counts in Abgelehnt and not in Fehlgeschlagen, though both
    // lead to the same box.
    EXPECT_EQ(ergebnis.Fehlgeschlagen, 0u);
    EXPECT_EQ(ergebnis.Abgelehnt, f.abgelehnt);
    EXPECT_EQ(Fehlerboxen() - vorher, f.abgelehnt);
    EXPECT_EQ(static_cast<std::size_t>(fenster_.NachVorneGeholt - nachVorne), f.abgelehnt);
  }
}

// The clock and the window are declared before ende_, which takes them when it is built; members
// are built in this order and destroyed in reverse, so both outlive it.
class Ende : public testing::Test {
 protected:
  testhilfe::TUhrAttrappe uhr_;
  test::TProtokollOberflaeche fenster_;
  TInstallationsende ende_{uhr_, fenster_};
};

// The number is padded to two places, so 9 has two blanks before it and the text keeps its length
// from 10 to 9. \xE4 is the a umlaut in code page 1252, given as one byte.
TEST(Installationsende, Countdowntext) {
  EXPECT_EQ(TInstallationsende::Countdowntext(9),
            "DEPLOXB beendet sich in  9 Sekunden selbst, oder Abbruch bet\xE4tigen");
  EXPECT_EQ(TInstallationsende::Countdowntext(10),
            "DEPLOXB beendet sich in 10 Sekunden selbst, oder Abbruch bet\xE4tigen");
}

TEST_F(Ende, PauseDannNeunTexteImSekundentaktDannZu) {
  ende_.Beginnen("SALRIX");
  uhr_.Vorspulen(2591);
  EXPECT_EQ(fenster_.StartGesperrt, 0) << "still in the pause";
  EXPECT_TRUE(fenster_.Fortschritte.empty());
  uhr_.Vorspulen(9);  // the pause ends at 2.592 seconds; the countdown counts from there
  EXPECT_EQ(fenster_.StartGesperrt, 1);
  EXPECT_EQ(fenster_.Fortschritte, std::vector<std::string>{"Programm SALRIX installiert!"});
  EXPECT_TRUE(fenster_.Countdowns.empty()) << "the first text comes after one second";

  // The clock stands at 2600 and the ticks fall at 3592, 4592 and so on, so each step of 1000
  // passes exactly one of them, 8 milliseconds after it is due. The text for 9 is the first entry
  // and the text for 1 the ninth.
  for (int sekunde = 9; sekunde >= 1; --sekunde) {
    uhr_.Vorspulen(1000);
    ASSERT_EQ(fenster_.Countdowns.size(), static_cast<std::size_t>(10 - sekunde));
    EXPECT_EQ(fenster_.Countdowns.back(), TInstallationsende::Countdowntext(sekunde));
    EXPECT_EQ(fenster_.Geschlossen, 0);
  }
  uhr_.Vorspulen(1000);
  EXPECT_EQ(fenster_.Geschlossen, 1) << "closed 10 seconds after the countdown began";
  EXPECT_EQ(fenster_.Countdowns.size(), 9u) << "no \" 0\"";
  EXPECT_FALSE(ende_.Laeuft());
  // A long wait after closing shows that no tick is left that would close the window a second
  // time.
  uhr_.Vorspulen(60000);
  EXPECT_EQ(fenster_.Geschlossen, 1);
}

TEST_F(Ende, BeendenInDerPauseOderImCountdown) {
  ende_.Beginnen("SALRIX");
  uhr_.Vorspulen(1000);
  // Stopped after 1000 of the 2592 milliseconds: the countdown must not start later, so the start
  // button is not locked and no text appears.
  ende_.Beenden();
  uhr_.Vorspulen(60000);
  EXPECT_EQ(fenster_.StartGesperrt, 0);
  EXPECT_TRUE(fenster_.Countdowns.empty());
  EXPECT_EQ(fenster_.Geschlossen, 0) << "the caller closes";

  ende_.Beginnen("SALRIX");
  // This also shows that the object can begin again after Beenden. At 6093 milliseconds the ticks
  // at 3592, 4592 and 5592 have passed and the one at 6592 has not, hence three texts.
  uhr_.Vorspulen(2593 + 3500);
  EXPECT_EQ(fenster_.Countdowns.size(), 3u);
  ende_.Beenden();
  uhr_.Vorspulen(60000);
  EXPECT_EQ(fenster_.Countdowns.size(), 3u) << "no new countdown";
  EXPECT_EQ(fenster_.Geschlossen, 0);
  // After Beenden no wake-up may remain set, which the clock shows as a time below zero.
  EXPECT_LT(uhr_.Weckzeit(), 0.0);
}

}  // namespace
}  // namespace deplox
