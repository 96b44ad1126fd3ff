// `salrix brutto` as a user and a script see it, held to `salrix abrechnung` of its answer.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace {

using testhilfe::Ausfuehren;

const std::string kSalrix = SALRIX_PROGRAMM;

// `argumente` is taken by value, so the inputs are appended to a copy and one `eingaben` list can
// serve several runs.
std::vector<std::string> Mit(std::vector<std::string> argumente, const std::vector<std::string>& mehr) {
  argumente.insert(argumente.end(), mehr.begin(), mehr.end());
  return argumente;
}

// The payout of a slip as text, in pfennigs.
long Auszahlung(const std::string& abrechnung) {
  std::smatch m;
  // Without a payout line the result is -1, below every net in the table, so a run that printed no
  // slip fails the EXPECT_GE.
  if (!std::regex_search(abrechnung, m, std::regex("Auszahlungsbetrag: +(-?\\d+)\\.(\\d\\d)\n"))) return -1;
  // Joining the digits avoids floating point and keeps the sign for amounts under one mark: "-0"
  // and "50" give "-050", which is -50.
  return std::stol(m[1].str() + m[2].str());
}

// Adding 100 keeps the leading zero of the pfennigs: 482705 gives 4827 and "105", hence "4827.05".
// The amount must not be negative.
std::string PfennigText(long pfennig) {
  const std::string ziffern = std::to_string(100 + pfennig % 100);
  return std::to_string(pfennig / 100) + "." + ziffern.substr(1);
}

TEST(SalrixBrutto, ErsteZeileDannDieAbrechnungDesBruttolohns) {
  const struct {
    const char* netto;
    // The net as the first line repeats it, with a point and two decimals: "3001,22" becomes
    // "3001.22", "1800.5" becomes "1800.50".
    const char* nettoText;
    // Passed unchanged to both `brutto` and `abrechnung`, since the two slips can only agree for
    // the same inputs.
    std::vector<std::string> eingaben;
  } faelle[] = {
      {"3000", "3000.00", {}},
      {"3001,22", "3001.22", {"--jahr", "1997"}},
      {"2500", "2500.00", {"--steuerklasse", "3", "--kinder", "2", "--kirchensteuer", "9", "--jahr", "1996"}},
      {"1800.5", "1800.50", {"--steuerklasse", "5", "--jahr", "1996", "--name", "Jürgen"}},
      {"3500", "3500.00", {"--steuerklasse", "2", "--kinder", "1", "--neue-bundeslaender"}},
      {"4000", "4000.00", {"--steuerklasse", "4", "--beamter", "--kirchensteuer", "8", "--monat", "März"}},
      {"900", "900.00", {"--steuerklasse", "6", "--freibetrag", "100"}},
      {"12000", "12000.00", {"--kv-dm", "--kv", "600", "--pv-dm", "--pv", "80"}},
  };
  const std::regex ersteZeile("Bruttolohn für ([0-9.]+) DM netto: ([0-9]+\\.[0-9][0-9])\n");
  for (const auto& f : faelle) {
    const auto lauf = Ausfuehren(kSalrix, Mit({"brutto", "--netto", f.netto}, f.eingaben));
    ASSERT_EQ(lauf.Rueckgabe, 0) << f.netto << lauf.Fehler;
    std::smatch m;
    // regex_search would also accept a match further down; position 0 pins it to the very start of
    // the output.
    ASSERT_TRUE(std::regex_search(lauf.Ausgabe, m, ersteZeile) && m.position(0) == 0) << lauf.Ausgabe;
    EXPECT_EQ(m[1].str(), f.nettoText);
    const std::string brutto = m[2].str();
    const std::string abrechnung = Ausfuehren(kSalrix, Mit({"abrechnung", "--brutto", brutto}, f.eingaben)).Ausgabe;
    // Everything after the matched line, whose line feed belongs to the match, must equal the slip
    // byte for byte.
    EXPECT_EQ(lauf.Ausgabe.substr(static_cast<std::size_t>(m.length(0))), abrechnung) << f.netto;
    // It reaches the net; a pfennig less does not.
    const long netto = std::lround(std::stod(m[1].str()) * 100);
    EXPECT_GE(Auszahlung(abrechnung), netto) << abrechnung;
    // Rounded, not truncated: the product with 100 may fall just below the whole pfennig.
    const long pfennig = std::lround(std::stod(brutto) * 100);
    // A gross of 0 has no amount below it, and PfennigText(-1) would give "0.9".
    if (pfennig > 0) {
      const auto darunter = Ausfuehren(kSalrix, Mit({"abrechnung", "--brutto", PfennigText(pfennig - 1)}, f.eingaben));
      EXPECT_LT(Auszahlung(darunter.Ausgabe), netto) << f.netto << ": " << PfennigText(pfennig - 1);
    }
  }
}

TEST(SalrixBrutto, JsonMitGesuchtUndBrutto) {
  const auto lauf = Ausfuehren(kSalrix, {"brutto", "--json", "--netto", "3000", "--kinder", "1"});
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string vorn = "{\"gesucht\": 3000, \"brutto\": 4827.76, ";
  // rfind from position 0 can match only at the start, so this is a prefix check.
  ASSERT_EQ(lauf.Ausgabe.rfind(vorn, 0), 0u) << lauf.Ausgabe;
  const auto abrechnung = Ausfuehren(kSalrix, {"abrechnung", "--json", "--brutto", "4827.76", "--kinder", "1"});
  // The prefix already holds the opening brace, so the slip's own is cut off; the remaining
  // members must be identical.
  EXPECT_EQ(lauf.Ausgabe.substr(vorn.size()), abrechnung.Ausgabe.substr(1));
  // The sought net is repeated with all its decimals, while the gross comes in whole pfennigs:
  // 0.001 needs 0.01.
  EXPECT_EQ(Ausfuehren(kSalrix, {"brutto", "--json", "--netto", "0.001"})
                .Ausgabe.rfind("{\"gesucht\": 0.001, \"brutto\": 0.01, ", 0),
            0u);
}

TEST(SalrixBrutto, PdfDieSeiteDerAbrechnung) {
  testhilfe::TTempOrdner ordner;
  const auto brutto = ordner.Pfad() / "brutto.pdf";
  const auto abrechnung = ordner.Pfad() / "abrechnung.pdf";
  const auto lauf = Ausfuehren(kSalrix, {"brutto", "--netto", "3500", "--steuerklasse", "3", "--pdf", brutto.string()});
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  // With --pdf the page goes to the file and standard output stays empty.
  EXPECT_EQ(lauf.Ausgabe, "");
  ASSERT_EQ(
      Ausfuehren(kSalrix, {"abrechnung", "--brutto", "5259.06", "--steuerklasse", "3", "--pdf", abrechnung.string()})
          .Rueckgabe,
      0);
  // The pages are compared by their extracted text, not by the bytes of the files; "-" makes
  // pdftotext write to standard output.
  const auto text = [](const std::filesystem::path& pdf) {
    return Ausfuehren("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).Ausgabe;
  };
  // Finding the gross first rules out that the comparison below merely matches two empty texts.
  EXPECT_NE(text(brutto).find("5259.06"), std::string::npos) << text(brutto);
  EXPECT_EQ(text(brutto), text(abrechnung));
}

// Errors in the options end with the help line; a net out of reach or an invalid tax class gives
// its message alone. 1e4000 is beyond the range of a double, yet is repeated as 1e+4000.
TEST(SalrixBrutto, FalscheUndUnerreichbareNetze) {
  const struct {
    std::vector<std::string> argumente;
    const char* meldung;
  } falsch[] = {
      {{"brutto"}, "salrix: Die Option --netto BETRAG fehlt.\nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto", "drei"}, "salrix: Der Nettobetrag ist kein Betrag: drei\nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto", "3000 "}, "salrix: Der Nettobetrag ist kein Betrag: 3000 \nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto="}, "salrix: Der Nettobetrag ist kein Betrag: \nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto=-0.01"},
       "salrix: Der Nettobetrag darf nicht negativ sein: -0.01\nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto", "3000", "--brutto", "4000"},
       "salrix: Unbekannte Option: --brutto\nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto", "3000", "--json", "--pdf", "x.pdf"},
       "salrix: Die Optionen --json und --pdf schließen einander aus.\nHilfe: salrix brutto --help\n"},
      {{"brutto", "--netto", "500000"}, "salrix: Kein Bruttolohn bis 1000000.00 DM ergibt 500000.00 DM netto.\n"},
      {{"brutto", "--netto", "1e4000"}, "salrix: Kein Bruttolohn bis 1000000.00 DM ergibt 1e+4000 DM netto.\n"},
      {{"brutto", "--netto", "3000", "--steuerklasse", "7"}, "Zuerst eine gültige Steuerklasse eingeben (1-6)\n"},
  };
  // Each case must return 2, write exactly its message to the error output and leave standard
  // output empty, so a script never takes an error for a result.
  for (const auto& f : falsch) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente);
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.argumente.back();
    EXPECT_EQ(lauf.Fehler, f.meldung);
    EXPECT_EQ(lauf.Ausgabe, "");
  }
}

}  // namespace
