// salrix stapel: reading CSV files as they come, and replacing the output file safely.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/zeichensatz/utf8.h"
#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace {

namespace fs = std::filesystem;
using testhilfe::Ausfuehren;
using testhilfe::DateiLesen;
using testhilfe::DateiSchreiben;

// Runs `salrix stapel` on CSV text from files, pipes and devices and checks what it writes, what
// it reports and what it leaves in the folder. Exit code 1 means that some rows failed and the
// rest are there; 2 means that the run stopped or the call was refused. Tests with an output file
// count the folder's entries afterwards, since the run builds its output in a temporary file
// beside the target. Other tests compare several threads with one, and the batch's amounts with
// those of the pay slip.
const std::string kSalrix = SALRIX_PROGRAMM;

// A field that is not UTF-8 but a text in cp1252 names the option that reads it so.
const std::string kCp1252Hinweis =
    " In cp1252 (Windows) ist es ein Text: --zeichensatz cp1252 liest die Datei so, --excel zudem mit \";\" und "
    "Dezimalkomma, wie eine deutsche Tabellenkalkulation sie speichert.";

// Gives each test a temporary folder of its own, so that the number of entries in it is known
// exactly and a leftover file shows as one too many.
class SalrixStapel : public ::testing::Test {
 protected:
  std::string Pfad(const std::string& name) const { return (ordner_.Pfad() / name).string(); }
  // Counts whatever lies in the folder: files, links, pipes and subfolders alike.
  std::size_t Eintraege() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(ordner_.Pfad()), {}));
  }
  // Waits until the run has made its temporary file beside `ziel`.
  bool TemporaereDateiDa(std::size_t vorher) const {
    // The caller passes the number of entries it has made itself; one more is the file of the run.
    return testhilfe::WartenBis([&] { return Eintraege() > vorher; });
  }
  testhilfe::TTempOrdner ordner_;
};

TEST_F(SalrixStapel, RechnetJedeZeileUndWiederholtDieEingabe) {
  // The input starts with a byte order mark and the expected output does not: the mark belongs to
  // neither the first column's name nor the output.
  DateiSchreiben(Pfad("ein.csv"), "\uFEFFEmpfaenger,BruttoMonat,Steuerklasse\r\n"
                                  "\"Müller, Erika\",4500,1\r\n"
                                  "\"Sagt \"\"Hallo\"\"\",\"7200,50\",3\r\n"
                                  "Kaputt,4500,9\r\n");
  // The output's lines end as the input's header does, here in CR LF.
  const std::string kopf =
      "Empfaenger,BruttoMonat,Steuerklasse,SVBrutto,SteuerBrutto,Lohnsteuer,Solidaritaetszuschlag,"
      "Kirchensteuer,Rentenversicherung,Arbeitslosenversicherung,Krankenversicherung,Pflegeversicherung,"
      "Kindergeld,Auszahlung,UeberBBG,Vorsorgepauschale,JahresLohnsteuer,JahressteuerMitKinderfreibetraegen,"
      "Fehler\r\n";
  // The three cells of the input are repeated, the 15 result cells stay empty, and the message
  // stands in the last column.
  const std::string kaputt = "Kaputt,4500,9,,,,,,,,,,,,,,,,Zuerst eine gültige Steuerklasse eingeben (1-6)\r\n";
  // The exact values held, each as its shortest text.
  auto lauf = Ausfuehren(kSalrix, {"stapel", "--exakt", Pfad("ein.csv"), Pfad("aus.csv")});
  EXPECT_EQ(lauf.Rueckgabe, 1) << lauf.Fehler;  // one row failed, the others are there
  // Taxes and pension are held as positive amounts here, while health and care insurance carry a
  // sign: negative as a contribution, positive as a subsidy. For the first row 4500 * 13.5 % / 2 =
  // 303.75. For the second the ceiling gives 73800 / 12 = 6150 a month, so the subsidy is 6150 *
  // 13.5 % / 2 = 415.125. The wage tax 14720 / 12 = 1226.666... is cut to 1226.66, not rounded up.
  EXPECT_EQ(DateiLesen(Pfad("aus.csv")),
            kopf +
                "\"Müller, Erika\",4500,1,4500,4500,868.08,65.1,0,456.75,146.25,-303.75000000000000003,-38.25,0,"
                "2621.8199999999999998,0,3888,10417,10417,\r\n"
                // Class 3 in 1997: 2 * 7360 a year; subsidies at the health ceiling 73800.
                "\"Sagt \"\"Hallo\"\"\",\"7200,50\",3,7200.5,7200.5,1226.66,92,0,730.85,234.01,"
                "415.125,52.274999999999999998,0,5384.38,1,7830,14720,14720,\r\n" +
                kaputt);
  // By default as the pay slip shows them: two decimals, deductions negative.
  lauf = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("aus.csv")});
  EXPECT_EQ(lauf.Rueckgabe, 1) << lauf.Fehler;
  // The same values as on the slip: 415.125 becomes 415.13, and 52.274999999999999998, which is
  // 52.275 but for the last bit, becomes 52.28. The flag UeberBBG is no amount and stays 0 or 1.
  EXPECT_EQ(DateiLesen(Pfad("aus.csv")),
            kopf +
                "\"Müller, Erika\",4500,1,4500.00,4500.00,-868.08,-65.10,0.00,-456.75,-146.25,-303.75,-38.25,0.00,"
                "2621.82,0,3888.00,10417.00,10417.00,\r\n"
                "\"Sagt \"\"Hallo\"\"\",\"7200,50\",3,7200.50,7200.50,-1226.66,-92.00,0.00,-730.85,-234.01,"
                "415.13,52.28,0.00,5384.38,1,7830.00,14720.00,14720.00,\r\n" +
                kaputt);
  EXPECT_EQ(Eintraege(), 2u) << "no temporary file is left behind";
}

// The cells of a line, split at the separators outside quotes (no quotes within cells here).
std::vector<std::string> Zellen(const std::string& zeile, char trenner = ',') {
  // Starts with one empty cell and adds one at each separator, so a row with n separators has n +
  // 1 cells, a last empty one included.
  std::vector<std::string> zellen(1);
  bool zitat = false;
  for (const char c : zeile) {
    if (c == '"') {
      // The quotes only switch the state and are not kept: "4500,00" in quotes gives the bare
      // amount as one cell.
      zitat = !zitat;
    } else if (c == trenner && !zitat) {
      zellen.emplace_back();
    } else if (c != '\n' && c != '\r') {
      zellen.back() += c;
    }
  }
  return zellen;
}

// What the pay slip of `salrix abrechnung` shows, by the batch's column: its lines' amounts and
// the two grosses in parentheses.
std::map<std::string, std::string> Zettelbetraege(const std::string& zettel) {
  // Two pairs of labels lead to the same column: the slip names either a contribution or the
  // employer's subsidy, while the batch has one signed column for both.
  static const std::pair<const char*, const char*> kZeilen[] = {
      {"Bruttolohn/gehalt:", "SVBrutto"},
      {"Lohnsteuer:", "Lohnsteuer"},
      {"Solidaritätszuschlag:", "Solidaritaetszuschlag"},
      {"Kirchensteuer:", "Kirchensteuer"},
      {"Krankenkassenbeitrag", "Krankenversicherung"},
      {"Arbeitgeberzuschuß freiw. Krankenkasse", "Krankenversicherung"},
      {"Pflegeversicherung", "Pflegeversicherung"},
      {"Arbeitgeberzuschuß Pflegeversicherung", "Pflegeversicherung"},
      {"Rentenversicherungsbeitrag:", "Rentenversicherung"},
      {"Arbeitslosenversicherung:", "Arbeitslosenversicherung"},
      {"Kindergeld:", "Kindergeld"},
      {"Auszahlungsbetrag:", "Auszahlung"},
  };
  std::map<std::string, std::string> betraege{{"Kindergeld", "0.00"}};  // a row the slip leaves out
  // Group 1 is the label, taken as short as possible so that the blanks before the amount stay out
  // of it; group 2 is the amount. Groups 4 and 5 hold the name and the value of a gross in
  // parentheses, if there is one.
  const std::regex zeile(R"(^(.*?) +(-?[0-9]+\.[0-9][0-9])(  \((Steuerbrutto|SV-Brutto): (-?[0-9]+\.[0-9][0-9])\))?$)");
  std::istringstream text(zettel);
  for (std::string z; std::getline(text, z);) {
    std::smatch m;
    // Headings and other lines without an amount at the end do not match and are passed over.
    if (!std::regex_match(z, m, zeile)) continue;
    for (const auto& [links, spalte] : kZeilen) {
      if (m[1] == links) betraege[spalte] = m[2];
    }
    if (m[4] == "Steuerbrutto") betraege["SteuerBrutto"] = m[5];
    if (m[4] == "SV-Brutto") {
      // The gross in parentheses has to agree with the one of the line "Bruttolohn/gehalt:", which
      // therefore has to come earlier on the slip.
      EXPECT_EQ(m[5], betraege["SVBrutto"]) << zettel;
    }
  }
  // The slip shows a deduction of nothing as "-0.00"; the batch writes no sign on a zero.
  for (auto& [spalte, betrag] : betraege) {
    if (betrag == "-0.00") betrag = "0.00";
  }
  return betraege;
}

// The amounts of the batch's default output are the texts of the pay slip for slips of every
// kind: below and above the ceilings, subsidies, the smallest wage in class 6, church tax 0,
// premiums in DM, the new federal states, children, a civil servant.
TEST_F(SalrixStapel, BetraegeWieAufDemAbrechnungszettel) {
  // One payroll case, kept as text so that the batch's cells and the command's options get exactly
  // the same characters. The flags follow the options of `salrix abrechnung`; some of the batch's
  // columns state the opposite.
  struct TFall {
    const char* klasse;
    const char* kinder;
    const char* brutto;
    const char* kv;
    bool kvDm;
    const char* pv;
    bool pvDm;
    const char* kirche;
    const char* jahr;
    bool ost;
    bool arbeitsamt;
    bool beamter;
  };
  const TFall faelle[] = {
      {"1", "0", "4500", "13.5", false, "1.7", false, "0", "1997", false, false, false},
      {"1", "0", "9000", "13.5", false, "1.7", false, "8", "1997", false, false, false},
      {"3", "2", "7200,50", "13.5", false, "1.7", false, "9", "1997", false, false, false},
      {"6", "0", "0.15", "13.5", false, "1.7", false, "0", "1997", false, false, false},
      {"1", "0", "5000", "400", true, "60.5", true, "8", "1996", false, false, false},
      {"4", "1", "7000", "12.9", false, "1.0", false, "9", "1996", true, false, false},
      {"2", "1,5", "3100.10", "14", false, "1.7", false, "8", "1997", false, false, false},
      {"3", "2", "2800", "13.5", false, "1.7", false, "8", "1997", false, true, false},
      {"1", "0", "6000", "13.5", false, "1.7", false, "8", "1997", false, false, true},
      {"5", "2", "1250.55", "0", false, "0", false, "9", "1996", false, false, false},
  };
  std::string eingabe = "Steuerklasse,Kinder,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,Kirchensteuersatz,Jahr,"
                        "NeueBundeslaender,KindergeldDurchArbeitgeber,Beamter\n";
  std::vector<std::map<std::string, std::string>> zettel;
  for (const TFall& f : faelle) {
    const auto schalter = [](bool an) { return an ? std::string("1") : std::string("0"); };
    // KVProzent, PVProzent and KindergeldDurchArbeitgeber are the reverse of kvDm, pvDm and
    // arbeitsamt. Children and wage are quoted because they may hold a decimal comma. The first
    // case becomes 1,"0","4500",13.5,1,1.7,1,0,1997,0,1,0.
    eingabe += std::string(f.klasse) + ",\"" + f.kinder + "\",\"" + f.brutto + "\"," + f.kv + "," + schalter(!f.kvDm) +
               "," + f.pv + "," + schalter(!f.pvDm) + "," + f.kirche + "," + f.jahr + "," + schalter(f.ost) + "," +
               schalter(!f.arbeitsamt) + "," + schalter(f.beamter) + "\n";
    std::vector<std::string> optionen = {"abrechnung", "--steuerklasse",  f.klasse, "--kinder", f.kinder,
                                         "--brutto",   f.brutto,          "--kv",   f.kv,       "--pv",
                                         f.pv,         "--kirchensteuer", f.kirche, "--jahr",   f.jahr};
    // These options take no value, so a flag that is off is expressed by leaving the option out.
    if (f.kvDm) optionen.push_back("--kv-dm");
    if (f.pvDm) optionen.push_back("--pv-dm");
    if (f.ost) optionen.push_back("--neue-bundeslaender");
    if (f.arbeitsamt) optionen.push_back("--kindergeld-arbeitsamt");
    if (f.beamter) optionen.push_back("--beamter");
    const auto lauf = Ausfuehren(kSalrix, optionen);
    ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
    zettel.push_back(Zettelbetraege(lauf.Ausgabe));
  }
  // All cases go through one batch, and its rows come back in the order of the input, which the
  // loop below relies on.
  const auto lauf = Ausfuehren(kSalrix, {"stapel", "-"}, eingabe);
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  std::istringstream aus(lauf.Ausgabe);
  std::string zeile;
  std::getline(aus, zeile);
  const std::vector<std::string> kopf = Zellen(zeile);
  for (const auto& erwartet : zettel) {
    ASSERT_TRUE(std::getline(aus, zeile));
    const std::vector<std::string> zellen = Zellen(zeile);
    ASSERT_EQ(zellen.size(), kopf.size()) << zeile;
    // Ten columns come from the labels and one from the parentheses. The count catches a label
    // that no longer matches; its column would otherwise drop out of the comparison unnoticed.
    EXPECT_EQ(erwartet.size(), 11u);
    for (const auto& [spalte, betrag] : erwartet) {
      // Finds the column by its name in the header, so the order of the columns does not matter
      // here.
      const auto stelle = std::find(kopf.begin(), kopf.end(), spalte) - kopf.begin();
      EXPECT_EQ(zellen[static_cast<std::size_t>(stelle)], betrag) << spalte << " in " << zeile;
    }
  }
}

// A cell that is not a number fails its row and names its field; an empty one reads as the
// window reads an empty field. One line at the end counts the failed rows.
TEST_F(SalrixStapel, ZellenOhneZahlScheiternMitIhremFeld) {
  const struct {
    const char* zeile;
    const char* fehler;  // "" for a row that is computed
  } faelle[] = {
      {"A,4500,0,1997,13.5,8", ""},
      {"B,\"4.500,00\",0,1997,13.5,8", "\"Feld BruttoMonat ist keine Zahl: »4.500,00«\""},
      {"C,viel,0,1997,13.5,8", "Feld BruttoMonat ist keine Zahl: »viel«"},
      {"D,4500,2 Kinder,1997,13.5,8", "Feld Kinder ist keine Zahl: »2 Kinder«"},
      {"E,4500 ,0,1997,13.5,8", "Feld BruttoMonat ist keine Zahl: »4500 «"},
      {"F,4500,0,neunzehn,13.5,8", "Feld Jahr ist keine Zahl: »neunzehn«"},
      {"G,4500,0,1997,13.5%,8", "Feld KVWert ist keine Zahl: »13.5%«"},
      {"H,4500,0,1997,13.5,\x1b[2J", "Feld Kirchensteuersatz ist keine Zahl: »\\x1b[2J«"},
      {"I,,,,,", ""},  // the window's empty fields: 0 DM, no children, 1996
      {"J, 4500,\"1,5\",$7CD,\"13,5\",8.0", ""},
      {"K,1e3,0.5,1996,.,9", ""},
  };
  std::string eingabe = "Empfaenger,BruttoMonat,Kinder,Jahr,KVWert,Kirchensteuersatz\n";
  for (const auto& f : faelle) eingabe += std::string(f.zeile) + "\n";
  // The counts and the number of the first failed line have to be right also when several threads
  // share the rows.
  for (const char* faeden : {"--threads=1", "--threads=3"}) {
    const auto lauf = Ausfuehren(kSalrix, {"stapel", faeden, "-"}, eingabe);
    EXPECT_EQ(lauf.Rueckgabe, 1);
    EXPECT_EQ(lauf.Fehler, "7 von 11 Zeilen mit Fehlern (erste: Zeile 3)\n");
    std::istringstream aus(lauf.Ausgabe);
    std::string zeile;
    std::getline(aus, zeile);
    for (const auto& f : faelle) {
      ASSERT_TRUE(std::getline(aus, zeile));
      if (*f.fehler == '\0') {
        // A row that was computed ends with the comma before its empty error cell.
        EXPECT_EQ(zeile.back(), ',') << zeile;
        // The search starts behind the repeated input, whose own cells may be empty as in row I.
        // Two commas in a row after that point would be a missing result.
        EXPECT_EQ(zeile.find(",,", std::string(f.zeile).size()), std::string::npos) << zeile;
      } else {
        // 15 empty results and then the message, which is quoted in row B because the cell it
        // cites contains a comma.
        EXPECT_EQ(zeile, std::string(f.zeile) + std::string(15, ',') + "," + f.fehler);
      }
    }
  }
  // The same inputs through the window's options: the empty fields give the same slip.
  const auto leer = Ausfuehren(kSalrix, {"stapel", "-"}, "BruttoMonat,Kinder,Jahr\n,,\n");
  EXPECT_EQ(leer.Rueckgabe, 0);
  // The three empty cells are repeated as empty and not filled with the values they were read as.
  EXPECT_NE(leer.Ausgabe.find("\n,,,0.00,0.00,"), std::string::npos) << leer.Ausgabe;
  const auto eine = Ausfuehren(kSalrix, {"stapel", "-"}, "BruttoMonat\nviel\n");
  EXPECT_EQ(eine.Fehler, "1 von 1 Zeilen mit Fehlern (erste: Zeile 2)\n");
}

// A file as a German spreadsheet saves it: semicolons, decimal commas with thousands marks,
// cp1252, CR LF. Read with --excel and written back in the same dialect.
TEST_F(SalrixStapel, DeutscheTabellenkalkulationHinUndZurueck) {
  // The escapes are cp1252 bytes: \xFC is ü, \x80 the euro sign and \xDF ß. The first name holds a
  // semicolon and therefore needs its quotes in this dialect.
  const std::string eingabe = "Empfaenger;Steuerklasse;BruttoMonat;KVWert;Kirchensteuersatz;Kinder\r\n"
                              "\"M\xFCller; Erika\";1;4.500,00;13,5;0;0\r\n"
                              "J\xFCrgen \x80 Gro\xDF;3;7.200,50;13,5;9;1,5\r\n"
                              "Kaputt;1;4500.00;13,5;0;0\r\n";
  // In the second row the wage tax follows from 14720, but the church tax from the yearly tax with
  // child allowances: 11612 / 12 = 967.66, and 9 % of it is 87.09. The message's opening quotation
  // mark is written in octal because an octal escape ends after three digits; a hexadecimal one
  // would swallow the 4500 behind it.
  const std::string erwartet =
      "Empfaenger;Steuerklasse;BruttoMonat;KVWert;Kirchensteuersatz;Kinder;SVBrutto;SteuerBrutto;Lohnsteuer;"
      "Solidaritaetszuschlag;Kirchensteuer;Rentenversicherung;Arbeitslosenversicherung;Krankenversicherung;"
      "Pflegeversicherung;Kindergeld;Auszahlung;UeberBBG;Vorsorgepauschale;JahresLohnsteuer;"
      "JahressteuerMitKinderfreibetraegen;Fehler\r\n"
      "\"M\xFCller; Erika\";1;4.500,00;13,5;0;0;4500,00;4500,00;-868,08;-65,10;0,00;-456,75;-146,25;-303,75;"
      "-38,25;0,00;2621,82;0;3888,00;10417,00;10417,00;\r\n"
      "J\xFCrgen \x80 Gro\xDF;3;7.200,50;13,5;9;1,5;7200,50;7200,50;-1226,66;-72,57;-87,09;-730,85;-234,01;"
      "415,13;52,28;330,00;5646,72;1;7830,00;14720,00;11612,00;\r\n"
      // A point without groups of three is no thousands mark: the cell is no amount.
      "Kaputt;1;4500.00;13,5;0;0;;;;;;;;;;;;;;;;Feld BruttoMonat ist keine Zahl: \2734500.00\xAB\r\n";
  DateiSchreiben(Pfad("ein.csv"), eingabe);
  // The same dialect stated in three ways: by --excel, by its single options, and by --excel with
  // several threads. All three have to give the same bytes.
  for (const std::vector<std::string>& optionen : {std::vector<std::string>{"--excel"},
                                                   {"--trennzeichen", ";", "--dezimalkomma", "--zeichensatz", "cp1252"},
                                                   {"--excel", "--threads", "3"}}) {
    std::vector<std::string> argumente = {"stapel"};
    argumente.insert(argumente.end(), optionen.begin(), optionen.end());
    argumente.insert(argumente.end(), {Pfad("ein.csv"), Pfad("aus.csv")});
    const auto lauf = Ausfuehren(kSalrix, argumente);
    EXPECT_EQ(lauf.Rueckgabe, 1) << optionen[0];
    EXPECT_EQ(lauf.Fehler, "1 von 3 Zeilen mit Fehlern (erste: Zeile 4)\n");
    EXPECT_EQ(DateiLesen(Pfad("aus.csv")), erwartet) << optionen[0];
  }
  // --ausgabe-… write another dialect: here UTF-8 with commas and points, LF, for a script. The
  // input's cells stay as they are, quoted where they hold a comma.
  const auto umgestellt =
      Ausfuehren(kSalrix, {"stapel", "--excel", "--ausgabe-trennzeichen", ",", "--ausgabe-dezimalpunkt",
                           "--ausgabe-zeichensatz", "utf-8", "--ausgabe-zeilenende", "lf", Pfad("ein.csv")});
  EXPECT_EQ(umgestellt.Rueckgabe, 1);
  std::istringstream zeilen(umgestellt.Ausgabe);
  std::string zeile;
  std::getline(zeilen, zeile);
  // The first 60 characters are the first five column names, now separated by commas.
  EXPECT_EQ(zeile.substr(0, 60), "Empfaenger,Steuerklasse,BruttoMonat,KVWert,Kirchensteuersatz");
  std::getline(zeilen, zeile);
  // Quotes depend on the output's separator: the name with the semicolon loses them, and the
  // amounts with a decimal comma gain them.
  EXPECT_EQ(zeile, "Müller; Erika,1,\"4.500,00\",\"13,5\",0,0,4500.00,4500.00,-868.08,-65.10,0.00,-456.75,-146.25,"
                   "-303.75,-38.25,0.00,2621.82,0,3888.00,10417.00,10417.00,");
  std::getline(zeilen, zeile);
  EXPECT_EQ(zeile.rfind("Jürgen € Groß,3,\"7.200,50\",\"13,5\",9,\"1,5\",7200.50,", 0), 0u) << zeile;
  // A decimal comma among commas: the amounts are quoted.
  const auto komma = Ausfuehren(kSalrix, {"stapel", "--excel", "--ausgabe-trennzeichen", ",", Pfad("ein.csv")});
  // Only the separator is changed here; the decimal comma still follows the input's dialect.
  EXPECT_NE(komma.Ausgabe.find(",0,0,\"4500,00\",\"4500,00\",\"-868,08\","), std::string::npos) << komma.Ausgabe;
  // Tabs, and UTF-8 input written as cp1252.
  const auto tabs = Ausfuehren(kSalrix, {"stapel", "--trennzeichen", "\\t", "--ausgabe-zeichensatz", "cp1252", "-"},
                               "Empfaenger\tBruttoMonat\nM\xC3\xBCller\t4500\nZ\xC5\x82oty\t1\n");
  // The option's argument is a backslash and a t, two characters as a shell passes them in single
  // quotes, and stands for the tab.
  EXPECT_EQ(tabs.Rueckgabe, 0) << tabs.Fehler;
  EXPECT_NE(tabs.Ausgabe.find("\nM\xFCller\t4500\t4500.00\t"), std::string::npos) << plattform::Sichtbar(tabs.Ausgabe);
  // The letter ł does not exist in cp1252. It becomes a question mark and does not fail the row,
  // as the exit code 0 above shows.
  EXPECT_NE(tabs.Ausgabe.find("\nZ?oty\t1\t"), std::string::npos) << "what cp1252 cannot hold";
}

// With decimal commas the points are thousands marks, in groups of three.
TEST_F(SalrixStapel, DezimalkommaMitTausenderpunkten) {
  // The points have to cut the whole part into groups of three: 1.234.567,891 is read as
  // 1234567.891 and shown as 1234567,89, whereas 4.50,0 has a group of two and 1.0000 one of four.
  // Without any point the digits need no groups, and an exponent as in 1e3 is still read.
  const struct {
    const char* zelle;
    const char* brutto;  // SVBrutto, or "" for no amount
  } faelle[] = {
      {"4.500,00", "4500,00"}, {"4500", "4500,00"},     {"4500,5", "4500,50"}, {"1.234.567,891", "1234567,89"},
      {"-1.000", "-1000,00"},  {" 2.000,1", "2000,10"}, {"4.500", "4500,00"},  {"4500.00", ""},
      {"4.50,0", ""},          {"45.00", ""},           {".500", ""},          {"1.0000", ""},
      {"4.500,00,1", ""},      {"1..000", ""},          {"4.500,0x", ""},      {"1e3", "1000,00"},
  };
  std::string eingabe = "BruttoMonat\n";
  // The cells are quoted because --dezimalkomma leaves the comma as the input's separator.
  for (const auto& f : faelle) eingabe += "\"" + std::string(f.zelle) + "\"\n";
  const auto lauf = Ausfuehren(kSalrix, {"stapel", "--dezimalkomma", "--ausgabe-trennzeichen", ";", "-"}, eingabe);
  std::istringstream aus(lauf.Ausgabe);
  std::string zeile;
  std::getline(aus, zeile);
  for (const auto& f : faelle) {
    ASSERT_TRUE(std::getline(aus, zeile));
    const std::vector<std::string> zellen = Zellen(zeile, ';');
    // One input cell, 15 results and the error cell.
    ASSERT_EQ(zellen.size(), 17u) << zeile;
    EXPECT_EQ(zellen[0], f.zelle);
    EXPECT_EQ(zellen[1], f.brutto) << f.zelle;
    // The error cell has to be empty exactly where an amount is expected, so no row can have both
    // or neither.
    EXPECT_EQ(zellen[16].empty(), *f.brutto != '\0') << zeile;
  }
}

// The messages of a file in another dialect name the option that reads it.
TEST_F(SalrixStapel, AndererDialektNenntDieOption) {
  // The hint appears if the header makes sense when split at another separator:
  // "Steuerklasse;BruttoMonat" gives two known columns at the semicolon. "Brutto;Kinder" does not,
  // since Brutto is no column, and gets the plain message. The reverse also holds: with --excel a
  // header with commas is told of the comma.
  const struct {
    std::vector<std::string> optionen;
    std::string eingabe;
    std::string meldung;
  } faelle[] = {
      {{},
       "Steuerklasse;BruttoMonat\r\n1;4500\r\n",
       "Zeile 1: Unbekannte Spalte \"Steuerklasse;BruttoMonat\". Die Kopfzeile trennt ihre Spalten mit \";\": "
       "--trennzeichen ';' liest sie so, --excel zudem mit Dezimalkomma und in cp1252, wie eine deutsche "
       "Tabellenkalkulation sie speichert."},
      {{},
       "Steuerklasse\tBruttoMonat\n1\t4500\n",
       "Zeile 1: Unbekannte Spalte \"Steuerklasse\\tBruttoMonat\". Die Kopfzeile trennt ihre Spalten mit Tabulatoren: "
       "--trennzeichen '\\t' liest sie so."},
      {{"--excel"},
       "Steuerklasse,BruttoMonat\n1,4500\n",
       "Zeile 1: Unbekannte Spalte \"Steuerklasse,BruttoMonat\". Die Kopfzeile trennt ihre Spalten mit \",\": "
       "--trennzeichen , liest sie so."},
      {{"--trennzeichen", ";"},
       "Empfaenger;Monat\nM\xFCller;M\xE4rz\n",
       "Zeile 2: Feld 1 ist kein gültiges UTF-8 (Byte 2)." + kCp1252Hinweis},
      {{"--excel"},
       "\uFEFFEmpfaenger;BruttoMonat\nM\xC3\xBCller;4500\n",
       "Zeile 1: Die Datei beginnt mit der Kennung von UTF-8 (EF BB BF) und ist kein Text in cp1252. --zeichensatz "
       "utf-8 liest sie so (auch zusammen mit --excel)."},
      // A name that is wrong in any dialect says no more.
      {{}, "Brutto;Kinder,x\n", "Zeile 1: Unbekannte Spalte \"Brutto;Kinder\"."},
  };
  for (const auto& f : faelle) {
    std::vector<std::string> argumente = {"stapel"};
    argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
    argumente.push_back("-");
    const auto lauf = Ausfuehren(kSalrix, argumente, f.eingabe);
    EXPECT_EQ(lauf.Rueckgabe, 2);
    // The whole text is compared, so a hint where none belongs fails as well. The "-" is the name
    // of the input, here standard input.
    EXPECT_EQ(lauf.Fehler, "salrix: -, " + f.meldung + "\n");
  }
  // Excel's "CSV UTF-8": --excel with the encoding set apart.
  const auto utf8 = Ausfuehren(kSalrix, {"stapel", "--excel", "--zeichensatz", "utf-8", "-"},
                               "\uFEFFEmpfaenger;BruttoMonat\r\nM\xC3\xBCller;4.500,00\r\n");
  EXPECT_EQ(utf8.Rueckgabe, 0) << utf8.Fehler;
  // The byte order mark at the start agrees with the stated encoding, and the name comes back in
  // UTF-8 with the semicolons and the decimal comma of --excel.
  EXPECT_NE(utf8.Ausgabe.find("\r\nM\xC3\xBCller;4.500,00;4500,00;"), std::string::npos) << utf8.Ausgabe;

  // Values outside the allowed set, an empty value, and two options that contradict each other.
  // These are wrong calls, so the help line follows, unlike the messages about the content of a
  // file.
  const struct {
    std::vector<std::string> optionen;
    std::string meldung;
  } falsch[] = {
      {{"--trennzeichen", "|"}, "Die Option --trennzeichen erwartet \",\", \";\" oder \"\\t\" (Tabulator): |"},
      {{"--ausgabe-trennzeichen="},
       "Die Option --ausgabe-trennzeichen erwartet \",\", \";\" oder \"\\t\" (Tabulator): "},
      {{"--zeichensatz", "latin1"}, "Die Option --zeichensatz erwartet utf-8 oder cp1252: latin1"},
      {{"--ausgabe-zeilenende", "cr"}, "Die Option --ausgabe-zeilenende erwartet lf oder crlf: cr"},
      {{"--ausgabe-dezimalkomma", "--ausgabe-dezimalpunkt"},
       "Die Optionen --ausgabe-dezimalkomma und --ausgabe-dezimalpunkt schließen einander aus."},
  };
  for (const auto& f : falsch) {
    std::vector<std::string> argumente = {"stapel"};
    argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
    argumente.push_back("-");
    // The input is a valid file, so the option is the one thing that can be refused.
    const auto lauf = Ausfuehren(kSalrix, argumente, "BruttoMonat\n4500\n");
    EXPECT_EQ(lauf.Rueckgabe, 2);
    EXPECT_EQ(lauf.Fehler, "salrix: " + f.meldung + "\nHilfe: salrix stapel --help\n");
  }
}

TEST_F(SalrixStapel, FehlendeSpaltenNehmenDieVorgabenDesFensters) {
  // This row states for each of the 15 input columns the value that a missing column is expected
  // to take.
  const auto mitAllen = Ausfuehren(kSalrix, {"stapel", "-"},
                                   "Steuerklasse,Kinder,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,"
                                   "Kirchensteuersatz,Jahr,Beamter,NeueBundeslaender,KindergeldDurchArbeitgeber,"
                                   "Empfaenger,Monat\n1,0,0,4500,13.5,1,1.7,1,0,1997,0,0,1,,Januar\n");
  const auto mitEiner = Ausfuehren(kSalrix, {"stapel", "-"}, "Monat\nJanuar\n");
  ASSERT_EQ(mitAllen.Rueckgabe, 0) << mitAllen.Fehler;
  ASSERT_EQ(mitEiner.Rueckgabe, 0) << mitEiner.Fehler;
  // Monat is the last input column in both files, so the text from the last "Januar," onwards
  // holds the same cells in both: the month, the results and the error cell.
  const auto ergebnis = [](const std::string& aus) { return aus.substr(aus.rfind("Januar,")); };
  EXPECT_EQ(ergebnis(mitAllen.Ausgabe), ergebnis(mitEiner.Ausgabe));
  // A Boolean other than 1 or 0 fails that row only.
  const auto schalter = Ausfuehren(kSalrix, {"stapel", "-"}, "Beamter\nja\n1\n");
  EXPECT_EQ(schalter.Rueckgabe, 1);
  // The quotes are doubled because the message itself contains quotes and stands in a CSV cell;
  // its text reads "ja" with single ones.
  EXPECT_NE(schalter.Ausgabe.find("Ungültiger Wert \"\"ja\"\" in der Spalte Beamter"), std::string::npos)
      << schalter.Ausgabe;
}

TEST_F(SalrixStapel, FehlerhafteZeilenBrechenMitZeilennummerAb) {
  const struct {
    std::string eingabe;
    const char* meldung;
  } faelle[] = {
      {"BruttoMonat,Kinder\n4500,0\n4600\n", "Zeile 3: 1 Felder statt 2."},
      {"BruttoMonat,Kinder\n4500,0,1,2\n", "Zeile 2: 4 Felder statt 2."},
      {"BruttoMonat\n\"4500\n", "Zeile 2: Das Anführungszeichen wird nicht geschlossen."},
      {"BruttoMonat\n45\"00\n", "Zeile 2: Ein Anführungszeichen steht mitten in einem Feld"},
      {"BruttoMonat\n\"45\"00\n", "Zeile 2: Nach dem schließenden Anführungszeichen"},
      {"Brutto\n4500\n", "Zeile 1: Unbekannte Spalte \"Brutto\"."},
      {"Kinder,Kinder\n1,2\n", "Zeile 1: Die Spalte \"Kinder\" steht doppelt da."},
      {"Kinder,Jahr,Monat,Beamter,Empfaenger,Steuerklasse,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,"
       "PVProzent,Kirchensteuersatz,NeueBundeslaender,KindergeldDurchArbeitgeber,Jahr,Monat\n",
       "Zeile 1: Die Spalte \"Jahr\" steht doppelt da."},
      {"", "Die Eingabedatei ist leer"},
      {"Empfaenger,Kinder\n\"zwei\nZeilen\",1\nx\n", "Zeile 4: 1 Felder statt 2."},
      {"Empfaenger,Kinder\r\"zwei\rZeilen\",1\rx\r", "Zeile 4: 1 Felder statt 2."},
  };
  for (const auto& f : faelle) {
    // Written anew for each case, so a run that replaced the old output cannot hide behind the
    // case before it.
    DateiSchreiben(Pfad("aus.csv"), "alt\n");
    DateiSchreiben(Pfad("ein.csv"), f.eingabe);
    const auto lauf = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("aus.csv")});
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.eingabe;
    EXPECT_NE(lauf.Fehler.find(f.meldung), std::string::npos) << lauf.Fehler;
    // Nothing half-written: the old output stays.
    EXPECT_EQ(DateiLesen(Pfad("aus.csv")), "alt\n");
    // The input and the old output, without a temporary file.
    EXPECT_EQ(Eintraege(), 2u);
  }
}

// Every worker count gives the one thread's output, message and exit code; the files here are
// read in parts of a few rows (the parts of the in-process tests go down to single rows).
TEST_F(SalrixStapel, ThreadsRechnenWieEinThread) {
  // Every seventh row has class 0 and fails, so the count of errors and the first failed line are
  // compared along with the output. Every fifth line ends in CR LF, the others in LF.
  std::string viele = "Empfaenger,BruttoMonat,Steuerklasse,Kinder\n";
  for (int i = 0; i < 3000; ++i) {
    viele += "\"Nr. " + std::to_string(i) + "\"," + std::to_string(700 + 3 * i) + "," + std::to_string(i % 7) + "," +
             std::to_string(i % 3) + (i % 5 ? "\n" : "\r\n");
  }
  // Good and failing rows alone, then a quote left open at the very end, a row with too few fields
  // between two long halves, and a small file with blank lines before a byte that is not UTF-8.
  const std::string faelle[] = {
      viele,
      viele + "\"kaputt,1,1,1\n",
      viele + "4500,1\n" + viele.substr(viele.find('\n') + 1),
      "Empfaenger,BruttoMonat\n\"M\xC3\xBCller, Erika\",\"7200,50\"\r\n\n\nx,\xFF\n",
  };
  for (const std::string& eingabe : faelle) {
    const auto einer = Ausfuehren(kSalrix, {"stapel", "--threads", "1", "-"}, eingabe);
    for (const char* faeden : {"--threads=2", "--threads=7"}) {
      const auto viele_ = Ausfuehren(kSalrix, {"stapel", faeden, "-"}, eingabe);
      EXPECT_EQ(viele_.Rueckgabe, einer.Rueckgabe) << faeden;
      EXPECT_EQ(viele_.Fehler, einer.Fehler) << faeden;
      // Compared inside EXPECT_TRUE, so that a failure prints two lengths and not two outputs with
      // thousands of rows.
      EXPECT_TRUE(viele_.Ausgabe == einer.Ausgabe)
          << faeden << ": " << viele_.Ausgabe.size() << " statt " << einer.Ausgabe.size() << " Bytes";
    }
  }
  // In a spreadsheet's dialect, a failing row among them.
  std::string deutsch = "Empfaenger;BruttoMonat;Steuerklasse;Kinder\r\n";
  for (int i = 0; i < 3000; ++i) {
    // The first row is "Nr. 0; ä";1.700,0;0;0,5. Each fifth amount gets "1." in front: up to i =
    // 95 that gives a proper group such as 1.985, from i = 100 on four digits as in 1.1000, which
    // is no amount. So rows fail for this reason too, besides those with class 0.
    deutsch += "\"Nr. " + std::to_string(i) + "; \xE4\"" + (i % 5 ? ";" : ";1.") + std::to_string(700 + 3 * i) + "," +
               std::to_string(i % 100) + ";" + std::to_string(i % 7) + ";" + std::to_string(i % 3) + ",5\r\n";
  }
  const auto einer = Ausfuehren(kSalrix, {"stapel", "--excel", "--threads", "1", "-"}, deutsch);
  EXPECT_EQ(einer.Rueckgabe, 1);
  for (const char* faeden : {"--threads=2", "--threads=7"}) {
    const auto viele_ = Ausfuehren(kSalrix, {"stapel", "--excel", faeden, "-"}, deutsch);
    EXPECT_EQ(viele_.Rueckgabe, einer.Rueckgabe) << faeden;
    EXPECT_EQ(viele_.Fehler, einer.Fehler) << faeden;
    EXPECT_TRUE(viele_.Ausgabe == einer.Ausgabe) << faeden;
  }
  // 0 and 257 lie just outside the allowed range. The "=" form below hands over "-1" and the empty
  // text as values and not as further options.
  for (const char* falsch : {"0", "257", "-1", "zwei", ""}) {
    const auto lauf = Ausfuehren(kSalrix, {"stapel", "--threads=" + std::string(falsch), "-"}, "BruttoMonat\n4500\n");
    EXPECT_EQ(lauf.Rueckgabe, 2) << falsch;
    EXPECT_EQ(lauf.Fehler, "salrix: Die Option --threads erwartet eine ganze Zahl von 1 bis 256: " +
                               std::string(falsch) + "\nHilfe: salrix stapel --help\n");
  }
}

// Every line end ends a row; the output's lines end as the header's does, CR LF or LF (a CR
// alone, as old Macs wrote, gives LF), unless --ausgabe-zeilenende says otherwise.
TEST_F(SalrixStapel, CrLfUndCrAlleinBeendenEineZeile) {
  const auto mitLf = Ausfuehren(kSalrix, {"stapel", "-"}, "Empfaenger,BruttoMonat\nA,4500\nB,3000\n");
  ASSERT_EQ(mitLf.Rueckgabe, 0) << mitLf.Fehler;
  std::string mitCrLf;
  // Turning each line feed into CR LF gives the second expected text; this works because no cell
  // of these rows contains a line break.
  for (const char c : mitLf.Ausgabe) mitCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The expected texts are references to the two strings above, which outlive the table.
  const struct {
    const char* eingabe;
    const std::string& ausgabe;
  } faelle[] = {
      {"Empfaenger,BruttoMonat\rA,4500\rB,3000\r", mitLf.Ausgabe},
      {"Empfaenger,BruttoMonat\r\nA,4500\r\nB,3000", mitCrLf},
      {"Empfaenger,BruttoMonat\r\rA,4500\n\r\nB,3000\r", mitLf.Ausgabe},
      {"Empfaenger,BruttoMonat\n\"A\",4500\r\"B\",3000\n", mitLf.Ausgabe},
      {"Empfaenger,BruttoMonat\r\nA,4500\nB,3000\r", mitCrLf},
  };
  // Only the header's line end decides: a header with CR LF gives CR LF for rows that end in LF or
  // CR. Blank lines give no row, the last row needs no line end, and quotes that a cell does not
  // need are gone in the output.
  for (const auto& f : faelle) {
    const auto lauf = Ausfuehren(kSalrix, {"stapel", "-"}, f.eingabe);
    EXPECT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
    EXPECT_EQ(lauf.Ausgabe, f.ausgabe) << plattform::Sichtbar(f.eingabe);
  }
  // The value is accepted in small and in capital letters.
  const struct {
    const char* zeilenende;
    const std::string& ausgabe;
  } gesagt[] = {{"lf", mitLf.Ausgabe}, {"CRLF", mitCrLf}};
  for (const auto& g : gesagt) {
    // The stated line end has to win over either kind of input.
    for (const char* eingabe :
         {"Empfaenger,BruttoMonat\r\nA,4500\r\nB,3000\r\n", "Empfaenger,BruttoMonat\nA,4500\nB,3000\n"}) {
      const auto lauf = Ausfuehren(kSalrix, {"stapel", "--ausgabe-zeilenende", g.zeilenende, "-"}, eingabe);
      EXPECT_EQ(lauf.Ausgabe, g.ausgabe) << g.zeilenende;
    }
  }
  // Within quotes a CR is part of the field, and the output quotes it again.
  const auto innen = Ausfuehren(kSalrix, {"stapel", "-"}, "Empfaenger\r\"zwei\rZeilen\"\r");
  EXPECT_EQ(innen.Rueckgabe, 0) << innen.Fehler;
  // The header ends in a lone CR, so the output's own line ends are LF, while the CR inside the
  // field stays as it was.
  EXPECT_NE(innen.Ausgabe.find("\n\"zwei\rZeilen\","), std::string::npos);
}

TEST_F(SalrixStapel, MeldungenZeigenSteuerzeichenUndFremdeBytesMaskiert) {
  // Control characters and bytes that are not text appear as escapes, so a message cannot steer
  // the terminal it is shown on. The second input needs its length of 6, because a plain C string
  // would end at the NUL. "März" takes five bytes in UTF-8, hence byte 6 for the bad one after it.
  const struct {
    std::string eingabe;
    int rueckgabe;
    std::string meldung;  // on standard error, or in the Fehler column for exit code 1
  } faelle[] = {
      {"Brut\x01to\n4500\n", 2, "Zeile 1: Unbekannte Spalte \"Brut\\x01to\"."},
      {std::string("A\0B\n1\n", 6), 2, "Zeile 1: Unbekannte Spalte \"A\\x00B\"."},
      {"\"Brut\rto\"\n1\n", 2, "Zeile 1: Unbekannte Spalte \"Brut\\rto\"."},
      {"\"\xFF\"\n1\n", 2, "Zeile 1: Feld 1 ist kein gültiges UTF-8 (Byte 1)." + kCp1252Hinweis},
      {"Empfaenger\nM\xFCller\n", 2, "Zeile 2: Feld 1 ist kein gültiges UTF-8 (Byte 2)." + kCp1252Hinweis},
      {"Empfaenger,Monat\nA,M\xC3\xA4rz\xC0\xAF\n", 2,
       "Zeile 2: Feld 2 ist kein gültiges UTF-8 (Byte 6)." + kCp1252Hinweis},
      // A byte that cp1252 does not assign: the text is in neither.
      {"Empfaenger\nM\x81ller\n", 2, "Zeile 2: Feld 1 ist kein gültiges UTF-8 (Byte 2)."},
      {"Beamter\nj\x1b[2Ja\n", 1, "Ungültiger Wert \"\"j\\x1b[2Ja\"\" in der Spalte Beamter"},
  };
  for (const auto& f : faelle) {
    const auto lauf = Ausfuehren(kSalrix, {"stapel", "-"}, f.eingabe);
    EXPECT_EQ(lauf.Rueckgabe, f.rueckgabe) << f.meldung;
    // A stopped run reports on standard error, a failed row in its own last column.
    const std::string& text = f.rueckgabe == 2 ? lauf.Fehler : lauf.Ausgabe;
    EXPECT_NE(text.find(f.meldung), std::string::npos) << plattform::Sichtbar(text);
    if (f.rueckgabe == 2) {
      // Beyond the search above, nothing else may stand on standard error.
      EXPECT_EQ(lauf.Fehler, "salrix: -, " + f.meldung + "\n");
    }
  }
}

// A file of `anfang`, `anzahl` times `zeichen` and `ende`, written a block at a time so that the
// test's own memory stays small for the measurement.
void GrosseDateiSchreiben(const std::string& pfad, const std::string& anfang, char zeichen, std::size_t anzahl,
                          const std::string& ende) {
  std::ofstream datei(pfad, std::ios::binary);
  datei << anfang;
  const std::string block(1 << 20, zeichen);
  for (std::size_t fertig = 0; fertig < anzahl; fertig += block.size()) {
    // The last write is cut to what is left: 5000000 bytes are four full blocks of 1048576 and
    // then 805696.
    datei.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), anzahl - fertig)));
  }
  datei << ende;
}

TEST_F(SalrixStapel, LangeZeilenHaltenDenSpeicherKlein) {
  // A run with one short row gives the memory that the program needs anyway, so the limits below
  // do not depend on the machine or the build.
  const long grundbedarf = Ausfuehren(kSalrix, {"stapel", "-"}, "Empfaenger\nA\n").SpeicherKiB;
  const std::string kZuLang = "Die Zeile ist länger als 1 MiB (1048576 Bytes).";
  const struct {
    const char* name;
    std::string anfang;
    char zeichen;
    std::size_t anzahl;
    std::string ende;
    const char* zeile;
  } faelle[] = {
      {"100 MB in einem Feld", "Empfaenger\n", 'x', 100'000'000, "\n", "Zeile 2: "},
      {"50 Millionen Kommas", "Empfaenger\n", ',', 50'000'000, "\n", "Zeile 2: "},
      {"offenes Anführungszeichen", "Empfaenger\n\"", 'y', 20'000'000, "", "Zeile 2: "},
      {"Kopfzeile ohne Ende", "", 'K', 5'000'000, "", "Zeile 1: "},
      {"Zeilenumbrüche in Anführungszeichen", "Empfaenger\n\"", '\n', 3'000'000, "\"\n", "Zeile 2: "},
  };
  for (const auto& f : faelle) {
    GrosseDateiSchreiben(Pfad("ein.csv"), f.anfang, f.zeichen, f.anzahl, f.ende);
    testhilfe::TLaufArt vonDatei;
    vonDatei.EingabeVon = Pfad("ein.csv");  // on standard input, as a pipe would give it
    const auto lauf = Ausfuehren(kSalrix, {"stapel", "-", Pfad("aus.csv")}, "", vonDatei);
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.name;
    EXPECT_EQ(lauf.Fehler, "salrix: -, " + std::string(f.zeile) + kZuLang + "\n") << f.name;
    // At most 16 MiB above the small run, although the file has up to 100 MB: the row has to be
    // given up at the limit and not after it has been read whole.
    EXPECT_LT(lauf.SpeicherKiB, grundbedarf + 16L * 1024) << f.name;
    // The input alone: neither an output nor a temporary file.
    EXPECT_EQ(Eintraege(), 1u) << f.name;
  }
  fs::remove(Pfad("ein.csv"));
  // Reading a device that never ends, such as /dev/zero, ends at the first row's limit.
  const auto null = Ausfuehren(kSalrix, {"stapel", "/dev/zero"});
  EXPECT_EQ(null.Rueckgabe, 2);
  EXPECT_EQ(null.Fehler, "salrix: /dev/zero, Zeile 1: " + kZuLang + "\n");
  EXPECT_LT(null.SpeicherKiB, grundbedarf + 16L * 1024);

  // A long row within the limit is computed and repeated whole.
  const std::string langerName(1'000'000, 'n');
  const auto gross = Ausfuehren(kSalrix, {"stapel", "-"}, "Empfaenger\n" + langerName + "\n");
  EXPECT_EQ(gross.Rueckgabe, 0) << gross.Fehler;
  EXPECT_NE(gross.Ausgabe.find("\n" + langerName + ",4500.00,"), std::string::npos);
}

TEST_F(SalrixStapel, NamenDerEingabeUndAusgabe) {
  DateiSchreiben(Pfad("ein.csv"), "Empfaenger\nA\n");
  fs::create_directory(Pfad("ordner"));
  // Names are checked for the input first, then for the output. An empty name is a wrong call and
  // gets the help line; a name that cannot be opened gets the system's reason in German. A control
  // character in a name is shown masked.
  const struct {
    std::vector<std::string> argumente;
    std::string meldung;
  } faelle[] = {
      {{"stapel", Pfad("ordner")}, "salrix: Kann " + Pfad("ordner") + " nicht öffnen: Ist ein Ordner\n"},
      {{"stapel", Pfad("fehlt.csv")},
       "salrix: Kann " + Pfad("fehlt.csv") + " nicht öffnen: Datei oder Ordner nicht gefunden\n"},
      {{"stapel", Pfad("ein\x1b.csv")},
       "salrix: Kann " + Pfad("ein\\x1b.csv") + " nicht öffnen: Datei oder Ordner nicht gefunden\n"},
      {{"stapel", ""}, "salrix: Der Name der Eingabedatei ist leer.\nHilfe: salrix stapel --help\n"},
      {{"stapel", Pfad("ein.csv"), ""}, "salrix: Der Name der Ausgabedatei ist leer.\nHilfe: salrix stapel --help\n"},
      // The write error names the output file, never its temporary file.
      {{"stapel", Pfad("ein.csv"), Pfad("fehlt/aus.csv")},
       "salrix: Kann nicht nach " + Pfad("fehlt/aus.csv") + " schreiben: Datei oder Ordner nicht gefunden\n"},
      {{"stapel", Pfad("ein.csv"), Pfad("ordner")},
       "salrix: Kann nicht nach " + Pfad("ordner") + " schreiben: Ist ein Ordner\n"},
  };
  for (const auto& f : faelle) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.meldung;
    EXPECT_EQ(lauf.Fehler, f.meldung);
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  // Just the input file and the folder made above: a failed target leaves nothing.
  EXPECT_EQ(Eintraege(), 2u);
}

// Every kind of output target gets the same bytes as standard output would.
TEST_F(SalrixStapel, AusgabezieleJederArt) {
  DateiSchreiben(Pfad("ein.csv"), "Empfaenger,BruttoMonat\nA,4500\n");
  const std::string erwartet = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv")}).Ausgabe;
  // An empty reference would let the comparisons below pass for a program that writes nothing.
  ASSERT_FALSE(erwartet.empty());

  {  // A link planted at the name a fixed temporary file would have, and the user's own file there.
    DateiSchreiben(Pfad("opfer"), "bleibt");
    fs::create_symlink(Pfad("opfer"), Pfad("aus.csv.tmp"));
    DateiSchreiben(Pfad("aus.tmp"), "des Benutzers");
    EXPECT_EQ(Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("aus.csv")}).Rueckgabe, 0);
    EXPECT_EQ(DateiLesen(Pfad("aus.csv")), erwartet);
    // Had the run opened the fixed name aus.csv.tmp, it would have written through the link into
    // this file.
    EXPECT_EQ(DateiLesen(Pfad("opfer")), "bleibt");
    EXPECT_EQ(DateiLesen(Pfad("aus.tmp")), "des Benutzers");
    EXPECT_TRUE(fs::is_symlink(Pfad("aus.csv.tmp")));
  }
  {  // A file of the user's with its rights, reached through a link.
    DateiSchreiben(Pfad("echt.csv"), "alt");
    ASSERT_EQ(::chmod(Pfad("echt.csv").c_str(), 0640), 0);
    // The link's target is relative and is resolved from the folder of the link, not from the
    // working directory.
    fs::create_symlink("echt.csv", Pfad("verweis.csv"));
    EXPECT_EQ(Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("verweis.csv")}).Rueckgabe, 0);
    // The file behind the link gets the new content; the link itself must not be replaced by a
    // file.
    EXPECT_TRUE(fs::is_symlink(Pfad("verweis.csv")));
    EXPECT_EQ(DateiLesen(Pfad("echt.csv")), erwartet);
    struct stat st {};
    ASSERT_EQ(::stat(Pfad("echt.csv").c_str(), &st), 0);
    // The mask drops the bits for the kind of file and keeps the rights, which have to survive the
    // replacement.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  {  // A new file: 0666 less the umask.
    // The arguments after the script become $0, $1 and $2, so the paths need no quoting of their
    // own. exec puts salrix in the shell's place, and the exit code is its own. 0666 without the
    // bits of 027 is 0640.
    const auto lauf = Ausfuehren(
        "/bin/sh", {"-c", "umask 027 && exec \"$0\" stapel \"$1\" \"$2\"", kSalrix, Pfad("ein.csv"), Pfad("neu.csv")});
    EXPECT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
    struct stat st {};
    ASSERT_EQ(::stat(Pfad("neu.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  {  // A named pipe is written, not replaced.
    ASSERT_EQ(::mkfifo(Pfad("roehre").c_str(), 0600), 0);
    std::string gelesen;
    // Opening a pipe for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own before the program starts.
    std::thread leser([&] { gelesen = DateiLesen(Pfad("roehre")); });
    EXPECT_EQ(Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("roehre")}).Rueckgabe, 0);
    // Reading ends when the program closes the pipe; the text belongs to the other thread until
    // the join.
    leser.join();
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_TRUE(fs::is_fifo(Pfad("roehre")));
  }
  {  // A device: a pseudo-terminal of the test's own, in raw mode so that it passes bytes as they are.
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    const int haupt = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(haupt, 0);
    ASSERT_EQ(::grantpt(haupt), 0);
    ASSERT_EQ(::unlockpt(haupt), 0);
    const std::string geraet = ::ptsname(haupt);
    // Kept open beyond the run: it holds the raw settings, and the read below does not meet a
    // hang-up when salrix closes its own descriptor.
    const int neben = ::open(geraet.c_str(), O_RDWR | O_NOCTTY);
    // Without raw mode the terminal would turn each line feed into CR LF, and the bytes would
    // differ from the expected ones.
    termios roh{};
    ::tcgetattr(neben, &roh);
    ::cfmakeraw(&roh);
    ::tcsetattr(neben, TCSANOW, &roh);
    EXPECT_EQ(Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), geraet}).Rueckgabe, 0);
    // Reads exactly the expected number of bytes, because a terminal gives no end of file while
    // the other side is open and a further read would wait forever.
    std::string gelesen(erwartet.size(), '\0');
    std::size_t fertig = 0;
    while (fertig < gelesen.size()) {
      const ssize_t n = ::read(haupt, gelesen.data() + fertig, gelesen.size() - fertig);
      if (n <= 0) break;
      // One read may deliver only a part, so the loop goes on from where it stopped.
      fertig += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_TRUE(fs::is_character_file(geraet));
    ::close(neben);
    ::close(haupt);
  }
  {  // Standard output by its name, a link to the test's pipe.
    const auto lauf = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), "/dev/stdout"});
    EXPECT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
    // The name leads to a pipe here, which has to be written directly like the named one above.
    EXPECT_EQ(lauf.Ausgabe, erwartet);
  }
  {  // A full device: the one device the tests write to.
    const auto lauf = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), "/dev/full"});
    EXPECT_EQ(lauf.Rueckgabe, 2);
    EXPECT_EQ(lauf.Fehler,
              "salrix: Kann nicht nach /dev/full schreiben: Kein Speicherplatz mehr auf dem Datenträger\n");
    // The device has to be there still and must not have been replaced by an ordinary file.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  // ein.csv, opfer, aus.csv.tmp, aus.tmp, aus.csv, echt.csv, verweis.csv, neu.csv and roehre.
  EXPECT_EQ(Eintraege(), 9u) << "no temporary file is left behind";
}

// A file with the one column BruttoMonat and the same wage in each row, so that the output shows
// at every row which input it came from.
std::string Zeilen(const char* brutto, int anzahl) {
  std::string text = "BruttoMonat\n";
  for (int i = 0; i < anzahl; ++i) text.append(brutto).append("\n");
  return text;
}

TEST_F(SalrixStapel, ZweiLaeufeInDieselbeAusgabeMischenNie) {
  // Both wages have four digits, so the two texts are equally long (150012 bytes) and one loop
  // over the length of the first sends both completely, in three blocks.
  const std::string a = Zeilen("4500", 30000);
  const std::string b = Zeilen("3100", 30000);
  const std::string ausA = Ausfuehren(kSalrix, {"stapel", "-"}, a).Ausgabe;
  const std::string ausB = Ausfuehren(kSalrix, {"stapel", "-"}, b).Ausgabe;
  for (int runde = 0; runde < 5; ++runde) {
    testhilfe::TLaufenderProzess erster(kSalrix, {"stapel", "-", Pfad("aus.csv")});
    testhilfe::TLaufenderProzess zweiter(kSalrix, {"stapel", "-", Pfad("aus.csv")});
    // Both write their temporary files at the same time, block by block.
    for (std::size_t i = 0; i < a.size(); i += 65536) {
      erster.Schreiben(a.substr(i, 65536));
      zweiter.Schreiben(b.substr(i, 65536));
    }
    erster.EingabeSchliessen();
    zweiter.EingabeSchliessen();
    EXPECT_EQ(erster.Warten(), 0);
    EXPECT_EQ(zweiter.Warten(), 0);
    const std::string aus = DateiLesen(Pfad("aus.csv"));
    // The later of the two replaces the earlier one's file, and which it is may change from round
    // to round. A mixture would equal neither text.
    EXPECT_TRUE(aus == ausA || aus == ausB) << "round " << runde << ", " << aus.size() << " bytes";
    // Each run has to use a temporary name of its own, and both names are gone at the end.
    EXPECT_EQ(Eintraege(), 1u);
  }
}

TEST_F(SalrixStapel, SignalMittenImLaufLaesstDieAlteAusgabe) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    DateiSchreiben(Pfad("aus.csv"), "alt\n");
    testhilfe::TLaufenderProzess lauf(kSalrix, {"stapel", "-", Pfad("aus.csv")});
    // The input is left open after a few rows, so the program is still waiting for more when the
    // signal comes.
    lauf.Schreiben(Zeilen("4500", 10));
    // Without this wait the signal could arrive before the temporary file exists, and its removal
    // would not be tested. The 1 is the old output.
    ASSERT_TRUE(TemporaereDateiDa(1)) << signal;
    lauf.Signal(signal);
    // For example 128 + 2 = 130 for SIGINT, the value a shell reports for a program ended by that
    // signal.
    EXPECT_EQ(lauf.Warten(), 128 + signal) << "ended by the signal, as before";
    EXPECT_EQ(DateiLesen(Pfad("aus.csv")), "alt\n");
    EXPECT_EQ(Eintraege(), 1u) << "the temporary file is gone, signal " << signal;
  }
}

}  // namespace
