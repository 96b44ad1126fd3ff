// The window's printouts on a real CUPS server, as a user with a printer gets them: the table and
// the pay slip arrive as jobs with their title, orientation and pages; a printer that goes while
// the program runs leaves the next printout to a PDF file, and the one after asks CUPS again.
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "calc/window/fenster_starten.h"
#include "platform/fenster/qt_drucker.h"
#include "tests/calc/window/fenster_test.h"
#include "tests/platform/cups_server.h"

namespace salrix::test {
namespace {

using testhilfe::PdfSeiten;
using testhilfe::TCupsServer;

class CupsDruck : public TFensterTest {
 protected:
  void SetUp() override {
    TFensterTest::SetUp();
    if (!cups_.Fehlt().empty()) GTEST_SKIP() << cups_.Fehlt();
    // Before the first question to CUPS in this process, which keeps the server it found; the
    // user's own lpoptions and printer variables must not choose another printer.
    ::setenv("CUPS_SERVER", cups_.Socket().c_str(), 1);
    ::setenv("HOME", ordner_.Pfad().c_str(), 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    plattform::DruckprogrammSetzen(kDruckprogramm);
  }

  TCupsServer cups_;
};

TEST_F(CupsDruck, TabelleUndAbrechnungAlsAuftraege) {
  cups_.DruckerAnlegen("Buero");
  TForm1& f = Starten("[Options]\r\nSeiten=2\r\n");
  const auto ablage = ordner_.Pfad() / "Dokumente";
  std::filesystem::create_directory(ablage);
  plattform::TQtDrucker qt({{}, ablage, true});
  plattform::TDrucker* vorher = plattform::DruckerSetzen(&qt);

  skript_.Text(QStringLiteral("4500"));
  f.BitBtn3->click();
  skript_.SchriftUebernehmen();
  f.SpeedButton7->click();
  f.Memo1DblClick(nullptr);
  f.SpeedButton5->click();
  EXPECT_TRUE(skript_.Meldungen().empty()) << skript_.Meldungen().front().text;
  EXPECT_TRUE(std::filesystem::is_empty(ablage)) << "no PDF file while there is a printer";

  auto auftraege = cups_.Auftraege();
  ASSERT_EQ(auftraege.size(), 2u);
  const struct {
    const char* ausrichtung;
    int seiten;
    bool quer;
  } erwartet[] = {{"landscape", 2, true}, {"portrait", 1, false}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "Tabelle" : "Abrechnung");
    auto& m = auftraege[i].Merkmale;
    EXPECT_EQ(m["job-name"], "SALARIX V. 1.04");
    EXPECT_EQ(m["orientation-requested"], erwartet[i].ausrichtung);
    EXPECT_TRUE(m["job-printer-uri"].ends_with("/printers/Buero")) << m["job-printer-uri"];
    const auto seiten = PdfSeiten(auftraege[i].Dokument);
    EXPECT_EQ(seiten.Seiten, erwartet[i].seiten) << "the table by its page limit";
    EXPECT_EQ(seiten.Quer, erwartet[i].quer);
  }

  // The printer goes while the program runs (and its jobs with it): the next printout becomes a
  // PDF file with its box.
  cups_.DruckerEntfernen("Buero");
  f.SpeedButton5->click();
  EXPECT_TRUE(cups_.Auftraege().empty());
  ASSERT_EQ(skript_.Meldungen().size(), 1u);
  EXPECT_EQ(skript_.Meldungen()[0].art, plattform::TMeldungsart::Information);
  EXPECT_NE(skript_.Meldungen()[0].text.find("Es ist kein Drucker eingerichtet."), std::string::npos)
      << skript_.Meldungen()[0].text;
  EXPECT_FALSE(qt.LetzteDatei().empty());
  EXPECT_TRUE(std::filesystem::exists(qt.LetzteDatei()));

  // A new default printer: the next printout asks CUPS again and goes there, all pages now.
  cups_.DruckerAnlegen("Neu");
  f.SpinEdit1->setValue(0);
  f.BitBtn3->click();
  skript_.Text(QStringLiteral("4500"));
  skript_.SchriftUebernehmen();
  f.SpeedButton7->click();
  plattform::DruckerSetzen(vorher);
  auftraege = cups_.Auftraege();
  ASSERT_EQ(auftraege.size(), 1u);
  EXPECT_TRUE(auftraege[0].Merkmale["job-printer-uri"].ends_with("/printers/Neu"));
  EXPECT_EQ(auftraege[0].Merkmale["orientation-requested"], "landscape");
  EXPECT_EQ(PdfSeiten(auftraege[0].Dokument).Seiten, 5) << "a page limit of 0: every page";
  EXPECT_EQ(skript_.Meldungen().size(), 1u);
}

}  // namespace
}  // namespace salrix::test
