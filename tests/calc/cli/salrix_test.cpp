// The salrix command line as a user and a script see it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"
#include "tests/platform/umgebung.h"

namespace {

using testhilfe::Ausfuehren;
using testhilfe::DateiLesen;
using testhilfe::DateiSchreiben;
using testhilfe::TLaufArt;

// Starts the built salrix program as a child process and checks the exit code, standard output and
// standard error that Ausfuehren hands back. Whole slips and tables are compared byte for byte
// with golden files, while JSON and CSV are searched for the pieces that matter. Code 0 stands for
// a finished command, 2 for a refused call or a run that could not finish. The later tests change
// the surroundings instead of the arguments: a standard output that fails, an environment without
// a display, a limit on memory.
const std::string kSalrix = SALRIX_PROGRAMM;
const std::string kGolden = GOLDEN_ORDNER;

// Without options the command computes with its own defaults, so a changed default or a changed
// blank in the slip shows up here as a difference from the golden text.
TEST(SalrixAbrechnung, StandardwerteWieImFenster) {
  const auto lauf = Ausfuehren(kSalrix, {"abrechnung"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  EXPECT_EQ(lauf.Ausgabe, DateiLesen(kGolden + "/abrechnung_standard.txt"));
}

// The wage counts as above the ceiling because 72000 a year is 6000 a month, less than 7200.50. By
// the figures below the wage tax is 14164 / 12 = 1180.33 and the child benefit 500.
TEST(SalrixAbrechnung, KlasseDreiUeberDerGrenzeMitKindergeld) {
  // Checked by hand: lump sum 7830, wage tax 2 * 7082 / 12, with 2.5 allowances 2 * 4765,
  // subsidies at the 1996 health ceiling 72000, child benefit 400 + 0.5 * 200.
  const auto lauf = Ausfuehren(
      kSalrix, {"abrechnung", "--name", "Erika Müller", "--monat", "März", "--brutto", "7200,50", "--steuerklasse", "3",
                "--kinder", "2,5", "--kirchensteuer=9", "--jahr", "1996", "--freibetrag", "150"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  EXPECT_EQ(lauf.Ausgabe, DateiLesen(kGolden + "/abrechnung_klasse3_ueber_grenze.txt"));
}

TEST(SalrixAbrechnung, BeideOptionsformenLesenDasFeldGleich) {
  EXPECT_EQ(Ausfuehren(kSalrix, {"abrechnung", "--brutto", "3100"}).Ausgabe,
            Ausfuehren(kSalrix, {"abrechnung", "--brutto=3100"}).Ausgabe);
  // An empty text and a text with a leading "-" need the "=" form; both count as 0 children.
  const auto leer = Ausfuehren(kSalrix, {"abrechnung", "--kinder=", "--json"});
  // Equal JSON means that the repeated input is equal too: -2 does not come back as typed but as
  // the 0 that the empty text gives.
  const auto negativ = Ausfuehren(kSalrix, {"abrechnung", "--kinder=-2", "--json"});
  EXPECT_EQ(leer.Rueckgabe, 0);
  // The comma belongs to the searched text: without it "0.5" would match as well.
  EXPECT_NE(leer.Ausgabe.find("\"Kinder\": 0,"), std::string::npos) << leer.Ausgabe;
  EXPECT_EQ(leer.Ausgabe, negativ.Ausgabe);
}

TEST(SalrixAbrechnung, Json) {
  const auto lauf = Ausfuehren(kSalrix, {"abrechnung", "--json", "--name", "Jürgen \"JJ\"", "--steuerklasse", "6",
                                         "--brutto", "0", "--kv-dm", "--kv", "0"});
  // Stops the test here, since the searches below would only repeat the failure on an empty
  // output.
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string& j = lauf.Ausgabe;
  // rfind with position 0 looks at the very start and nowhere else, so this is a test for a
  // prefix; it also fixes the order of the first fields.
  EXPECT_EQ(j.rfind("{\"eingabe\": {\"Steuerklasse\": 6, \"Kinder\": 0, ", 0), 0u) << j;
  EXPECT_NE(j.find("\"Empfaenger\": \"Jürgen \\\"JJ\\\"\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"KVProzent\": false"), std::string::npos);
  // Class 6 without a wage: the wage tax is a negative zero.
  EXPECT_NE(j.find("\"Lohnsteuer\": -0,"), std::string::npos) << j;
  // No --pv was given, so this is the default, written with as few digits as it needs.
  EXPECT_NE(j.find("\"PVWert\": 1.7,"), std::string::npos);
  EXPECT_NE(j.find("\"UeberBBG\": false"), std::string::npos);
  // The closing brace and the comma show that this is the last field of its object and that
  // another object follows.
  EXPECT_NE(j.find("\"JahressteuerMitKinderfreibetraegen\": -0}, "), std::string::npos) << j;
  // What the slip shows has no sign on a zero.
  EXPECT_NE(j.find("\"anzeige\": {\"SVBrutto\": \"0.00\", \"SteuerBrutto\": \"0.00\", \"Lohnsteuer\": \"0.00\","),
            std::string::npos)
      << j;
  // Two braces and the line feed end the output: nothing may follow the object of display texts.
  EXPECT_NE(j.find("\"JahressteuerMitKinderfreibetraegen\": \"0.00\"}}\n"), std::string::npos) << j;
  // Full precision: the shortest text that reads back to the same 80-bit value; beside it the
  // texts of the slip, deductions negative.
  const auto standard = Ausfuehren(kSalrix, {"abrechnung", "--json"}).Ausgabe;
  // The payout is the result of several subtractions and is not the 80-bit value nearest to
  // 2621.82, so its shortest exact text is longer. The wage tax below is the nearest value to
  // 868.08 and stays short.
  EXPECT_NE(standard.find("\"Auszahlung\": 2621.8199999999999998,"), std::string::npos) << standard;
  EXPECT_NE(standard.find("\"Lohnsteuer\": 868.08,"), std::string::npos) << standard;
  for (const char* anzeige : {"\"Lohnsteuer\": \"-868.08\",", "\"Krankenversicherung\": \"-303.75\",",
                              "\"Auszahlung\": \"2621.82\",", "\"Kirchensteuer\": \"0.00\","}) {
    // The search starts at "anzeige" because the same field names stand earlier in the output with
    // unrounded numbers. If that object were absent, the inner find would give npos, and the outer
    // search from there would fail as well.
    EXPECT_NE(standard.find(anzeige, standard.find("\"anzeige\"")), std::string::npos) << anzeige;
  }
  // The flag is no amount and has no display text. This check alone would also pass without an
  // "anzeige" object; the loop above has already shown that there is one.
  EXPECT_EQ(standard.find("\"UeberBBG\"", standard.find("\"anzeige\"")), std::string::npos);
}

TEST(SalrixAbrechnung, UngueltigeSteuerklasseUndFalscheAufrufe) {
  for (const char* klasse : {"0", "7", "", "I", "1 "}) {
    // The "=" form carries the empty class through as a value. "1 " shows that a blank after a
    // valid digit is enough to refuse it.
    const auto lauf = Ausfuehren(kSalrix, {"abrechnung", std::string("--steuerklasse=") + klasse});
    EXPECT_EQ(lauf.Rueckgabe, 2) << klasse;
    // This text stands without the "salrix: " prefix and the help line that the wrong calls below
    // get; the batch writes the same sentence into its error column.
    EXPECT_EQ(lauf.Fehler, "Zuerst eine gültige Steuerklasse eingeben (1-6)\n");
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  // Each call is wrong in one way, and both lines of the message are compared whole. The help line
  // names the command if it is known, otherwise the program alone.
  const struct {
    std::vector<std::string> argumente;
    const char* meldung;
  } falsch[] = {
      {{"abrechnung", "--bruto", "5"}, "salrix: Unbekannte Option: --bruto\nHilfe: salrix abrechnung --help\n"},
      {{"abrechnung", "--brutto"},
       "salrix: Die Option --brutto erwartet einen Wert.\nHilfe: salrix abrechnung --help\n"},
      {{"abrechnung", "--beamter=1"},
       "salrix: Die Option --beamter nimmt keinen Wert an.\nHilfe: salrix abrechnung --help\n"},
      {{"abrechnung", "4500"}, "salrix: Unerwartetes Argument: 4500\nHilfe: salrix abrechnung --help\n"},
      // The hint names a call that works, never the unknown command.
      {{"rechnen"}, "salrix: Unbekannter Befehl: rechnen\nHilfe: salrix --help\n"},
      {{""}, "salrix: Unbekannter Befehl: \"\"\nHilfe: salrix --help\n"},
      {{"--versio"}, "salrix: Unbekannter Befehl: --versio\nHilfe: salrix --help\n"},
      {{"--version", "x"}, "salrix: Unerwartetes Argument: x\nHilfe: salrix --help\n"},
  };
  for (const auto& f : falsch) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2);
    EXPECT_EQ(lauf.Fehler, f.meldung);
  }
  // The number itself still fits an 80-bit value, whose largest is about 1.19e4932, but twelve
  // times it does not. So it is the computing that overflows, not the reading.
  EXPECT_EQ(Ausfuehren(kSalrix, {"abrechnung", "--brutto", "1e4931"}).Fehler, "Gleitkommaüberlauf\n");
}

TEST(SalrixHilfe, DeutscheHilfeJeBefehl) {
  for (const auto& argumente : std::vector<std::vector<std::string>>{{"--help"},
                                                                     {"abrechnung", "--help"},
                                                                     {"tabelle", "--help"},
                                                                     {"stapel", "--help"},
                                                                     {"brutto", "--help"},
                                                                     {"kurve", "--help"}}) {
    const auto lauf = Ausfuehren(kSalrix, argumente);
    EXPECT_EQ(lauf.Rueckgabe, 0);
    // Checks just the first words, so that the help can grow without a change here.
    EXPECT_EQ(lauf.Ausgabe.rfind("Aufruf: salrix", 0), 0u) << lauf.Ausgabe;
  }
}

// Name, the about box's version and the build's revision, in the form help2man reads; deplox
// was built from the same source.
TEST(SalrixHilfe, VersionMitRevision) {
  const auto lauf = Ausfuehren(kSalrix, {"--version"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  const std::string erste = "salrix (SALARIX) Version 1.03\n";
  // Has to be an ASSERT: substr below throws if the output is shorter than this first line.
  ASSERT_EQ(lauf.Ausgabe.rfind(erste, 0), 0u) << lauf.Ausgabe;
  const std::string revision = lauf.Ausgabe.substr(erste.size());
  // regex_match has to cover the whole rest, line feed included: either twelve hexadecimal digits,
  // with or without the note on uncommitted changes, or the word for a build without Git.
  EXPECT_TRUE(std::regex_match(
      revision, std::regex("Git-Revision: ([0-9a-f]{12}( \\(mit Änderungen, die nicht eingecheckt waren\\))?|"
                           "keine \\(ohne Git gebaut, etwa aus einem Quellarchiv\\))\n")))
      << revision;
  const auto deplox = Ausfuehren(DEPLOX_PROGRAMM, {"--version"});
  // Appending the revision taken from salrix proves that both programs carry the same one. The
  // missing blank before 1.10 is part of the expected text.
  EXPECT_EQ(deplox.Ausgabe, "deplox (DEPLOX) Version1.10\n" + revision);
}

TEST(SalrixTabelle, TextWieImFenster) {
  const auto lauf = Ausfuehren(kSalrix, {"tabelle"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  EXPECT_EQ(lauf.Ausgabe, DateiLesen(kGolden + "/tabelle_4500_1997.txt"));
  // A start a little above 4500 has to give the very same table, so the start is brought down to a
  // step of the table and is not used as typed.
  EXPECT_EQ(Ausfuehren(kSalrix, {"tabelle", "--start", "4501,99", "--jahr", "1997"}).Ausgabe, lauf.Ausgabe);
  const auto beamte = Ausfuehren(kSalrix, {"tabelle", "--beamter", "--jahr=1995"});
  EXPECT_EQ(beamte.Ausgabe.rfind("    Besondere Lohnsteuertabelle für Beamte\n", 0), 0u);
  // Makes sure that the option changes the figures or the layout and is not merely accepted.
  EXPECT_NE(beamte.Ausgabe, lauf.Ausgabe);
}

TEST(SalrixTabelle, CsvMitAllenZellen) {
  // A start that is no number is not refused: the table then begins at its lowest wage, 0.15, as
  // the first rows below show.
  const auto lauf = Ausfuehren(kSalrix, {"tabelle", "--csv", "--start", "abc"});
  ASSERT_EQ(lauf.Rueckgabe, 0);
  std::size_t zeilen = 0;
  for (const char c : lauf.Ausgabe) zeilen += c == '\n';
  // The header and 1230 rows, 1231 line feeds in all; the last row has to end with one too.
  EXPECT_EQ(zeilen, 1u + 41 * 30);
  // The second row repeats wage and class with 0.5 allowances, so the allowances change faster
  // than the class.
  EXPECT_EQ(lauf.Ausgabe.rfind("Lohn,Steuerklasse,Kinderfreibetraege,Lohnsteuer,Solidaritaetszuschlag,"
                               "Kirchensteuer8,Kirchensteuer9\n0.15,1,0,0,0,0,0\n0.15,1,0.5,",
                               0),
            0u)
      << lauf.Ausgabe.substr(0, 200);
}

TEST(SalrixTabelle, UeberlaufWieInDerAbrechnung) {
  const testhilfe::TTempOrdner ordner;
  const std::string pdf = (ordner.Pfad() / "t.pdf").string();
  // The same overflow has to end all three kinds of output alike: text, CSV and PDF.
  for (const auto& argumente : std::vector<std::vector<std::string>>{{"tabelle", "--start", "1e4931"},
                                                                     {"tabelle", "--start=1e4931", "--csv"},
                                                                     {"tabelle", "--start", "1e4931", "--pdf", pdf}}) {
    const auto lauf = Ausfuehren(kSalrix, argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2) << argumente.back();
    EXPECT_EQ(lauf.Fehler, "Gleitkommaüberlauf\n") << argumente.back();
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  // The table has to be computed before the target is created, or be removed again; either way no
  // PDF stays behind.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(SalrixEingabe, TexteDieKeinUtf8SindWerdenAbgelehnt) {
  // The byte in the message counts from 1 within the value, not within the whole argument: "a"
  // followed by a bad byte gives 2. The other cases are an encoded surrogate, a code point above
  // U+10FFFF and a byte that UTF-8 never uses.
  const struct {
    std::vector<std::string> argumente;
    const char* meldung;
  } faelle[] = {
      // Read loosely, the overlong forms were "/" and NUL.
      {{"abrechnung", "--name", "\xC0\xAF"}, "Die Option --name ist kein gültiges UTF-8 (Byte 1)."},
      {{"abrechnung", "--name=a\xC0\x80"}, "Die Option --name ist kein gültiges UTF-8 (Byte 2)."},
      {{"abrechnung", "--monat", "M\xED\xA0\x80rz"}, "Die Option --monat ist kein gültiges UTF-8 (Byte 2)."},
      {{"abrechnung", "--brutto", "45\xF4\x90\x80\x80"}, "Die Option --brutto ist kein gültiges UTF-8 (Byte 3)."},
      {{"tabelle", "--start", "\xFF"}, "Die Option --start ist kein gültiges UTF-8 (Byte 1)."},
  };
  for (const auto& f : faelle) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.meldung;
    // The first argument is the command, so the help line follows each case.
    EXPECT_EQ(lauf.Fehler, "salrix: " + std::string(f.meldung) + "\nHilfe: salrix " + f.argumente[0] + " --help\n");
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  EXPECT_NE(Ausfuehren(kSalrix, {"abrechnung", "--json", "--name", "Jürgen 😀"}).Ausgabe.find("\"Jürgen ?\""),
            std::string::npos)
      << "valid UTF-8 that cp1252 lacks is still a \"?\"";
}

TEST(SalrixAusgabe, StandardausgabeDieNichtAnkommt) {
  const std::vector<std::vector<std::string>> befehle = {{"abrechnung"},       {"abrechnung", "--json"}, {"tabelle"},
                                                         {"tabelle", "--csv"}, {"stapel", "-"},          {"--help"}};
  // Two ways for output to get lost: /dev/full takes the open but fails each write for want of
  // space, and a closed descriptor fails at once.
  TLaufArt voll, geschlossen;
  voll.AusgabeNach = "/dev/full";
  geschlossen.AusgabeGeschlossen = true;
  for (const TLaufArt& art : {voll, geschlossen}) {
    for (const auto& befehl : befehle) {
      // The rows on standard input are there for "stapel -"; the other commands are simply given
      // the same text.
      const auto lauf = Ausfuehren(kSalrix, befehl, "BruttoMonat\n4500\n", art);
      EXPECT_EQ(lauf.Rueckgabe, 2) << befehl[0] << art.AusgabeNach;
      EXPECT_EQ(lauf.Fehler, "salrix: Kann nicht nach der Standardausgabe schreiben\n") << befehl[0];
    }
  }
}

TEST(SalrixFenster, OhneBildschirmEinDeutscherHinweis) {
  // Whether the variables are missing, empty or name something that cannot be opened, the user has
  // to read the same hint and not a message of the window library.
  const std::vector<std::vector<std::string>> umgebungen = {
      {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
      // A window system that is named but cannot be opened.
      {"DISPLAY=/gibt/es/nicht:0", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
      {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
  };
  for (const auto& umgebung : umgebungen) {
    TLaufArt art;
    art.Umgebung = umgebung;
    // Without arguments the program tries to open its window instead of running a command.
    const auto lauf = Ausfuehren(kSalrix, {}, "", art);
    EXPECT_EQ(lauf.Rueckgabe, 2) << umgebung[0];
    EXPECT_EQ(lauf.Fehler, "salrix: Das Fenster kann nicht geöffnet werden: Es ist keine grafische Sitzung erreichbar "
                           "(DISPLAY oder WAYLAND_DISPLAY).\nDie Befehlszeile rechnet ohne Fenster: salrix --help\n")
        << umgebung[0];
  }
}

// The largest allocation of a batch is a field of the row being read; beyond the memory the
// system gives, the run ends with a German message, removes its temporary file and leaves no
// output behind.
TEST(SalrixStapelSpeicher, ZuWenigSpeicherEndetMitDeutscherMeldung) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves its own address space";
#endif
  // A thread's allocator takes memory from room it reserved when the thread began, which the
  // limit on the address space below does not see: with one arena for all threads it bites in
  // every one of them. Only for the programs this test starts, also when an assertion ends it.
  const testhilfe::TUmgebung eineArena("MALLOC_ARENA_MAX", "1");
  for (const char* faeden : {"1", "4"}) {
    SCOPED_TRACE(std::string("--threads ") + faeden);
    testhilfe::TTempOrdner ordner;
    const auto aus = ordner.Pfad() / "aus.csv";
    const auto fehler = ordner.Pfad() / "fehler.txt";
    // The error file lies in the watched folder and counts as its first entry; the program's
    // temporary file is the second.
    testhilfe::TLaufenderProzess salrix(kSalrix, {"stapel", "--threads", faeden, "-", aus.string()}, fehler.string());
    salrix.Schreiben("Empfaenger\n");
    // The temporary file appears once the header is read; then the program waits for rows.
    testhilfe::WartenBis([&] { return std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}) >= 2; });
    // Gives the program time to settle after the file appears, because the size read next is the
    // base of the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream status("/proc/" + std::to_string(salrix.Kennung()) + "/status");
    long kib = 0;
    for (std::string zeile; std::getline(status, zeile);) {
      // The kernel gives the size in kB; stol skips the blanks before the number and stops at the
      // unit after it.
      if (zeile.rfind("VmSize:", 0) == 0) kib = std::stol(zeile.substr(7));
    }
    ASSERT_GT(kib, 0);
    // Leaves 256 KiB above the present size, far less than the 900000 bytes (about 879 KiB) of the
    // row that follows. The row is still shorter than the batch's limit of 1 MiB, so memory ends
    // the run and not the length.
    const rlimit grenze{static_cast<rlim_t>(kib + 256) * 1024, static_cast<rlim_t>(kib + 256) * 1024};
    ASSERT_EQ(::prlimit(salrix.Kennung(), RLIMIT_AS, &grenze, nullptr), 0);
    salrix.Schreiben(std::string(900000, 'x') + "\n");
    salrix.EingabeSchliessen();
    EXPECT_EQ(salrix.Warten(), 2);
    EXPECT_EQ(DateiLesen(fehler.string()), "salrix: Nicht genügend Arbeitsspeicher\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}), 1) << "only fehler.txt";
  }
}

}  // namespace
