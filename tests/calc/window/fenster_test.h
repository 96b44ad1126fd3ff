#pragma once
// The real main window, offscreen, on a settings file in a fresh folder. Modal boxes are answered
// by the script, printouts recorded; the window is closed (and its settings written) at the end
// of each test.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>

#include "calc/window/form1.h"
#include "calc/window/hilfe_themen.h"
#include "calc/window/kopfzeilen_label.h"
#include "platform/fenster/dialoge.h"
#include "tests/platform/attrappen/dialog_skript.h"
#include "tests/platform/attrappen/druckaufzeichnung.h"
#include "tests/platform/qt_druck.h"
#include "tests/platform/temp_ordner.h"

namespace salrix::test {

class TFensterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HilfeEinrichten();
    zustand_.Einstellungsdatei = ordner_.Pfad() / "SALRIX.INI";
  }

  void TearDown() override {
    if (form_) form_->close();
    form_.reset();
  }

  // Writes the settings file first when a content is given, then shows the window.
  TForm1& Starten(const std::string& ini = {}) {
    if (!ini.empty()) {
      std::ofstream aus(zustand_.Einstellungsdatei, std::ios::binary);
      aus << ini;
    }
    form_ = std::make_unique<TForm1>(zustand_);
    form_->show();
    return *form_;
  }

  std::string Datei() const {
    std::ifstream ein(zustand_.Einstellungsdatei, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
  }

  // As the user types: the old text selected, then the new one key by key. QTest has keys for
  // ASCII only; other characters are inserted as the input method would.
  static void Tippen(QLineEdit* feld, const QString& text) {
    feld->selectAll();
    if (text.isEmpty()) QTest::keyClick(feld, Qt::Key_Delete);
    for (const QChar zeichen : text) {
      if (zeichen.unicode() < 0x80) {
        QTest::keyClick(feld, zeichen.toLatin1());
      } else {
        feld->insert(QString(zeichen));
      }
    }
    ASSERT_EQ(feld->text(), text);
  }

  testhilfe::TTempOrdner ordner_;
  testhilfe::TDialogSkript skript_;
  // Every printout of the window goes here, never to a printer or a file.
  testhilfe::TDruckaufzeichnung drucker_;
  TProgrammzustand zustand_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace salrix::test
