// Both printouts as PDF files from the command line, read back with poppler's tools: the
// printing and paging code of the window, without a window and without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/platform/programmlauf.h"
#include "tests/platform/temp_ordner.h"

namespace {

using testhilfe::Ausfuehren;
using testhilfe::DateiLesen;
using testhilfe::DateiSchreiben;
using testhilfe::OhneBildschirm;
using testhilfe::TLaufArt;

// Has the program print tables and pay slips into PDF files in a temporary folder and checks them
// from outside. Text, page count, orientation and fonts are read with poppler's command line
// tools, and pages are turned into pictures where the look itself matters. The batch test takes
// the single pay slips of `abrechnung --pdf` as its reference and also compares runs with
// different thread counts. The error cases plant a file with known content or a missing target,
// then check that the first is unchanged and the second was not created. The poppler tools have to
// be installed under /usr/bin.
const std::string kSalrix = SALRIX_PROGRAMM;

// With -layout the columns keep their spacing, so that whole table rows can be searched for,
// blanks included; "-" sends the text to standard output.
std::string Text(const std::filesystem::path& pdf) {
  return Ausfuehren("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).Ausgabe;
}

// The defaults stay when pdfinfo prints nothing usable, as for a file that is not there. Zero
// pages then fails the page count checks.
struct TPdfInfo {
  int Seiten = 0;
  bool Quer = false;
};

// Picks the two facts out of pdfinfo's text. The matches in `m` point into `info`, so that string
// has to be a named local that outlives them.
TPdfInfo Info(const std::filesystem::path& pdf) {
  const std::string info = Ausfuehren("/usr/bin/pdfinfo", {pdf.string()}).Ausgabe;
  TPdfInfo i;
  std::smatch m;
  if (std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) i.Seiten = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Page size:\\s+([\\d.]+) x ([\\d.]+)"))) {
    // Landscape means wider than high: "842 x 595" gives true, "595 x 842" false.
    i.Quer = std::stod(m[1]) > std::stod(m[2]);
  }
  return i;
}

// A new folder for each test. Unlike the plain string the program's arguments need, Pfad gives a
// path here, so callers add .string() where they pass it on.
class SalrixPdf : public ::testing::Test {
 protected:
  testhilfe::TTempOrdner ordner_;
  std::filesystem::path Pfad(const char* name) const { return ordner_.Pfad() / name; }
};

TEST_F(SalrixPdf, TabelleQuerInFuenfSeiten) {
  const auto pdf = Pfad("tabelle.pdf");
  const auto lauf = Ausfuehren(kSalrix, {"tabelle", "--pdf", pdf.string()}, "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  EXPECT_EQ(lauf.Ausgabe, "");
  EXPECT_EQ(lauf.Fehler, "") << "no notes of Qt's on standard error";
  const std::string text = Text(pdf);
  // The last entry is a piece of a table row with its bars and padding; it fails if a column
  // shifts, not only if a number changes.
  for (const char* muss : {"SALARIX Monatliche Lohnsteuertabelle 1997", "Lohn/", "0 Kinderfreibeträge", "Gehalt",
                           "SolZ.", "Kirchensteuer", "bis DM", "klasse", "7,5%", " 4500.15| I   | 868.08|"}) {
    EXPECT_NE(text.find(muss), std::string::npos) << muss;
  }
  const TPdfInfo info = Info(pdf);
  EXPECT_TRUE(info.Quer) << "landscape by default";
  EXPECT_EQ(info.Seiten, 5) << "nine or ten wage steps a page in Liberation Mono 6 points";
  // First and last occurrence being the same means there is exactly one. Both searches would also
  // agree if the title were missing, which the loop above rules out.
  EXPECT_EQ(text.find("SALARIX Monatliche"), text.rfind("SALARIX Monatliche")) << "the title on page 1 only";
}

// Sets the options together against the defaults of the test above: upright instead of landscape,
// and one page where the full table takes five.
TEST_F(SalrixPdf, HochformatSeitenlimitSchriftUndBeamte) {
  const auto pdf = Pfad("t.pdf");
  ASSERT_EQ(Ausfuehren(kSalrix,
                       {"tabelle", "--pdf", pdf.string(), "--hochformat", "--seiten", "1", "--schrift",
                        "DejaVu Sans Mono", "--groesse", "5", "--beamter", "--jahr", "1996"},
                       "", OhneBildschirm())
                .Rueckgabe,
            0);
  const TPdfInfo info = Info(pdf);
  EXPECT_FALSE(info.Quer);
  EXPECT_EQ(info.Seiten, 1);
  const std::string text = Text(pdf);
  EXPECT_NE(text.find("SALARIX Monatliche Lohnsteuertabelle 1996"), std::string::npos);
  EXPECT_NE(text.find("Besondere Lohnsteuertabelle für Beamte"), std::string::npos);
  // The font's name inside the PDF is written without the blanks of the name given on the command
  // line.
  EXPECT_NE(Ausfuehren("/usr/bin/pdffonts", {pdf.string()}).Ausgabe.find("DejaVuSansMono"), std::string::npos);
}

// --schrift takes the window's rule: a name without an installed fixed-pitch font prints in
// "Courier New" (Liberation Mono), with a warning; the columns stay in line.
TEST_F(SalrixPdf, SchriftNurNichtproportional) {
  // Two ways to be refused, not installed and not fixed-pitch, and two names that are accepted.
  // "Courier New" also ends in Liberation Mono, but as the font asked for and so without a
  // warning.
  const struct {
    const char* schrift;
    const char* gedruckt;  // the PDF's font
    bool warnung;
  } faelle[] = {
      {"Lucida Console", "LiberationMono", true},  // not installed
      {"Arial", "LiberationMono", true},           // installed through its stand-in, but proportional
      {"Courer New", "LiberationMono", true},      // a typo
      {"DejaVu Sans Mono", "DejaVuSansMono", false},
      {"Courier New", "LiberationMono", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.schrift);
    const auto pdf = Pfad("schrift.pdf");
    const auto lauf = Ausfuehren(
        kSalrix, {"tabelle", "--pdf", pdf.string(), "--seiten", "1", "--schrift", fall.schrift}, "", OhneBildschirm());
    // Falling back to another font is a warning only: the table is printed and the exit code stays
    // 0.
    EXPECT_EQ(lauf.Rueckgabe, 0);
    EXPECT_EQ(lauf.Fehler, fall.warnung ? "salrix: \"" + std::string(fall.schrift) +
                                              "\" ist keine installierte nichtproportionale Schrift; die Tabelle wird "
                                              "in \"Courier New\" gedruckt.\n"
                                        : "");
    const std::string schriften = Ausfuehren("/usr/bin/pdffonts", {pdf.string()}).Ausgabe;
    // Searched for and not compared, because an embedded subset carries a prefix of letters before
    // the font's name.
    EXPECT_NE(schriften.find(fall.gedruckt), std::string::npos) << schriften;
    // A proportional font anywhere in the file would mean that the fallback was not used
    // throughout.
    EXPECT_EQ(schriften.find("LiberationSans"), std::string::npos) << schriften;
    EXPECT_NE(Text(pdf).find(" 4500.15| I   | 868.08|   65.10   69.44   78.12|"), std::string::npos)
        << "the columns in line";
  }
}

TEST_F(SalrixPdf, AbrechnungMitJederZeile) {
  const auto pdf = Pfad("abrechnung.pdf");
  const auto lauf = Ausfuehren(
      kSalrix, {"abrechnung", "--name", "Jürgen Müller", "--kinder", "1,5", "--brutto", "7000", "--pdf", pdf.string()},
      "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  EXPECT_FALSE(Info(pdf).Quer);
  EXPECT_EQ(Info(pdf).Seiten, 1);
  const std::string text = Text(pdf);
  // Each piece is looked for on its own, labels and amounts alike, so this shows that they are on
  // the page but not their order or which amount belongs to which label.
  for (const char* zeile : {"Gehaltsabrechnung für Jürgen Müller, Januar 1997",
                            "Steuerklasse:",
                            "1,5 Kinder",
                            "Monatlicher Krankenkassenbeitrag [%]:",
                            "13.5",
                            "Monatlicher Pflegeversicherungsbeitrag [%]:",
                            "Kirchensteuersatz [%]:",
                            "Bruttolohn/gehalt:",
                            "7000.00",
                            "(Steuerbrutto: 7000.00)",
                            "Lohnsteuer:",
                            "-1763.83",
                            "Solidaritätszuschlag:",
                            "Kirchensteuer:",
                            "Arbeitgeberzuschuß freiw. Krankenkasse",
                            "(SV-Brutto: 7000.00)",
                            "Arbeitgeberzuschuß Pflegeversicherung",
                            "Rentenversicherungsbeitrag:",
                            "Arbeitslosenversicherung:",
                            "Kindergeld:",
                            "Auszahlungsbetrag:",
                            "4988.34"}) {
    EXPECT_NE(text.find(zeile), std::string::npos) << zeile;
  }
  const std::string schriften = Ausfuehren("/usr/bin/pdffonts", {pdf.string()}).Ausgabe;
  EXPECT_NE(schriften.find("LiberationSans"), std::string::npos) << "MS Sans Serif's stand-in\n" << schriften;
}

TEST_F(SalrixPdf, FalscheAufrufeUndUnschreibbareDateien) {
  const auto pdf = Pfad("alt.pdf");
  // Known content in the target, so that the check after the loop notices a run that truncates or
  // replaces it before it has looked at its options.
  DateiSchreiben(pdf.string(), "alter Inhalt");
  struct Fall {
    std::vector<std::string> argumente;
    const char* fehler;
  };
  // The numbers lie outside the range, just past its ends with 10 and 0, or are no whole numbers
  // at all. The rest are options that exclude or need each other.
  const Fall faelle[] = {
      {{"tabelle", "--pdf", pdf.string(), "--seiten", "10"},
       "salrix: Die Option --seiten erwartet eine ganze Zahl von 0 bis 9: 10\n"},
      {{"tabelle", "--pdf", pdf.string(), "--seiten", "zwei"},
       "salrix: Die Option --seiten erwartet eine ganze Zahl von 0 bis 9: zwei\n"},
      {{"tabelle", "--pdf", pdf.string(), "--groesse", "0"},
       "salrix: Die Option --groesse erwartet eine ganze Zahl von 1 bis 72: 0\n"},
      {{"tabelle", "--pdf", pdf.string(), "--groesse", "6.5"},
       "salrix: Die Option --groesse erwartet eine ganze Zahl von 1 bis 72: 6.5\n"},
      {{"tabelle", "--seiten", "2"}, "salrix: Die Option --seiten gilt nur mit --pdf.\n"},
      {{"tabelle", "--csv", "--pdf", pdf.string()}, "salrix: Die Optionen --csv und --pdf schließen einander aus.\n"},
      {{"abrechnung", "--json", "--pdf", pdf.string()},
       "salrix: Die Optionen --json und --pdf schließen einander aus.\n"},
  };
  for (const Fall& f : faelle) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente, "", OhneBildschirm());
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.fehler;
    // Compares only the first line of standard error, newline included: "a\nb\n" is cut to "a\n".
    // Without any newline npos + 1 wraps to 0, the piece is empty and the case fails.
    EXPECT_EQ(lauf.Fehler.substr(0, lauf.Fehler.find('\n') + 1), f.fehler);
  }
  EXPECT_EQ(DateiLesen(pdf.string()), "alter Inhalt") << "no failed run touches the file";

  const auto ordnerlos = ordner_.Pfad() / "gibt es nicht" / "t.pdf";
  const auto lauf = Ausfuehren(kSalrix, {"tabelle", "--pdf", ordnerlos.string()}, "", OhneBildschirm());
  EXPECT_EQ(lauf.Rueckgabe, 2);
  EXPECT_EQ(lauf.Fehler.rfind("salrix: Kann nicht nach " + ordnerlos.string() + " schreiben: ", 0), 0u) << lauf.Fehler;
  // The missing folder must not be created on the way to the error.
  EXPECT_FALSE(std::filesystem::exists(ordnerlos.parent_path()));

  // An invalid tax class is told as without --pdf, and no file is made.
  const auto klasse = Ausfuehren(kSalrix, {"abrechnung", "--steuerklasse", "7", "--pdf", Pfad("k.pdf").string()});
  EXPECT_EQ(klasse.Rueckgabe, 2);
  EXPECT_FALSE(std::filesystem::exists(Pfad("k.pdf")));
}

// The pages of a PDF as pictures, one file each: what a printer would print.
std::vector<std::string> Bilder(const std::filesystem::path& pdf, const std::filesystem::path& stamm) {
  // At 40 dots per inch an A4 page is only about 331 x 468 grey pixels, quick to compare. pdftoppm
  // writes one file for each page, named after the stem: "stapel-1.pgm", "stapel-2.pgm".
  Ausfuehren("/usr/bin/pdftoppm", {"-r", "40", "-gray", pdf.string(), stamm.string()});
  std::vector<std::string> bilder;
  // Has no page count to go by and stops at the first number without a file. The numbers are built
  // without leading zeros, which fits documents of up to nine pages; pdftoppm pads them in longer
  // ones.
  for (int seite = 1;; ++seite) {
    const std::filesystem::path bild = stamm.string() + "-" + std::to_string(seite) + ".pgm";
    if (!std::filesystem::exists(bild)) break;
    bilder.push_back(DateiLesen(bild.string()));
    // Removed after reading, because the same stem is used again: pages left from an earlier PDF
    // would otherwise be counted with a shorter one.
    std::filesystem::remove(bild);
  }
  return bilder;
}

// A pay slip page for each row that can be computed, in the input's order, each the page the
// window's printer button prints for those inputs (abrechnung --pdf prints it so); a failing
// row gets none and is named on standard error.
TEST_F(SalrixPdf, StapelDrucktJedeAbrechnung) {
  // Ties an input row to the `abrechnung` call that must give the same slip, such as a KVProzent
  // of 0 to --kv-dm. The options have to begin with --name and the name, since the heading check
  // below reads the name from optionen[1].
  const struct {
    const char* zeile;
    std::vector<std::string> optionen;  // of abrechnung for the same slip; empty for a failing row
    const char* betrag;                 // on the page
  } zeilen[] = {
      {"Erika,1,4500,0,13.5,1,0", {"--name", "Erika", "--brutto", "4500"}, "2621.82"},
      {"Kaputt,1,viel,0,13.5,1,0", {}, ""},
      {"Jürgen Müller,3,7200,\"1,5\",13.5,1,9",
       {"--name", "Jürgen Müller", "--steuerklasse", "3", "--brutto", "7200", "--kinder", "1,5", "--kirchensteuer",
        "9"},
       "5649.38"},
      {"Privat,1,5000,0,400,0,8",
       {"--name", "Privat", "--brutto", "5000", "--kv", "400", "--kv-dm", "--kirchensteuer", "8"},
       "3294.78"},
      {"Ohne,9,4500,0,13.5,1,0", {}, ""},
  };
  std::string eingabe = "Empfaenger,Steuerklasse,BruttoMonat,Kinder,KVWert,KVProzent,Kirchensteuersatz\n";
  for (const auto& z : zeilen) eingabe += std::string(z.zeile) + "\n";
  DateiSchreiben(Pfad("ein.csv").string(), eingabe);
  std::string ersteText;
  std::vector<std::string> ersteBilder;
  // One thread, then three: pages and messages must come in the input's order however the rows are
  // shared out.
  for (const char* faeden : {"--threads=1", "--threads=3"}) {
    SCOPED_TRACE(faeden);
    const auto pdf = Pfad("alle.pdf");
    const auto lauf =
        Ausfuehren(kSalrix, {"stapel", faeden, Pfad("ein.csv").string(), "--pdf", pdf.string()}, "", OhneBildschirm());
    // Exit code 1 says that some rows failed although the PDF was written; 2 is what the tests
    // here expect when a call is refused or a file cannot be written.
    EXPECT_EQ(lauf.Rueckgabe, 1);
    EXPECT_EQ(lauf.Ausgabe, "") << "no CSV without AUSGABE.csv";
    EXPECT_EQ(lauf.Fehler, "Zeile 3 (keine Seite): Feld BruttoMonat ist keine Zahl: »viel«\n"
                           "Zeile 6 (keine Seite): Zuerst eine gültige Steuerklasse eingeben (1-6)\n"
                           "2 von 5 Zeilen mit Fehlern (erste: Zeile 3)\n");
    const TPdfInfo info = Info(pdf);
    // Five rows less the two failing ones, with no blank page in their place.
    EXPECT_EQ(info.Seiten, 3);
    EXPECT_FALSE(info.Quer);
    // Each page's heading and payout, in the input's order.
    const std::string text = Text(pdf);
    std::size_t stelle = 0;
    for (const auto& z : zeilen) {
      if (z.optionen.empty()) continue;
      // Each search begins at the heading found before, so a page out of order is not found and
      // ends the test.
      stelle = text.find("Gehaltsabrechnung für " + z.optionen[1] + ", Januar 1997", stelle);
      ASSERT_NE(stelle, std::string::npos) << z.zeile;
      // pdftotext closes a page with a form feed, which bounds the page that this heading is on.
      const std::size_t seitenende = text.find('\f', stelle);
      const std::size_t betrag = text.find(z.betrag, stelle);
      // A missing amount fails here too: npos is the largest value and cannot be less than the
      // page's end.
      EXPECT_LT(betrag, seitenende) << z.betrag << " on the page of " << z.zeile;
    }
    EXPECT_EQ(text.find("Kaputt"), std::string::npos);
    // Page by page the pictures of the single slips.
    const std::vector<std::string> bilder = Bilder(pdf, Pfad("stapel"));
    ASSERT_EQ(bilder.size(), 3u);
    // Counts pages, not rows; the failing rows are skipped before it moves on, which keeps it in
    // step with `bilder`.
    std::size_t seite = 0;
    for (const auto& z : zeilen) {
      if (z.optionen.empty()) continue;
      std::vector<std::string> argumente = {"abrechnung", "--pdf", Pfad("eine.pdf").string()};
      argumente.insert(argumente.end(), z.optionen.begin(), z.optionen.end());
      ASSERT_EQ(Ausfuehren(kSalrix, argumente, "", OhneBildschirm()).Rueckgabe, 0);
      const std::vector<std::string> eine = Bilder(Pfad("eine.pdf"), Pfad("eine"));
      ASSERT_EQ(eine.size(), 1u);
      // The comparison sits inside EXPECT_TRUE so that a failure prints the page and its row, not
      // the pixel data of two pictures.
      EXPECT_TRUE(eine[0] == bilder[seite]) << "page " << seite + 1 << " is the slip of " << z.zeile;
      ++seite;
    }
    // An empty ersteText marks the first pass, which only stores its result; the pass with three
    // threads is then held against it, text and pictures both.
    if (ersteText.empty()) {
      ersteText = text;
      ersteBilder = bilder;
    } else {
      EXPECT_EQ(text, ersteText);
      EXPECT_TRUE(bilder == ersteBilder);
    }
  }
}

// --pdf beside a CSV output; a PDF that cannot be written ends the run with both files as they
// were; rows of which none can be computed give no file.
TEST_F(SalrixPdf, StapelMitCsvUndFehlern) {
  DateiSchreiben(Pfad("ein.csv").string(), "BruttoMonat\n4500\n3100\n");
  const auto beide = Ausfuehren(
      kSalrix, {"stapel", Pfad("ein.csv").string(), Pfad("aus.csv").string(), "--pdf", Pfad("a.pdf").string()}, "",
      OhneBildschirm());
  EXPECT_EQ(beide.Rueckgabe, 0) << beide.Fehler;
  EXPECT_EQ(Info(Pfad("a.pdf")).Seiten, 2);
  const std::string csv = DateiLesen(Pfad("aus.csv").string());
  // The CSV file must be byte for byte what `stapel` writes to standard output without --pdf, so
  // asking for the PDF changes nothing in it.
  EXPECT_EQ(csv, Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv").string()}).Ausgabe);
  // "-" is standard output.
  const auto strich = Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv").string(), "-", "--pdf", Pfad("b.pdf").string()},
                                 "", OhneBildschirm());
  EXPECT_EQ(strich.Ausgabe, csv);
  EXPECT_EQ(Info(Pfad("b.pdf")).Seiten, 2);

  // Replaces the CSV of the first run with a marker. Its rows can be computed without error, so
  // only the unwritable PDF can keep the program from overwriting it.
  DateiSchreiben(Pfad("aus.csv").string(), "alt\n");
  const auto ordnerlos = ordner_.Pfad() / "fehlt" / "c.pdf";
  const auto fehler =
      Ausfuehren(kSalrix, {"stapel", Pfad("ein.csv").string(), Pfad("aus.csv").string(), "--pdf", ordnerlos.string()},
                 "", OhneBildschirm());
  EXPECT_EQ(fehler.Rueckgabe, 2);
  EXPECT_EQ(fehler.Fehler.rfind("salrix: Kann nicht nach " + ordnerlos.string() + " schreiben: ", 0), 0u)
      << fehler.Fehler;
  EXPECT_EQ(DateiLesen(Pfad("aus.csv").string()), "alt\n");

  DateiSchreiben(Pfad("kaputt.csv").string(), "BruttoMonat\nviel\n");
  const auto keine = Ausfuehren(kSalrix, {"stapel", Pfad("kaputt.csv").string(), "--pdf", Pfad("d.pdf").string()}, "",
                                OhneBildschirm());
  // The single row fails, which gives 1 as for a batch with some bad rows; the unwritten PDF does
  // not raise it to 2. The note about it stands between the row's message and the closing count.
  EXPECT_EQ(keine.Rueckgabe, 1);
  EXPECT_EQ(keine.Fehler, "Zeile 2 (keine Seite): Feld BruttoMonat ist keine Zahl: »viel«\n"
                          "salrix: Keine Zeile ergab eine Abrechnung: " +
                              Pfad("d.pdf").string() +
                              " wird nicht geschrieben.\n"
                              "1 von 1 Zeilen mit Fehlern (erste: Zeile 2)\n");
  EXPECT_FALSE(std::filesystem::exists(Pfad("d.pdf")));
  // A header without rows has nothing that failed, so the exit code is 0, yet there is no page to
  // print and no file appears.
  const auto leer = Ausfuehren(kSalrix, {"stapel", "--pdf", Pfad("e.pdf").string(), "-"}, "BruttoMonat\n");
  EXPECT_EQ(leer.Rueckgabe, 0);
  EXPECT_FALSE(std::filesystem::exists(Pfad("e.pdf")));
}

}  // namespace
