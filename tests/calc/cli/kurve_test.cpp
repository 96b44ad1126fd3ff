// `salrix kurve` from the command line: the picture files drawn without a display, read back by
// other programs, and the wrong calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Runs the `kurve` subcommand as a real process and judges it by exit code, standard output,
// standard error and the files it leaves. The picture tests run the program into a temporary
// folder, assert exit code 0, then read the file's header or hand it to an external tool, which
// must be installed under /usr/bin. The CSV rows are checked against the program's own `stapel`
// and `abrechnung` subcommands, which serve as the reference for the curve. Failing calls have to
// end with exit code 2, and two of the error tests also look into the folder for stray files.
const std::string kSalrix = SALRIX_PROGRAMM;

// The default 0 x 0 doubles as "not a PNG", so a broken file fails the size comparison instead of
// needing an error path of its own.
struct TGroesse {
  unsigned Breite = 0;
  unsigned Hoehe = 0;
  bool operator==(const TGroesse&) const = default;
};

// Width and height from a PNG file's header (IHDR, big-endian).
TGroesse PngGroesse(const std::string& png) {
  // 24 bytes is the least that holds both numbers: 8 of signature, 4 of chunk length, the type
  // "IHDR" at 12, the width at 16 and the height at 20. The size is tested first, so the later
  // reads stay inside the string.
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {};
  const auto zahl = [&](std::size_t stelle) {
    unsigned wert = 0;
    // Goes through unsigned char because a plain char may be signed and would then smear its sign
    // over the higher bits. A width of 1200 is stored as 00 00 04 B0 and becomes 4 * 256 + 176.
    for (std::size_t i = 0; i < 4; ++i) wert = wert << 8 | static_cast<unsigned char>(png[stelle + i]);
    return wert;
  };
  return {zahl(16), zahl(20)};
}

// GoogleTest finds this operator by the type's namespace and prints a failed comparison as "640 x
// 480" instead of raw bytes.
std::ostream& operator<<(std::ostream& aus, const TGroesse& g) { return aus << g.Breite << " x " << g.Hoehe; }

// GoogleTest builds a new fixture object for each test, so no test sees another's files. Pfad only
// joins names; "fehlt/kurve.svg" gives a path whose folder does not exist.
class SalrixKurve : public ::testing::Test {
 protected:
  testhilfe::TTempOrdner ordner_;
  std::string Pfad(const char* name) const { return (ordner_.Pfad() / name).string(); }
};

TEST_F(SalrixKurve, PngInDerVorgabegroesseUndDerGewuenschten) {
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--png", Pfad("kurve.png")}, "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  EXPECT_EQ(lauf.Ausgabe, "");
  EXPECT_EQ(lauf.Fehler, "") << "no notes of Qt's on standard error";
  EXPECT_EQ(PngGroesse(DateiLesen(Pfad("kurve.png"))), (TGroesse{1200, 800}));

  // Mixes the accepted spellings on purpose: a value as its own argument or after "=", and amounts
  // with a decimal comma (9000,50) or a point (0.5).
  ASSERT_EQ(Ausfuehren(kSalrix,
                       {"kurve", "--png", Pfad("klein.png"), "--breite", "640", "--hoehe=480", "--von", "2000", "--bis",
                        "9000,50", "--schritt", "0.5", "--steuerklasse", "3"},
                       "", OhneBildschirm())
                .Rueckgabe,
            0);
  EXPECT_EQ(PngGroesse(DateiLesen(Pfad("klein.png"))), (TGroesse{640, 480}));
  // ImageMagick reads it whole.
  const auto bild = Ausfuehren("/usr/bin/identify", {"-format", "%w %h", Pfad("klein.png")});
  EXPECT_EQ(bild.Ausgabe, "640 480") << bild.Fehler;
}

TEST_F(SalrixKurve, SvgVonQtsSchreiberInDerGewuenschtenGroesse) {
  const auto lauf = Ausfuehren(kSalrix,
                               {"kurve", "--svg", Pfad("kurve.svg"), "--breite", "900", "--hoehe", "600", "--kinder",
                                "2", "--steuerklasse", "3"},
                               "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string svg = DateiLesen(Pfad("kurve.svg"));
  // The viewBox sets only the drawing's coordinates. The size it is drawn in also depends on the
  // width and height attributes, which is why the file is rendered by rsvg-convert below as well.
  EXPECT_NE(svg.find("viewBox=\"0 0 900 600\""), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(svg.find("<title>Bruttolohn, Abzüge und Auszahlung im Monat</title>"), std::string::npos);
  // Only class and children were given on the command line; the contribution rates and the year
  // 1997 in this description are the program's defaults.
  EXPECT_NE(svg.find("<desc>Steuerklasse III, 2 Kinder, KV 13,5 %, PV 1,7 %, 1997</desc>"), std::string::npos);
  // Another program draws it in that size.
  ASSERT_EQ(Ausfuehren("/usr/bin/rsvg-convert", {Pfad("kurve.svg"), "-o", Pfad("svg.png")}).Rueckgabe, 0);
  EXPECT_EQ(PngGroesse(DateiLesen(Pfad("svg.png"))), (TGroesse{900, 600}));
}

TEST_F(SalrixKurve, PdfEineSeiteQuer) {
  const auto lauf =
      Ausfuehren(kSalrix, {"kurve", "--pdf", Pfad("kurve.pdf"), "--name", "Erika Müller"}, "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string info = Ausfuehren("/usr/bin/pdfinfo", {Pfad("kurve.pdf")}).Ausgabe;
  // The newline after the 1 keeps 10 or more pages from matching.
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  // A4 is 210 x 297 mm, or about 595 x 842 points; the larger number standing first means
  // landscape.
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
  const std::string text = Ausfuehren("/usr/bin/pdftotext", {Pfad("kurve.pdf"), "-"}).Ausgabe;
  for (const char* muss :
       {"Bruttolohn, Abzüge und Auszahlung im Monat", "Erika Müller: Steuerklasse I, keine Kinder", "Auszahlungsbetrag",
        "Lohnsteuer", "Arbeitgeberzuschuß freiw. Krankenkasse", "Bruttolohn/gehalt im Monat (DM)", "Grenzbelastung (%)",
        "Beitragsbemessungsgrenze KV/PV: 6150 DM"}) {
    EXPECT_NE(text.find(muss), std::string::npos) << muss << "\n" << text;
  }
}

TEST_F(SalrixKurve, EinFehlerLaesstDieDateiWieSieWar) {
  // The old content stands in for a user's earlier picture: a call refused for its tax class must
  // not truncate or replace the target.
  DateiSchreiben(Pfad("alt.png"), "alt");
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--png", Pfad("alt.png"), "--steuerklasse", "9"});
  EXPECT_EQ(lauf.Rueckgabe, 2);
  EXPECT_EQ(DateiLesen(Pfad("alt.png")), "alt");
  const auto ordner = Ausfuehren(kSalrix, {"kurve", "--svg", Pfad("fehlt/kurve.svg")}, "", OhneBildschirm());
  EXPECT_EQ(ordner.Rueckgabe, 2);
  // rfind with start position 0 can match only at the front, so this tests a prefix. The text
  // after "schreiben: " is left open and printed on failure.
  EXPECT_EQ(ordner.Fehler.rfind("salrix: Kann nicht nach " + Pfad("fehlt/kurve.svg") + " schreiben: ", 0), 0u)
      << ordner.Fehler;
  // Compares a list of names with the empty list, not just a count, so that a failure shows which
  // files were left behind. A newly created folder "fehlt" would show up here too.
  EXPECT_EQ(std::vector<std::string>(), [&] {
    std::vector<std::string> reste;
    for (const auto& d : std::filesystem::directory_iterator(ordner_.Pfad())) {
      if (d.path().filename() != "alt.png") reste.push_back(d.path().filename().string());
    }
    return reste;
  }()) << "no temporary file is left";
}

// Splits at '\n' and drops whatever follows the last one: "a\nb\n" gives two lines, "a\nb" only
// one. Output that lacks its final newline therefore fails the line counts in the tests.
std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  for (std::size_t ende; (ende = text.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
    zeilen.push_back(text.substr(anfang, ende - anfang));
  }
  return zeilen;
}

// The first `n` fields of a CSV line without quotes.
std::string Vorne(const std::string& zeile, int n) {
  // After the loop `stelle` is one past the n-th comma: for "a,b,c" and n = 2 it goes 0, 2, 4, and
  // the result is "a,b". The line must hold at least n commas, because npos + 1 wraps to 0 and the
  // search would begin again at the front.
  std::size_t stelle = 0;
  for (int i = 0; i < n; ++i) stelle = zeile.find(',', stelle) + 1;
  return zeile.substr(0, stelle - 1);
}

TEST_F(SalrixKurve, CsvDieZeilenVonStapelUndDieGrenzbelastung) {
  // Shared by the curve and the pay slips further down, so both compute with the same inputs. The
  // children are written "1.5" with a point, which keeps the CSV cells free of quotes; Vorne and
  // `felder` split at any comma.
  const std::vector<std::string> eingaben = {"--steuerklasse", "3",    "--kinder", "1.5", "--kirchensteuer", "9",
                                             "--jahr",         "1996", "--monat",  "März"};
  std::vector<std::string> argumente = {"kurve", "--csv",  Pfad("kurve.csv"), "--von", "5950",
                                        "--bis", "6050.5", "--schritt",       "0,25"};
  argumente.insert(argumente.end(), eingaben.begin(), eingaben.end());
  const auto lauf = Ausfuehren(kSalrix, argumente, "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::vector<std::string> csv = Zeilen(DateiLesen(Pfad("kurve.csv")));
  // One header, then both ends of the range included: (6050.50 - 5950.00) / 0.25 = 402 steps, so
  // 403 rows.
  ASSERT_EQ(csv.size(), 1u + 403u);
  EXPECT_EQ(csv[1].rfind("3,1.5,0,5950.00,13.5,1,1.7,1,9,1996,0,0,1,,März,5950.00,", 0), 0u) << csv[1];

  // The same rows from `salrix stapel`, given the input columns: each line of the curve is
  // stapel's line and the marginal rate.
  std::string eingabe;
  // The header line is cut to 15 fields as well and so names the columns for `stapel`. The empty
  // 14th field, the name, is kept as an empty field.
  for (const std::string& zeile : csv) eingabe += Vorne(zeile, 15) + "\n";
  const auto stapel = Ausfuehren(kSalrix, {"stapel", "--threads", "1", "-"}, eingabe);
  ASSERT_EQ(stapel.Rueckgabe, 0) << stapel.Fehler;
  const std::vector<std::string> soll = Zeilen(stapel.Ausgabe);
  ASSERT_EQ(soll.size(), csv.size());
  EXPECT_EQ(csv[0], soll[0] + ",Grenzbelastung");
  for (std::size_t i = 1; i < csv.size(); ++i) {
    // The comma appended to the expected line makes sure that its last field ends there and is not
    // just the beginning of a longer number.
    ASSERT_EQ(csv[i].rfind(soll[i] + ",", 0), 0u) << csv[i] << "\n" << soll[i];
  }

  // The payout of each gross as `salrix abrechnung` shows it, in pfennigs, and the marginal rate
  // from it: what of the next 100 DM does not reach the payout.
  const auto auszahlung = [&](long brutto) {
    // Turns pfennigs into an amount with two decimals. Adding 100 and cutting off the first digit
    // keeps a leading zero: 595005 gives "5950" and 105 without its 1, so "5950.05".
    std::vector<std::string> a = {"abrechnung", "--brutto",
                                  std::to_string(brutto / 100) + "." + std::to_string(100 + brutto % 100).substr(1)};
    a.insert(a.end(), eingaben.begin(), eingaben.end());
    const std::string slip = Ausfuehren(kSalrix, a).Ausgabe;
    std::smatch m;
    // EXPECT, because ASSERT returns without a value and cannot stand in a lambda that returns a
    // long.
    EXPECT_TRUE(std::regex_search(slip, m, std::regex("Auszahlungsbetrag: +(-?[0-9]+)\\.([0-9][0-9])\n"))) << slip;
    // Joining the digits before and after the point gives pfennigs without floating point, and the
    // sign stays in front: "-0" and "50" become -50.
    return std::stol(m[1].str() + m[2].str());
  };
  const auto felder = [](const std::string& zeile) {
    std::vector<std::string> f;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = zeile.find(',', anfang)) != std::string::npos; anfang = ende + 1) {
      f.push_back(zeile.substr(anfang, ende - anfang));
    }
    // The last field has no comma behind it and is added here; in the curve's rows that is the
    // marginal rate.
    f.push_back(zeile.substr(anfang));
    return f;
  };
  const std::vector<std::string> namen = felder(csv[0]);
  const auto spalte = [&](const char* name) {
    return static_cast<std::size_t>(std::find(namen.begin(), namen.end(), name) - namen.begin());
  };
  // With 5950 + (i - 1) * 0.25 these rows are 5950.00, 6000.00, 6000.25 and 6050.50 DM: both ends
  // and two neighbours in the middle.
  for (const std::size_t i : {1u, 201u, 202u, 403u}) {
    const std::vector<std::string> f = felder(csv[i]);
    // Rounds instead of truncating, since a parsed decimal times 100 can land just below the whole
    // number.
    const long brutto = std::lround(std::stod(f[spalte("BruttoMonat")]) * 100);
    const long netto = auszahlung(brutto);
    EXPECT_EQ(std::lround(std::stod(f[spalte("Auszahlung")]) * 100), netto) << csv[i];
    // Of 10000 pfennigs more gross, the part missing from the payout. One pfennig of 100 DM is
    // 0.01 %, so the result is already in hundredths of a percent: if 4550 arrive, the rate is
    // 5450, or 54.50 %.
    const long rate = 10000 - (auszahlung(brutto + 10000) - netto);
    EXPECT_EQ(std::lround(std::stod(f[spalte("Grenzbelastung")]) * 100), rate) << csv[i];
  }
}

TEST(SalrixKurveAufruf, CsvAufDieStandardausgabe) {
  const auto lauf =
      Ausfuehren(kSalrix, {"kurve", "--csv", "-", "--bis", "20", "--kinder", "1,5", "--name", "Müller, Erika"}, "",
                 OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::vector<std::string> zeilen = Zeilen(lauf.Ausgabe);
  // The header and three rows, the last of them at the end of the range, 20.00 DM.
  ASSERT_EQ(zeilen.size(), 4u);
  // Cells with a comma quoted, as stapel quotes them.
  EXPECT_EQ(zeilen[3].rfind("1,\"1,5\",0,20.00,13.5,1,1.7,1,0,1997,0,0,1,\"Müller, Erika\",Januar,20.00,20.00,0.00,"
                            "0.00,0.00,-2.03,-0.65,-1.35,-0.17,330.00,345.80,0,",
                            0),
            0u)
      << zeilen[3];
}

TEST(SalrixKurveAufruf, FalscheBereicheUndAusgaben) {
  testhilfe::TTempOrdner ordner;
  const std::string png = (ordner.Pfad() / "a.png").string();
  const std::string hilfe = "\nHilfe: salrix kurve --help\n";
  // Several cases sit just outside a limit: 7999.99 against 8000, 1000000.01 against 1000000, a
  // width of 99 against 100. The step of 0.01 is refused for its count: 1500001 points are 15000
  // DM in pfennig steps plus the starting point. The wrong tax class has a message without the
  // help line.
  const struct {
    std::vector<std::string> argumente;
    std::string meldung;
  } falsch[] = {
      {{"kurve"}, "salrix: Es fehlt die Ausgabe: --png, --svg, --pdf oder --csv DATEI, oder --fenster." + hilfe},
      {{"kurve", "--png", png, "--svg", png},
       "salrix: Nur eine Ausgabe auf einmal: --png, --svg, --pdf, --csv oder --fenster." + hilfe},
      {{"kurve", "--fenster", "--pdf", png},
       "salrix: Nur eine Ausgabe auf einmal: --png, --svg, --pdf, --csv oder --fenster." + hilfe},
      {{"kurve", "--csv", png, "--png", png},
       "salrix: Nur eine Ausgabe auf einmal: --png, --svg, --pdf, --csv oder --fenster." + hilfe},
      {{"kurve", "--csv", png, "--breite", "800"},
       "salrix: Die Optionen --breite und --hoehe gelten nur für ein Bild, nicht für --csv." + hilfe},
      {{"kurve", "--gif", png}, "salrix: Unbekannte Option: --gif" + hilfe},
      {{"kurve", "--png"}, "salrix: Die Option --png erwartet einen Wert." + hilfe},
      {{"kurve", "--png", png, "--von", "8000", "--bis", "7999.99"},
       "salrix: Der Anfang --von 8000.00 DM liegt über dem Ende --bis 7999.99 DM." + hilfe},
      {{"kurve", "--png", png, "--schritt", "0"},
       "salrix: Die Schrittweite --schritt muss größer als 0 sein: 0" + hilfe},
      {{"kurve", "--png", png, "--schritt=-10"},
       "salrix: Die Schrittweite --schritt muss größer als 0 sein: -10" + hilfe},
      {{"kurve", "--png", png, "--schritt", "0.01"},
       "salrix: Die Kurve hätte 1500001 Punkte; höchstens 100000 gehen (größeres --schritt oder kleinerer Bereich)." +
           hilfe},
      {{"kurve", "--png", png, "--von", "zehn"},
       "salrix: Die Option --von erwartet einen Betrag von 0 bis 1000000 DM in ganzen Pfennigen: zehn" + hilfe},
      {{"kurve", "--png", png, "--bis", "100.001"},
       "salrix: Die Option --bis erwartet einen Betrag von 0 bis 1000000 DM in ganzen Pfennigen: 100.001" + hilfe},
      {{"kurve", "--png", png, "--von=-1"},
       "salrix: Die Option --von erwartet einen Betrag von 0 bis 1000000 DM in ganzen Pfennigen: -1" + hilfe},
      {{"kurve", "--png", png, "--bis", "1000000.01"},
       "salrix: Die Option --bis erwartet einen Betrag von 0 bis 1000000 DM in ganzen Pfennigen: 1000000.01" + hilfe},
      {{"kurve", "--png", png, "--breite", "99"},
       "salrix: Die Option --breite erwartet eine ganze Zahl von 100 bis 10000: 99" + hilfe},
      {{"kurve", "--png", png, "--brutto", "4500"}, "salrix: Unbekannte Option: --brutto" + hilfe},
      {{"kurve", "--png", png, "--steuerklasse", "0"}, "Zuerst eine gültige Steuerklasse eingeben (1-6)\n"},
  };
  // Standard error is compared whole, so an extra line fails the case as well.
  for (const auto& f : falsch) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente, "", OhneBildschirm());
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.meldung;
    EXPECT_EQ(lauf.Fehler, f.meldung);
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  // Checked once after the loop, which is enough because all cases that name a file name one in
  // this folder.
  EXPECT_TRUE(std::filesystem::is_empty(ordner.Pfad())) << "a wrong call writes no file";
}

TEST(SalrixKurveAufruf, FensterOhneBildschirmEinDeutscherHinweis) {
  // Without a reachable display the program has to end by itself with a message that names the way
  // out, drawing into a file.
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--fenster"}, "", OhneBildschirm());
  EXPECT_EQ(lauf.Rueckgabe, 2);
  EXPECT_EQ(lauf.Fehler,
            "salrix: Das Fenster der Kurve kann nicht geöffnet werden: Es ist keine grafische Sitzung erreichbar "
            "(DISPLAY oder WAYLAND_DISPLAY).\nOhne Fenster zeichnet sie in eine Datei: salrix kurve --png DATEI\n");
}

}  // namespace
