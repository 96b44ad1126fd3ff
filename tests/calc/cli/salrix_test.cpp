// The salrix command line as a user and a script see it.
#include <gtest/gtest.h>

#include <filesystem>

#include "programmlauf.h"

namespace {

using testhilfe::Ausfuehren;
using testhilfe::DateiLesen;
using testhilfe::DateiSchreiben;

const std::string kSalrix = SALRIX_PROGRAMM;
const std::string kGolden = GOLDEN_ORDNER;

TEST(SalrixAbrechnung, StandardwerteWieImFenster) {
  const auto lauf = Ausfuehren(kSalrix, {"abrechnung"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  EXPECT_EQ(lauf.Ausgabe, DateiLesen(kGolden + "/abrechnung_standard.txt"));
}

TEST(SalrixAbrechnung, KlasseDreiUeberDerGrenzeMitKindergeld) {
  // Checked by hand: lump sum 7830, wage tax 2 * 7082 / 12, with 2.5 allowances 2 * 4765,
  // subsidies at the 1996 health ceiling 72000, child benefit 400 + 0.5 * 200.
  const auto lauf = Ausfuehren(kSalrix, {"abrechnung", "--name", "Erika Müller", "--monat", "März", "--brutto",
                                         "7200,50", "--steuerklasse", "3", "--kinder", "2,5", "--kirchensteuer=9",
                                         "--jahr", "1996", "--freibetrag", "150"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  EXPECT_EQ(lauf.Ausgabe, DateiLesen(kGolden + "/abrechnung_klasse3_ueber_grenze.txt"));
}

TEST(SalrixAbrechnung, BeideOptionsformenLesenDasFeldGleich) {
  EXPECT_EQ(Ausfuehren(kSalrix, {"abrechnung", "--brutto", "3100"}).Ausgabe,
            Ausfuehren(kSalrix, {"abrechnung", "--brutto=3100"}).Ausgabe);
  // An empty text and a text with a leading "-" need the "=" form; both count as 0 children.
  const auto leer = Ausfuehren(kSalrix, {"abrechnung", "--kinder=", "--json"});
  const auto negativ = Ausfuehren(kSalrix, {"abrechnung", "--kinder=-2", "--json"});
  EXPECT_EQ(leer.Rueckgabe, 0);
  EXPECT_NE(leer.Ausgabe.find("\"Kinder\": 0,"), std::string::npos) << leer.Ausgabe;
  EXPECT_EQ(leer.Ausgabe, negativ.Ausgabe);
}

TEST(SalrixAbrechnung, Json) {
  const auto lauf = Ausfuehren(kSalrix, {"abrechnung", "--json", "--name", "Jürgen \"JJ\"", "--steuerklasse", "6",
                                         "--brutto", "0", "--kv-dm", "--kv", "0"});
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string& j = lauf.Ausgabe;
  EXPECT_EQ(j.rfind("{\"eingabe\": {\"Steuerklasse\": 6, \"Kinder\": 0, ", 0), 0u) << j;
  EXPECT_NE(j.find("\"Empfaenger\": \"Jürgen \\\"JJ\\\"\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"KVProzent\": false"), std::string::npos);
  // Class 6 without a wage: the wage tax is a negative zero.
  EXPECT_NE(j.find("\"Lohnsteuer\": -0,"), std::string::npos) << j;
  EXPECT_NE(j.find("\"PVWert\": 1.7,"), std::string::npos);
  EXPECT_NE(j.find("\"UeberBBG\": false"), std::string::npos);
  EXPECT_NE(j.find("\"JahressteuerMitKinderfreibetraegen\": -0}}"), std::string::npos) << j;
  // Full precision: the shortest text that reads back to the same 80-bit value.
  const auto standard = Ausfuehren(kSalrix, {"abrechnung", "--json"}).Ausgabe;
  EXPECT_NE(standard.find("\"Auszahlung\": 2621.8199999999999998,"), std::string::npos) << standard;
}

TEST(SalrixAbrechnung, UngueltigeSteuerklasseUndFalscheAufrufe) {
  for (const char* klasse : {"0", "7", "", "I", "1 "}) {
    const auto lauf = Ausfuehren(kSalrix, {"abrechnung", std::string("--steuerklasse=") + klasse});
    EXPECT_EQ(lauf.Rueckgabe, 2) << klasse;
    EXPECT_EQ(lauf.Fehler, "Zuerst eine gültige Steuerklasse eingeben (1-6)\n");
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  const struct {
    std::vector<std::string> argumente;
    const char* meldung;
  } falsch[] = {
      {{"abrechnung", "--bruto", "5"}, "salrix: Unbekannte Option: --bruto\nHilfe: salrix abrechnung --help\n"},
      {{"abrechnung", "--brutto"}, "salrix: Die Option --brutto erwartet einen Wert.\nHilfe: salrix abrechnung --help\n"},
      {{"abrechnung", "--beamter=1"}, "salrix: Die Option --beamter nimmt keinen Wert an.\nHilfe: salrix abrechnung --help\n"},
      {{"abrechnung", "4500"}, "salrix: Unerwartetes Argument: 4500\nHilfe: salrix abrechnung --help\n"},
      // The hint names a call that works, never the unknown command.
      {{"rechnen"}, "salrix: Unbekannter Befehl: rechnen\nHilfe: salrix --help\n"},
      {{""}, "salrix: Unbekannter Befehl: \"\"\nHilfe: salrix --help\n"},
      {{"--version"}, "salrix: Unbekannter Befehl: --version\nHilfe: salrix --help\n"},
  };
  for (const auto& f : falsch) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2);
    EXPECT_EQ(lauf.Fehler, f.meldung);
  }
  EXPECT_EQ(Ausfuehren(kSalrix, {"abrechnung", "--brutto", "1e4931"}).Fehler, "Gleitkommaüberlauf\n");
}

TEST(SalrixHilfe, DeutscheHilfeJeBefehl) {
  for (const auto& argumente : std::vector<std::vector<std::string>>{
           {"--help"}, {"abrechnung", "--help"}, {"tabelle", "--help"}, {"stapel", "--help"}}) {
    const auto lauf = Ausfuehren(kSalrix, argumente);
    EXPECT_EQ(lauf.Rueckgabe, 0);
    EXPECT_EQ(lauf.Ausgabe.rfind("Aufruf: salrix", 0), 0u) << lauf.Ausgabe;
  }
}

TEST(SalrixTabelle, TextWieImFenster) {
  const auto lauf = Ausfuehren(kSalrix, {"tabelle"});
  EXPECT_EQ(lauf.Rueckgabe, 0);
  EXPECT_EQ(lauf.Ausgabe, DateiLesen(kGolden + "/tabelle_4500_1997.txt"));
  EXPECT_EQ(Ausfuehren(kSalrix, {"tabelle", "--start", "4501,99", "--jahr", "1997"}).Ausgabe, lauf.Ausgabe);
  const auto beamte = Ausfuehren(kSalrix, {"tabelle", "--beamter", "--jahr=1995"});
  EXPECT_EQ(beamte.Ausgabe.rfind("    Besondere Lohnsteuertabelle für Beamte\n", 0), 0u);
  EXPECT_NE(beamte.Ausgabe, lauf.Ausgabe);
}

TEST(SalrixTabelle, CsvMitAllenZellen) {
  const auto lauf = Ausfuehren(kSalrix, {"tabelle", "--csv", "--start", "abc"});
  ASSERT_EQ(lauf.Rueckgabe, 0);
  std::size_t zeilen = 0;
  for (const char c : lauf.Ausgabe) zeilen += c == '\n';
  EXPECT_EQ(zeilen, 1u + 41 * 30);
  EXPECT_EQ(lauf.Ausgabe.rfind("Lohn,Steuerklasse,Kinderfreibetraege,Lohnsteuer,Solidaritaetszuschlag,"
                               "Kirchensteuer8,Kirchensteuer9\n0.15,1,0,0,0,0,0\n0.15,1,0.5,",
                               0),
            0u)
      << lauf.Ausgabe.substr(0, 200);
}

class SalrixStapel : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = std::filesystem::temp_directory_path() /
              ("salrix_stapel_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }
  std::string Pfad(const char* name) const { return (ordner_ / name).string(); }
  std::filesystem::path ordner_;
};

TEST_F(SalrixStapel, RechnetJedeZeileUndWiederholtDieEingabe) {
  DateiSchreiben(Pfad("ein.csv"),
                 "\xEF\xBB\xBF" "Empfaenger,BruttoMonat,Steuerklasse\r\n"
                 "\"Müller, Erika\",4500,1\r\n"
                 "\"Sagt \"\"Hallo\"\"\",\"7200,50\",3\r\n"
                 "Kaputt,4500,9\r\n");
  const auto lauf = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("aus.csv")});
  EXPECT_EQ(lauf.Rueckgabe, 1) << lauf.Fehler;  // one row failed, the others are there
  const std::string aus = DateiLesen(Pfad("aus.csv"));
  EXPECT_EQ(aus,
            "Empfaenger,BruttoMonat,Steuerklasse,SVBrutto,SteuerBrutto,Lohnsteuer,Solidaritaetszuschlag,"
            "Kirchensteuer,Rentenversicherung,Arbeitslosenversicherung,Krankenversicherung,Pflegeversicherung,"
            "Kindergeld,Auszahlung,UeberBBG,Vorsorgepauschale,JahresLohnsteuer,JahressteuerMitKinderfreibetraegen,"
            "Fehler\n"
            "\"Müller, Erika\",4500,1,4500,4500,868.08,65.1,0,456.75,146.25,-303.75000000000000003,-38.25,0,"
            "2621.8199999999999998,0,3888,10417,10417,\n"
            // Class 3 in 1997: 2 * 7360 a year; subsidies at the health ceiling 73800.
            "\"Sagt \"\"Hallo\"\"\",\"7200,50\",3,7200.5,7200.5,1226.66,92,0,730.85,234.01,"
            "415.125,52.274999999999999998,0,5384.38,1,7830,14720,14720,\n"
            "Kaputt,4500,9,,,,,,,,,,,,,,,,Zuerst eine gültige Steuerklasse eingeben (1-6)\n");
  EXPECT_FALSE(std::filesystem::exists(Pfad("aus.csv.tmp")));
}

TEST_F(SalrixStapel, FehlendeSpaltenNehmenDieVorgabenDesFensters) {
  const auto mitAllen = Ausfuehren(kSalrix, {"stapel", "-"},
                                   "Steuerklasse,Kinder,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,"
                                   "Kirchensteuersatz,Jahr,Beamter,NeueBundeslaender,KindergeldDurchArbeitgeber,"
                                   "Empfaenger,Monat\n1,0,0,4500,13.5,1,1.7,1,0,1997,0,0,1,,Januar\n");
  const auto mitEiner = Ausfuehren(kSalrix, {"stapel", "-"}, "Monat\nJanuar\n");
  ASSERT_EQ(mitAllen.Rueckgabe, 0) << mitAllen.Fehler;
  ASSERT_EQ(mitEiner.Rueckgabe, 0) << mitEiner.Fehler;
  const auto ergebnis = [](const std::string& aus) { return aus.substr(aus.rfind("Januar,")); };
  EXPECT_EQ(ergebnis(mitAllen.Ausgabe), ergebnis(mitEiner.Ausgabe));
  // A Boolean other than 1 or 0 fails that row only.
  const auto schalter = Ausfuehren(kSalrix, {"stapel", "-"}, "Beamter\nja\n1\n");
  EXPECT_EQ(schalter.Rueckgabe, 1);
  EXPECT_NE(schalter.Ausgabe.find("Ungültiger Wert \"\"ja\"\" in der Spalte Beamter"), std::string::npos)
      << schalter.Ausgabe;
}

TEST_F(SalrixStapel, FehlerhafteZeilenBrechenMitZeilennummerAb) {
  const struct {
    const char* eingabe;
    const char* meldung;
  } faelle[] = {
      {"BruttoMonat,Kinder\n4500,0\n4600\n", "Zeile 3: 1 Felder statt 2."},
      {"BruttoMonat\n\"4500\n", "Zeile 2: Das Anführungszeichen wird nicht geschlossen."},
      {"BruttoMonat\n45\"00\n", "Zeile 2: Ein Anführungszeichen steht mitten in einem Feld"},
      {"BruttoMonat\n\"45\"00\n", "Zeile 2: Nach dem schließenden Anführungszeichen"},
      {"Brutto\n4500\n", "Zeile 1: Unbekannte Spalte \"Brutto\"."},
      {"Kinder,Kinder\n1,2\n", "Zeile 1: Die Spalte \"Kinder\" steht doppelt da."},
      {"", "Die Eingabedatei ist leer"},
      {"Empfaenger,Kinder\n\"zwei\nZeilen\",1\nx\n", "Zeile 4: 1 Felder statt 2."},
  };
  for (const auto& f : faelle) {
    DateiSchreiben(Pfad("aus.csv"), "alt\n");
    DateiSchreiben(Pfad("ein.csv"), f.eingabe);
    const auto lauf = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv"), Pfad("aus.csv")});
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.eingabe;
    EXPECT_NE(lauf.Fehler.find(f.meldung), std::string::npos) << lauf.Fehler;
    // Nothing half-written: the old output stays.
    EXPECT_EQ(DateiLesen(Pfad("aus.csv")), "alt\n");
  }
  const auto fehlt = Ausfuehren(kSalrix, {"stapel", Pfad("gibt_es_nicht.csv")});
  EXPECT_EQ(fehlt.Rueckgabe, 2);
  EXPECT_NE(fehlt.Fehler.find("nicht öffnen"), std::string::npos);
  EXPECT_EQ(Ausfuehren(kSalrix, {"stapel"}).Rueckgabe, 2);
}

}  // namespace
