// `salrix kurve` from the command line: the picture files drawn without a display, read back by
// other programs, and the wrong calls.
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
using testhilfe::TLaufArt;

const std::string kSalrix = SALRIX_PROGRAMM;

TLaufArt OhneBildschirm() {
  TLaufArt art;
  art.Umgebung = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  return art;
}

struct TGroesse {
  unsigned Breite = 0;
  unsigned Hoehe = 0;
  bool operator==(const TGroesse&) const = default;
};

// Width and height from a PNG file's header (IHDR, big-endian).
TGroesse PngGroesse(const std::string& png) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {};
  const auto zahl = [&](std::size_t stelle) {
    unsigned wert = 0;
    for (std::size_t i = 0; i < 4; ++i) wert = wert << 8 | static_cast<unsigned char>(png[stelle + i]);
    return wert;
  };
  return {zahl(16), zahl(20)};
}

std::ostream& operator<<(std::ostream& aus, const TGroesse& g) { return aus << g.Breite << " x " << g.Hoehe; }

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

  ASSERT_EQ(Ausfuehren(kSalrix, {"kurve", "--png", Pfad("klein.png"), "--breite", "640", "--hoehe=480", "--von",
                                 "2000", "--bis", "9000,50", "--schritt", "0.5", "--steuerklasse", "3"},
                       "", OhneBildschirm())
                .Rueckgabe,
            0);
  EXPECT_EQ(PngGroesse(DateiLesen(Pfad("klein.png"))), (TGroesse{640, 480}));
  // ImageMagick reads it whole.
  const auto bild = Ausfuehren("/usr/bin/identify", {"-format", "%w %h", Pfad("klein.png")});
  EXPECT_EQ(bild.Ausgabe, "640 480") << bild.Fehler;
}

TEST_F(SalrixKurve, SvgVonQtsSchreiberInDerGewuenschtenGroesse) {
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--svg", Pfad("kurve.svg"), "--breite", "900", "--hoehe", "600",
                                         "--kinder", "2", "--steuerklasse", "3"},
                               "", OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string svg = DateiLesen(Pfad("kurve.svg"));
  EXPECT_NE(svg.find("viewBox=\"0 0 900 600\""), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(svg.find("<title>Bruttolohn, Abzüge und Auszahlung im Monat</title>"), std::string::npos);
  EXPECT_NE(svg.find("<desc>Steuerklasse III, 2 Kinder, KV 13,5 %, PV 1,7 %, 1997</desc>"), std::string::npos);
  // Another program draws it in that size.
  ASSERT_EQ(Ausfuehren("/usr/bin/rsvg-convert", {Pfad("kurve.svg"), "-o", Pfad("svg.png")}).Rueckgabe, 0);
  EXPECT_EQ(PngGroesse(DateiLesen(Pfad("svg.png"))), (TGroesse{900, 600}));
}

TEST_F(SalrixKurve, PdfEineSeiteQuer) {
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--pdf", Pfad("kurve.pdf"), "--name", "Erika Müller"}, "",
                               OhneBildschirm());
  ASSERT_EQ(lauf.Rueckgabe, 0) << lauf.Fehler;
  const std::string info = Ausfuehren("/usr/bin/pdfinfo", {Pfad("kurve.pdf")}).Ausgabe;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
  const std::string text = Ausfuehren("/usr/bin/pdftotext", {Pfad("kurve.pdf"), "-"}).Ausgabe;
  for (const char* muss : {"Bruttolohn, Abzüge und Auszahlung im Monat", "Erika Müller: Steuerklasse I, keine Kinder",
                           "Auszahlungsbetrag", "Lohnsteuer", "Arbeitgeberzuschuß freiw. Krankenkasse",
                           "Bruttolohn/gehalt im Monat (DM)", "Grenzbelastung (%)",
                           "Beitragsbemessungsgrenze KV/PV: 6150 DM"}) {
    EXPECT_NE(text.find(muss), std::string::npos) << muss << "\n" << text;
  }
}

TEST_F(SalrixKurve, EinFehlerLaesstDieDateiWieSieWar) {
  DateiSchreiben(Pfad("alt.png"), "alt");
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--png", Pfad("alt.png"), "--steuerklasse", "9"});
  EXPECT_EQ(lauf.Rueckgabe, 2);
  EXPECT_EQ(DateiLesen(Pfad("alt.png")), "alt");
  const auto ordner = Ausfuehren(kSalrix, {"kurve", "--svg", Pfad("fehlt/kurve.svg")}, "", OhneBildschirm());
  EXPECT_EQ(ordner.Rueckgabe, 2);
  EXPECT_EQ(ordner.Fehler.rfind("salrix: Kann nicht nach " + Pfad("fehlt/kurve.svg") + " schreiben: ", 0), 0u)
      << ordner.Fehler;
  EXPECT_EQ(std::vector<std::string>(), [&] {
    std::vector<std::string> reste;
    for (const auto& d : std::filesystem::directory_iterator(ordner_.Pfad())) {
      if (d.path().filename() != "alt.png") reste.push_back(d.path().filename().string());
    }
    return reste;
  }()) << "no temporary file is left";
}

TEST(SalrixKurveAufruf, FalscheBereicheUndAusgaben) {
  testhilfe::TTempOrdner ordner;
  const std::string png = (ordner.Pfad() / "a.png").string();
  const std::string hilfe = "\nHilfe: salrix kurve --help\n";
  const struct {
    std::vector<std::string> argumente;
    std::string meldung;
  } falsch[] = {
      {{"kurve"}, "salrix: Es fehlt die Ausgabe: --png, --svg oder --pdf DATEI, oder --fenster." + hilfe},
      {{"kurve", "--png", png, "--svg", png},
       "salrix: Nur eine Ausgabe auf einmal: --png, --svg, --pdf oder --fenster." + hilfe},
      {{"kurve", "--fenster", "--pdf", png},
       "salrix: Nur eine Ausgabe auf einmal: --png, --svg, --pdf oder --fenster." + hilfe},
      {{"kurve", "--gif", png}, "salrix: Unbekannte Option: --gif" + hilfe},
      {{"kurve", "--png"}, "salrix: Die Option --png erwartet einen Wert." + hilfe},
      {{"kurve", "--png", png, "--von", "8000", "--bis", "7999.99"},
       "salrix: Der Anfang --von 8000.00 DM liegt über dem Ende --bis 7999.99 DM." + hilfe},
      {{"kurve", "--png", png, "--schritt", "0"}, "salrix: Die Schrittweite --schritt muss größer als 0 sein: 0" + hilfe},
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
  for (const auto& f : falsch) {
    const auto lauf = Ausfuehren(kSalrix, f.argumente, "", OhneBildschirm());
    EXPECT_EQ(lauf.Rueckgabe, 2) << f.meldung;
    EXPECT_EQ(lauf.Fehler, f.meldung);
    EXPECT_EQ(lauf.Ausgabe, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(ordner.Pfad())) << "a wrong call writes no file";
}

TEST(SalrixKurveAufruf, FensterOhneBildschirmEinDeutscherHinweis) {
  const auto lauf = Ausfuehren(kSalrix, {"kurve", "--fenster"}, "", OhneBildschirm());
  EXPECT_EQ(lauf.Rueckgabe, 2);
  EXPECT_EQ(lauf.Fehler,
            "salrix: Das Fenster der Kurve kann nicht geöffnet werden: Es ist keine grafische Sitzung erreichbar "
            "(DISPLAY oder WAYLAND_DISPLAY).\nOhne Fenster zeichnet sie in eine Datei: salrix kurve --png DATEI\n");
}

}  // namespace
