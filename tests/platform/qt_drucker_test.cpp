// The Qt printer object into PDF files: metrics at 1200 units to the inch, page orientation, the
// file written whole at the end, and the file in the documents folder when there is no printer.
#include "platform/fenster/qt_drucker.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/datei/ersetzende_datei.h"
#include "platform/fenster/dialoge.h"
#include "platform/fenster/schriften.h"
#include "platform/fenster/systemdrucker.h"
#include "tests/platform/attrappen/dialog_skript.h"
#include "tests/platform/temp_ordner.h"

namespace {

using plattform::TAusrichtung;
using plattform::TQtDrucker;

std::string Inhalt(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

class QtDrucker : public ::testing::Test {
 protected:
  testhilfe::TTempOrdner ordner_;
  testhilfe::TDialogSkript skript_;
};

TEST_F(QtDrucker, SeiteUndSchriftInGeraeteeinheiten) {
  const auto pdf = ordner_.Pfad() / "a.pdf";
  TQtDrucker d({pdf, {}, false});
  for (const TAusrichtung a : {TAusrichtung::Hochformat, TAusrichtung::Querformat}) {
    d.AusrichtungSetzen(a);
    d.TitelSetzen("SALARIX V. 1.04");
    d.Beginnen();
    // A4 less 6.35 mm on every side, at 1200 units to the inch.
    const int lang = static_cast<int>((297.0 - 12.7) / 25.4 * 1200.0);
    const int kurz = static_cast<int>((210.0 - 12.7) / 25.4 * 1200.0);
    // Qt takes A4 as 595 x 842 points.
    EXPECT_NEAR(d.Seitenhoehe(), a == TAusrichtung::Hochformat ? lang : kurz, 8);
    EXPECT_NEAR(d.Seitenbreite(), a == TAusrichtung::Hochformat ? kurz : lang, 8);
    EXPECT_LT(d.Seitenhoehe(), 32768) << "16-bit positions";
    d.SchriftSetzen({"Courier New", 10});
    // 10 points are 166.7 units; the line height is a little more.
    EXPECT_GT(d.Texthoehe("Y|\xD6"), 167);
    EXPECT_LT(d.Texthoehe("Y|\xD6"), 230);
    // A fixed-pitch stand-in; the advance of a character is not a whole number of units.
    EXPECT_NEAR(d.Textbreite("||||||||||"), 10 * d.Textbreite("|"), 5);
    EXPECT_EQ(d.Textbreite("||||||||||"), d.Textbreite("WWWWWWWWWW"));
    EXPECT_EQ(d.Textbreite(""), 0);
    d.TextAus(10, 100, "Gehaltsabrechnung f\xFCr");
    d.StiftbreiteSetzen(2);
    d.Bewegen(10, 400);
    d.LinieZiehen(10, 100);
    d.NeueSeite();
    d.TextAus(10, 100, "Seite 2");
    d.Beenden();
    EXPECT_EQ(d.LetzteDatei(), pdf);
    EXPECT_EQ(Inhalt(pdf).rfind("%PDF-", 0), 0u);
  }
  EXPECT_TRUE(skript_.Meldungen().empty()) << "a file that was asked for is not announced";
}

TEST_F(QtDrucker, OhneDruckerEineDateiImDokumentenordner) {
  TQtDrucker d({{}, ordner_.Pfad(), false});
  std::string geraet, treiber, anschluss;
  ASSERT_NE(d.GeraetHolen(geraet, treiber, anschluss), nullptr);
  EXPECT_EQ(treiber, "PDF");
  EXPECT_NE(d.TreiberLaden(treiber), nullptr);
  EXPECT_NE(d.TreiberLaden("Gibt es nicht"), nullptr) << "a printer that has gone: the next job asks again";
  for (int i = 0; i < 2; ++i) {
    d.TitelSetzen("SALARIX V. 1.04");
    d.Beginnen();
    d.SchriftSetzen({"MS Sans Serif", 10});
    d.TextAus(0, 0, "Auszahlungsbetrag:");
    d.Beenden();
  }
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(ordner_.Pfad())) namen.push_back(e.path().filename());
  std::sort(namen.begin(), namen.end());
  ASSERT_EQ(namen.size(), 2u);
  EXPECT_TRUE(
      std::regex_match(namen[0], std::regex(R"(SALARIX V\. 1\.04 \d{4}-\d\d-\d\d \d\d-\d\d-\d\d( \(2\))?\.pdf)")))
      << namen[0];
  ASSERT_EQ(skript_.Meldungen().size(), 2u);
  EXPECT_EQ(skript_.Meldungen()[0].art, plattform::TMeldungsart::Information);
  EXPECT_NE(skript_.Meldungen()[1].text.find(d.LetzteDatei().string()), std::string::npos);
}

// The box names the file's whole path as the system spells it, umlauts and characters outside
// cp1252 too; a folder that cannot be written ends in the exception box with the same path.
TEST_F(QtDrucker, PfadeAusserhalbVonCp1252InDenBoxen) {
  const auto ablage = ordner_.Pfad() / "Dokumente für Jürgen ☃";
  std::filesystem::create_directory(ablage);
  for (const auto& ordner : {ablage, ablage / "fehlt"}) {
    testhilfe::TDialogSkript skript;
    TQtDrucker d({{}, ordner, false});
    d.TitelSetzen("SALARIX V. 1.04");
    d.DokumentnameSetzen("SALARIX V. 1.04 Gehaltsabrechnung M\xFCller M\xE4rz 1997");
    d.Beginnen();
    try {
      d.Beenden();
      ASSERT_EQ(skript.Meldungen().size(), 1u);
      const std::string& text = skript.Meldungen()[0].text;
      EXPECT_EQ(text, "Es ist kein Drucker eingerichtet. Der Ausdruck steht in der Datei\n" + d.LetzteDatei().string());
      EXPECT_NE(text.find("/Dokumente für Jürgen ☃/SALARIX V. 1.04 Gehaltsabrechnung Müller März 1997 "),
                std::string::npos)
          << text;
    } catch (const plattform::ESchreibfehler& fehler) {
      EXPECT_EQ(ordner, ablage / "fehlt");
      plattform::AusnahmeZeigen(fehler);
      ASSERT_EQ(skript.Meldungen().size(), 1u);
      const std::string& text = skript.Meldungen()[0].text;
      EXPECT_NE(text.find("/Dokumente für Jürgen ☃/fehlt/SALARIX V. 1.04 Gehaltsabrechnung Müller März 1997 "),
                std::string::npos)
          << text;
      EXPECT_TRUE(text.ends_with(": Datei oder Ordner nicht gefunden")) << text;
    }
  }
}

// The file is named after what the job holds, made safe for a file name; the job's title stays.
TEST_F(QtDrucker, AblagedateiNachDemDokument) {
  const std::string lang(300, '\xFC');
  const struct {
    const char* dokument;
    std::string name;
  } faelle[] = {
      {"SALARIX V. 1.04 Lohnsteuertabelle 1996", "SALARIX V. 1.04 Lohnsteuertabelle 1996"},
      {"SALARIX V. 1.04 Gehaltsabrechnung M\xFCller/Sohn\\\x01\x7F M\xE4rz 1997",
       "SALARIX V. 1.04 Gehaltsabrechnung Müller_Sohn___ März 1997"},
      {nullptr, "SALARIX V. 1.04"},
      // 100 "ü" of two bytes each fill the 200 bytes the name may take.
      {lang.c_str(), std::string(200, '\0')},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    testhilfe::TTempOrdner ablage;
    TQtDrucker d({{}, ablage.Pfad(), false});
    d.TitelSetzen("SALARIX V. 1.04");
    if (fall.dokument) d.DokumentnameSetzen(fall.dokument);
    d.Beginnen();
    d.Beenden();
    const std::string name = d.LetzteDatei().filename().string();
    if (fall.name[0] == '\0') {
      std::string erwartet;
      for (int i = 0; i < 100; ++i) erwartet += "ü";
      EXPECT_EQ(name.substr(0, 201), erwartet + " ") << name;
    } else {
      EXPECT_TRUE(std::regex_match(name, std::regex(std::regex_replace(fall.name, std::regex(R"([.()])"), R"(\$&)") +
                                                    R"( \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.pdf)")))
          << name;
    }
  }
  TQtDrucker d({{}, ordner_.Pfad(), false});
  d.DokumentnameSetzen("Erster Auftrag");
  d.Beginnen();
  d.Beenden();
  d.Beginnen();
  d.Beenden();
  EXPECT_EQ(d.LetzteDatei().filename().string().rfind("Ausdruck ", 0), 0u) << "each job ends its name";
}

TEST_F(QtDrucker, AbgebrochenUndUnschreibbarBleibtNichts) {
  const auto pdf = ordner_.Pfad() / "b.pdf";
  {
    TQtDrucker d({pdf, {}, false});
    d.Beginnen();
    d.TextAus(0, 0, "halb");
    d.Abbrechen();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    d.Beginnen();
    EXPECT_THROW(d.Beginnen(), plattform::EPrinter) << "one job at a time";
  }
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "an open job is dropped with its printer";
  TQtDrucker ohneOrdner({ordner_.Pfad() / "fehlt" / "c.pdf", {}, false});
  ohneOrdner.Beginnen();
  EXPECT_THROW(ohneOrdner.Beenden(), plattform::ESchreibfehler);
  EXPECT_THROW(ohneOrdner.Seitenhoehe(), plattform::EPrinter) << "no job is open after it";
}

// The printers' module beside the programs answers as Qt's print support does, and makes the
// printer as the printer object asks for it. The tests' own is built as a program's is.
TEST(Systemdrucker, ModulAntwortetWieQt) {
  const plattform::TSystemdruckerModul* modul = plattform::Systemdrucker("plattform_fenster_tests");
  ASSERT_NE(modul, nullptr) << "lib/plattform_fenster_tests/qt-drucker.so beside bin/";
  EXPECT_EQ(modul, plattform::Systemdrucker("plattform_fenster_tests")) << "loaded once";
  EXPECT_EQ(plattform::Systemdrucker(""), nullptr) << "no program, no system printer";
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  EXPECT_EQ(modul->Standarddrucker(), standard.isNull() ? QString() : standard.printerName());
  EXPECT_FALSE(modul->Vorhanden(QStringLiteral("Kein Drucker dieses Namens")));
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    EXPECT_TRUE(modul->Vorhanden(name)) << name.toStdString();

  std::unique_ptr<QPagedPaintDevice> geraet(modul->Oeffnen(standard.printerName(), plattform::kDruckaufloesung,
                                                           QStringLiteral("Lohnabrechnung"), QPageLayout::Landscape));
  auto* drucker = dynamic_cast<QPrinter*>(geraet.get());
  ASSERT_NE(drucker, nullptr);
  EXPECT_EQ(drucker->resolution(), plattform::kDruckaufloesung);
  EXPECT_EQ(drucker->docName(), QStringLiteral("Lohnabrechnung"));
  EXPECT_EQ(drucker->pageLayout().orientation(), QPageLayout::Landscape);
  modul->Abbrechen(geraet.get());
}

// fonts-liberation's faces stand in for the old names, with their metrics, on screen and on paper.
TEST(Schriftersatz, LiberationFuerDieAltenNamen) {
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"), 8)).family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family(), QStringLiteral("Liberation Sans"));
}

// Asked for by the stand-in's name, Qt takes the font it takes for the old name; a name that is
// a font of its own, or has no stand-in here, stays.
TEST(Schriftersatz, ErsatzschriftIstDieSchriftDesAltenNamens) {
  struct Fall {
    const char* name;
    const char* ersatz;
  };
  for (const Fall fall : {Fall{"MS Sans Serif", "Liberation Sans"}, Fall{"Courier New", "Liberation Mono"},
                          Fall{"Courier", "Liberation Mono"}, Fall{"System", "Liberation Sans"},
                          Fall{"DejaVu Sans", "DejaVu Sans"}, Fall{"Keine Solche Schrift", "Keine Solche Schrift"}}) {
    const QString name = QString::fromLatin1(fall.name);
    const QString ersatz = plattform::Ersatzschrift(name);
    EXPECT_EQ(ersatz, QString::fromLatin1(fall.ersatz));
    if (name != ersatz) {
      EXPECT_EQ(QFontInfo(QFont(ersatz, 9)).family(), QFontInfo(QFont(name, 9)).family()) << fall.name;
    }
  }
}

// Reading fontconfig ahead is harmless at any time: waited for twice, left to end by itself, or
// made when Qt has read its fonts already.
TEST(Schriftersatz, VorlaufAendertKeineSchrift) {
  {
    plattform::TSchriftenVorlauf vorlauf;
    vorlauf.Abwarten();
    vorlauf.Abwarten();
  }
  { plattform::TSchriftenVorlauf ohneWarten; }
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"), 8)).family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
