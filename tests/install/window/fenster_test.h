#pragma once
// The installer's real window, offscreen, on a temporary drive map (A: the first disk, C: the
// hard disk) and a desktop menu of the test's own. Boxes and modal forms are answered by the
// script, the clock is the test's, the Windows calls are recorded.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "install/programmgruppe.h"
#include "install/window/form1.h"
#include "platform/fenster/dialoge.h"
#include "platform/progman/progman.h"
#include "platform/windows/nachrichten.h"
#include "tests/install/installer_testhilfe.h"
#include "tests/platform/attrappen/dialog_skript.h"
#include "tests/platform/attrappen/uhr_attrappe.h"
#include "tests/platform/attrappen/windows_aufzeichnung.h"
#include "tests/platform/dde_testserver.h"

namespace deplox::test {

// The scripted responder with a look at every box before it is answered (to put in a disk).
class TFensterSkript : public testhilfe::TDialogSkript {
 public:
  std::function<void(const plattform::TMeldung&)> Beim;
  plattform::TKnopf Frage(const plattform::TMeldung& m) override {
    if (Beim) Beim(m);
    return TDialogSkript::Frage(m);
  }
};

class TFensterTest : public TInstallerTest {
 protected:
  explicit TFensterTest(std::uint32_t version = plattform::kStandardversion) : windows_(version) {}

  void SetUp() override {
    testhilfe::NachrichtenLeeren();
    desktop_.emplace(menue_, kDeploxMenuenamen);
    progman_.emplace(*desktop_, Dos());
  }
  void TearDown() override {
    if (form_) form_->close();
    form_.reset();
  }

  // Creates the window (FormCreate reads the script) and shows it.
  TForm1& Oeffnen(std::vector<std::string> parameter = {}, const std::string& systemIni = kSystemIni) {
    zustand_.WindowsVersion = WindowsVersionNehmen();
    parameter_ = std::move(parameter);
    systemIni_.emplace(plattform::TIniDatei::AusText("SYSTEM.INI", systemIni));
    form_ = std::make_unique<TForm1>(zustand_, Dos(), parameter_, *systemIni_, uhr_);
    form_->show();
    return *form_;
  }

  std::vector<std::string> Texte() const {
    std::vector<std::string> texte;
    for (const auto& m : skript_.Meldungen()) texte.push_back(m.text);
    return texte;
  }

  TFensterSkript skript_;
  testhilfe::TUhrAttrappe uhr_;
  testhilfe::TWindowsAufzeichnung windows_;
  std::optional<plattform::TDesktopMenue> desktop_;
  std::optional<plattform::TProgman> progman_;
  std::vector<std::string> parameter_;
  std::optional<plattform::TIniDatei> systemIni_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace deplox::test
