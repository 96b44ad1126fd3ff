/*
 * Tests hints that can be switched off without losing their text, and a spin button that reports
 * its two arrows through separate signals.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/fenster/hinweise.h"
#include "platform/fenster/spin_button.h"
#include "tests/platform/qt_druck.h"

namespace {

TEST(Hinweise, TextBleibtWaehrendErAusgeschaltetIst) {
  QLineEdit feld;
  plattform::HinweisSetzen(&feld, QStringLiteral("Steuerklasse 1 bis 6"));
  EXPECT_TRUE(plattform::ZeigtHinweis(&feld));
  EXPECT_EQ(feld.toolTip(), QStringLiteral("Steuerklasse 1 bis 6"));
  plattform::HinweisZeigen(&feld, false);
  EXPECT_TRUE(feld.toolTip().isEmpty());
  // While the hint is off the widget's tooltip is empty, yet Hinweis still returns the text, so
  // code that needs the text must not read toolTip.
  EXPECT_EQ(plattform::Hinweis(&feld), QStringLiteral("Steuerklasse 1 bis 6"));
  plattform::HinweisSetzen(&feld, QStringLiteral("neu"));
  EXPECT_TRUE(feld.toolTip().isEmpty()) << "a new text does not switch the hint on";
  plattform::HinweisZeigen(&feld, true);
  EXPECT_EQ(feld.toolTip(), QStringLiteral("neu"));

  QLabel ohne;
  EXPECT_FALSE(plattform::HatHinweis(&ohne));
  EXPECT_TRUE(plattform::HatHinweis(&feld));
}

TEST(SpinButton, MeldetWelcherPfeilGedruecktWurde) {
  plattform::TSpinButton spin;
  int hoch = 0;
  int runter = 0;
  QObject::connect(&spin, &plattform::TSpinButton::UpClick, [&] { ++hoch; });
  QObject::connect(&spin, &plattform::TSpinButton::DownClick, [&] { ++runter; });
  // One click up and two down: the unequal counts would reveal swapped signals.
  spin.Hoch()->click();
  spin.Runter()->click();
  spin.Runter()->click();
  EXPECT_EQ(hoch, 1);
  EXPECT_EQ(runter, 2);
}

}  // namespace
