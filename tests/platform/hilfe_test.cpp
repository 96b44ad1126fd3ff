/*
 * Exercises the help window against three small HTML pages written to a temporary folder. The
 * fixture maps two context numbers to pages and names the contents page; the tests then open help
 * by contents, number or topic and read the result back from the topic name, the window title and
 * the browser text. A separate test looks up the help number of nested widgets.
 */
#include "platform/fenster/hilfe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include "tests/platform/qt_druck.h"
#include "tests/platform/temp_ordner.h"

namespace {

using plattform::THilfe;

class Hilfe : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* thema : {"Inhalt", "MJahr", "Eingaben"}) {
      QFile datei(ordner_ + "/" + thema + ".html");
      ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
      // Title and heading both carry the topic name, so a test can tell the shown page from the
      // start of the plain text.
      datei.write(QByteArray("<html><head><title>") + thema + "</title></head><body><h1>" + thema +
                  "</h1><a href=\"MJahr.html\">Jahr</a></body></html>");
    }
    hilfe_.Einrichten(QStringLiteral("SALRIX.HLP"), ordner_, QStringLiteral("Inhalt"),
                      {{100, QStringLiteral("Eingaben")}, {1170, QStringLiteral("MJahr")}});
  }

  // ordner_ is initialised from temp_, so temp_ has to be declared first.
  testhilfe::TTempOrdner temp_;
  QString ordner_ = QString::fromStdString(temp_.Pfad().string());
  THilfe hilfe_;
};

TEST_F(Hilfe, DieDreiAufrufe) {
  EXPECT_EQ(hilfe_.Fenster(), nullptr) << "no window before the first call";
  EXPECT_TRUE(hilfe_.Inhalt());
  EXPECT_EQ(hilfe_.Thema(), QStringLiteral("Inhalt"));
  ASSERT_NE(hilfe_.Fenster(), nullptr);
  EXPECT_TRUE(hilfe_.Fenster()->isVisible());
  // The same browser pointer is read again after later jumps, so the window must reuse its browser
  // instead of building a new one.
  auto* browser = hilfe_.Fenster()->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("Inhalt")));

  EXPECT_TRUE(hilfe_.Kontext(100));
  EXPECT_EQ(hilfe_.Thema(), QStringLiteral("Eingaben"));
  EXPECT_TRUE(hilfe_.Fenster()->windowTitle().endsWith(QStringLiteral(" – Hilfe – Eingaben")))
      << hilfe_.Fenster()->windowTitle().toStdString();
  EXPECT_TRUE(hilfe_.Kontext(4711)) << "an unknown number shows the contents";
  EXPECT_EQ(hilfe_.Thema(), QStringLiteral("Inhalt"));
  EXPECT_TRUE(hilfe_.JumpID(QString(), QStringLiteral("MJahr")));
  EXPECT_EQ(hilfe_.Thema(), QStringLiteral("MJahr"));
  EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("MJahr")));
}

TEST_F(Hilfe, EscapeSchliesstDasFenster) {
  ASSERT_TRUE(hilfe_.Inhalt());
  auto* browser = hilfe_.Fenster()->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  browser->setFocus();
  QTest::keyClick(browser, Qt::Key_A);
  EXPECT_TRUE(hilfe_.Fenster()->isVisible()) << "other keys stay the browser's";
  QTest::keyClick(browser, Qt::Key_Escape);
  EXPECT_FALSE(hilfe_.Fenster()->isVisible());
  EXPECT_TRUE(hilfe_.Kontext(1170)) << "and opens again";
  EXPECT_TRUE(hilfe_.Fenster()->isVisible());
}

TEST_F(Hilfe, UnbekanntesThemaUndFremdeDateiZeigenNichts) {
  EXPECT_FALSE(hilfe_.JumpID(QString(), QStringLiteral("MGibtEsNicht")));
  // The topic exists, yet a different help file name is refused; the next call differs from the
  // configured name in case alone and is accepted.
  EXPECT_FALSE(hilfe_.JumpID(QStringLiteral("ANDERE.HLP"), QStringLiteral("MJahr")));
  EXPECT_TRUE(hilfe_.JumpID(QStringLiteral("salrix.hlp"), QStringLiteral("MJahr")));
  THilfe ohneDatei;
  EXPECT_FALSE(ohneDatei.Inhalt());
  EXPECT_EQ(ohneDatei.Fenster(), nullptr);
}

// The lookup climbs from a widget to its parents and takes the first number set: feld has none and
// gets 100 from tafel, jahr keeps its own 1170. 0 means nothing was found.
TEST(Hilfekontext, VomSteuerelementNachAussen) {
  QWidget fenster;
  auto* tafel = new QWidget(&fenster);
  auto* feld = new QLineEdit(tafel);
  auto* jahr = new QLineEdit(tafel);
  EXPECT_EQ(plattform::Hilfekontext(feld), 0);
  plattform::HilfekontextSetzen(tafel, 100);
  plattform::HilfekontextSetzen(jahr, 1170);
  EXPECT_EQ(plattform::Hilfekontext(feld), 100);
  EXPECT_EQ(plattform::Hilfekontext(jahr), 1170);
  EXPECT_EQ(plattform::Hilfekontext(&fenster), 0);
}

}  // namespace
