/*
 * Checks what becomes of an exception that leaves a handler wrapped by Behandelt or an event
 * delivered through Qt: a box reports it and execution goes on. A TDialogSkript answers the boxes
 * and keeps them for the checks.
 */
#include "platform/fenster/anwendung.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

#include "platform/fenster/dialoge.h"
#include "tests/platform/attrappen/dialog_skript.h"
#include "tests/platform/qt_druck.h"

namespace {

using testhilfe::TDialogSkript;

class TWerfer : public QObject {
 public:
  bool event(QEvent* e) override {
    // The message carries ü as the single byte FC; the box below must show it as a proper ü.
    if (e->type() == QEvent::User) throw std::runtime_error("Kann nicht nach C:\\M\xFCll schreiben");
    return QObject::event(e);
  }
};

TEST(Ausnahmebox, HandlerEndetUndDasProgrammLaeuftWeiter) {
  TDialogSkript skript;
  plattform::AnwendungstitelSetzen("SALARIX 4 WINDOWS");
  int danach = 0;
  auto handler = plattform::Behandelt([&] {
    throw std::runtime_error("Steuerklasse");
    ++danach;
  });
  handler();
  // The second call shows that the wrapper still works after a throw, hence two boxes.
  handler();
  EXPECT_EQ(danach, 0);
  ASSERT_EQ(skript.Meldungen().size(), 2u);
  const auto& m = skript.Meldungen()[0];
  EXPECT_EQ(m.art, plattform::TMeldungsart::Fehler);
  EXPECT_EQ(m.titel, "SALARIX 4 WINDOWS");
  EXPECT_EQ(m.text, "Steuerklasse");
  EXPECT_EQ(m.knoepfe, std::vector<plattform::TKnopf>{plattform::TKnopf::OK});
  // The title outlives this test, and the next one expects none.
  plattform::AnwendungstitelSetzen("");
}

TEST(Ausnahmebox, AusnahmenDurchQtsEreignisseFaengtDieAnwendung) {
  TDialogSkript skript;
  TWerfer werfer;
  QEvent ereignis(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&werfer, &ereignis));
  ASSERT_EQ(skript.Meldungen().size(), 1u);
  EXPECT_EQ(skript.Meldungen()[0].text, "Kann nicht nach C:\\Müll schreiben");
  EXPECT_EQ(skript.Meldungen()[0].titel, "plattform_fenster_tests") << "without a title the program's file name";
}

}  // namespace
