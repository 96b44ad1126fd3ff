// salrix stapel with a column NettoMonat: each row's gross searched as `salrix brutto` searches it.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace {

using testhilfe::Ausfuehren;

// Feeds net wages to the batch and checks the gross it finds for each row. The expected gross is
// not written down but taken from single runs of `salrix brutto`, and the result columns are
// checked against a second batch that starts from that gross. Further tests cover rows without a
// solution, a header that asks for both directions at once, and the same output from one thread
// and from four. Zeilen and Felder take the program's output apart for this.
const std::string kSalrix = SALRIX_PROGRAMM;
// The found gross and the 15 result fields, before Fehler.
constexpr std::size_t kBruttoUndErgebnisse = 16;

// Splits at the line feed alone, so a line that ends in CR LF keeps its CR, which the patterns of
// the last test expect.
std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
  return zeilen;
}

// Splits at every comma and knows nothing of quotes, so it suits only rows without quoted cells.
std::vector<std::string> Felder(const std::string& zeile) {
  std::vector<std::string> felder;
  std::istringstream ein(zeile);
  for (std::string feld; std::getline(ein, feld, ',');) felder.push_back(feld);
  // getline gives no field after a final comma: "a,b," would yield two. This adds the empty third
  // one, such as an empty error cell.
  if (!zeile.empty() && zeile.back() == ',') felder.emplace_back();
  return felder;
}

TEST(SalrixStapelNetto, JedeZeileFindetIhrenBruttolohnWieBrutto) {
  const struct {
    std::string klasse, netto, kinder, kirche, jahr;
  } faelle[] = {
      {"1", "3000", "0", "0", "1997"},    {"3", "3500.5", "2", "9", "1996"}, {"5", "1800", "0", "8", "1997"},
      {"2", "3316.08", "1", "0", "1997"}, {"6", "0", "0", "0", "1996"},      {"4", "2999.61", "0", "8", "1997"},
  };
  std::string eingabe = "Steuerklasse,NettoMonat,Kinder,Kirchensteuersatz,Jahr\n";
  for (const auto& f : faelle)
    eingabe += f.klasse + "," + f.netto + "," + f.kinder + "," + f.kirche + "," + f.jahr + "\n";
  const auto lauf = Ausfuehren(kSalrix, {"stapel", "-"}, eingabe);
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::vector<std::string> aus = Zeilen(lauf.Ausgabe);
  ASSERT_EQ(aus.size(), 1 + std::size(faelle));
  EXPECT_EQ(aus[0].rfind("Steuerklasse,NettoMonat,Kinder,Kirchensteuersatz,Jahr,BruttoMonat,SVBrutto,", 0), 0u);

  // The gross of each row is the one `salrix brutto` finds for the same inputs; its result
  // columns are those of a row that gives that gross in BruttoMonat.
  std::string mitBrutto = "Steuerklasse,Kinder,Kirchensteuersatz,Jahr,BruttoMonat\n";
  std::vector<std::string> brutto;
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    const auto& f = faelle[i];
    const auto einzeln = Ausfuehren(kSalrix, {"brutto", "--netto", f.netto, "--steuerklasse", f.klasse, "--kinder",
                                              f.kinder, "--kirchensteuer", f.kirche, "--jahr", f.jahr});
    std::smatch m;
    // Takes the gross from the first line of the single run; the group holds digits and points
    // only.
    ASSERT_TRUE(std::regex_search(einzeln.Ausgabe, m, std::regex("^Bruttolohn für .* DM netto: ([0-9.]+)\n")))
        << einzeln.Ausgabe;
    const std::vector<std::string> felder = Felder(aus[i + 1]);
    // Five input columns stand in front, at 0 to 4, so the gross is at index 5.
    EXPECT_EQ(felder[5], m[1].str()) << aus[i + 1];
    brutto.push_back(m[1].str());
    mitBrutto += f.klasse + "," + f.kinder + "," + f.kirche + "," + f.jahr + "," + m[1].str() + "\n";
  }
  const std::vector<std::string> soll = Zeilen(Ausfuehren(kSalrix, {"stapel", "-"}, mitBrutto).Ausgabe);
  for (std::size_t i = 1; i < aus.size(); ++i) {
    // Finds ",gross," and starts at its second comma, which leaves the 15 results and the error
    // cell. The input columns before it are arranged differently in the two batches and cannot be
    // compared.
    const std::string rest = aus[i].substr(aus[i].find("," + brutto[i - 1] + ",") + brutto[i - 1].size() + 1);
    EXPECT_EQ(soll[i].substr(soll[i].find("," + brutto[i - 1] + ",") + brutto[i - 1].size() + 1), rest);
  }
}

TEST(SalrixStapelNetto, FehlerDerZeileUndDesKopfes) {
  const auto lauf = Ausfuehren(kSalrix, {"stapel", "-"},
                               "NettoMonat,Steuerklasse\n-5,1\nviel,1\n500000,6\n3000,7\n,1\n\"3000,5\",1\n");
  // Failed rows give 1, and the output is still complete; the refused header further down gives 2
  // and no output.
  EXPECT_EQ(lauf.Rueckgabe, 1);
  const std::vector<std::string> aus = Zeilen(lauf.Ausgabe);
  ASSERT_EQ(aus.size(), 7u);
  // 15 commas, and one more in front of the message, leave 16 empty cells: the gross and the 15
  // results.
  const std::string leer(kBruttoUndErgebnisse - 1, ',');
  EXPECT_EQ(aus[1], "-5,1," + leer + ",Feld NettoMonat darf nicht negativ sein: »-5«");
  EXPECT_EQ(aus[2], "viel,1," + leer + ",Feld NettoMonat ist keine Zahl: »viel«");
  EXPECT_EQ(aus[3], "500000,6," + leer + ",Kein Bruttolohn bis 1000000.00 DM ergibt 500000.00 DM netto.");
  EXPECT_EQ(aus[4], "3000,7," + leer + ",Zuerst eine gültige Steuerklasse eingeben (1-6)");
  // An empty cell is the window's empty field, a net of 0: reached at a gross of 0.
  EXPECT_EQ(aus[5].rfind(",1,0.00,0.00,", 0), 0u) << aus[5];
  // The decimal comma is read as a number although the output uses points; the cell itself is
  // repeated with its quotes.
  EXPECT_EQ(aus[6].rfind("\"3000,5\",1,5372.25,", 0), 0u) << aus[6];
  EXPECT_EQ(lauf.Fehler, "4 von 6 Zeilen mit Fehlern (erste: Zeile 2)\n");

  const auto beide = Ausfuehren(kSalrix, {"stapel", "-"}, "BruttoMonat,NettoMonat\n4500,3000\n");
  EXPECT_EQ(beide.Rueckgabe, 2);
  EXPECT_EQ(beide.Fehler,
            "salrix: -, Zeile 1: Die Spalten NettoMonat und BruttoMonat schließen einander aus: Zu einem Nettolohn "
            "wird der Bruttolohn gesucht.\n");
  EXPECT_EQ(beide.Ausgabe, "");
}

TEST(SalrixStapelNetto, ThreadsUndDialekteWieEinThread) {
  std::string eingabe = "Steuerklasse;NettoMonat;Jahr\r\n";
  for (int i = 0; i < 3000; ++i) {
    // The first row is 1;500,10;1996. The cents run from 10 to 99 and so have two digits
    // throughout.
    eingabe += std::to_string(i % 6 + 1) + ";" + std::to_string(500 + (i * 37) % 9000) + "," +
               std::to_string(10 + i % 90) + ";" + std::to_string(1996 + i % 2) + "\r\n";
  }
  const auto einer = Ausfuehren(kSalrix, {"stapel", "--excel", "--threads", "1", "-"}, eingabe);
  ASSERT_EQ(einer.Rueckgabe, 0) << einer.Fehler;
  EXPECT_EQ(Ausfuehren(kSalrix, {"stapel", "--excel", "--threads", "4", "-"}, eingabe).Ausgabe, einer.Ausgabe);
  // The gross found in the output's dialect, with its decimal comma.
  const std::vector<std::string> aus = Zeilen(einer.Ausgabe);
  EXPECT_EQ(aus[0], "Steuerklasse;NettoMonat;Jahr;BruttoMonat;SVBrutto;SteuerBrutto;Lohnsteuer;Solidaritaetszuschlag;"
                    "Kirchensteuer;Rentenversicherung;Arbeitslosenversicherung;Krankenversicherung;Pflegeversicherung;"
                    "Kindergeld;Auszahlung;UeberBBG;Vorsorgepauschale;JahresLohnsteuer;"
                    "JahressteuerMitKinderfreibetraegen;Fehler\r");
  // The semicolon right before the CR shows that the error cell is empty.
  EXPECT_TRUE(std::regex_match(aus[1], std::regex("1;500,10;1996;[0-9]+,[0-9][0-9];.*;\r"))) << aus[1];
}

}  // namespace
