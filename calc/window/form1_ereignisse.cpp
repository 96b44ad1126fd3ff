// The main window's events: which handler each control fires, the tax class check, the care
// rate rule, the year spin, the tooltip switch, centring, F1 help and the menu.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "calc/engine/zahlen.h"
#include "calc/window/about_box.h"
#include "calc/window/form1.h"
#include "platform/fenster/anwendung.h"
#include "platform/fenster/dialoge.h"
#include "platform/fenster/hilfe.h"
#include "platform/fenster/hinweise.h"
#include "platform/fenster/spin_button.h"
#include "platform/fenster/text.h"

namespace salrix {

using plattform::Behandelt;

void TForm1::EreignisseVerbinden() {
  // Edits fire on every real change of their text, from the user or from code.
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) {
    connect(e, &QLineEdit::textChanged, this, Behandelt([this, e] { BitBtn1Click(e); }));
  }
  connect(Edit1, &QLineEdit::textChanged, this, Behandelt([this] { Edit1Change(Edit1); }));
  connect(Edit9, &QLineEdit::textChanged, this, Behandelt([this] { ComboBox1Change(Edit9); }));
  // The month box fires only on the user's choice, never when code sets the month.
  connect(ComboBox1, &QComboBox::activated, this, Behandelt([this] { ComboBox1Change(ComboBox1); }));
  // Check boxes fire on every change of state, also from code.
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox6}) {
    connect(c, &QCheckBox::toggled, this, Behandelt([this, c] { BitBtn1Click(c); }));
  }
  connect(CheckBox5, &QCheckBox::toggled, this, Behandelt([this] { CheckBox5Click(CheckBox5); }));
  connect(SpinButton1, &plattform::TSpinButton::DownClick, this,
          Behandelt([this] { SpinButton1DownClick(SpinButton1); }));
  connect(SpinButton1, &plattform::TSpinButton::UpClick, this, Behandelt([this] { SpinButton1UpClick(SpinButton1); }));
  connect(BitBtn3, &QPushButton::clicked, this, Behandelt([this] { BitBtn3Click(BitBtn3); }));
  connect(SpeedButton6, &QToolButton::clicked, this, Behandelt([this] { BitBtn3Click(SpeedButton6); }));
  connect(SpeedButton3, &QToolButton::clicked, this, Behandelt([this] { SpeedButton3Click(SpeedButton3); }));
  connect(SpeedButton1, &QToolButton::clicked, this, Behandelt([this] { SpeedButton1Click(SpeedButton1); }));
  connect(SpeedButton7, &QToolButton::clicked, this, Behandelt([this] { SpeedButton7Click(SpeedButton7); }));
  connect(SpeedButton8, &QToolButton::clicked, this, Behandelt([this] { SpeedButton8Click(SpeedButton8); }));
  connect(SpeedButton2, &QToolButton::clicked, this, Behandelt([this] { Memo1DblClick(SpeedButton2); }));
  connect(SpeedButton5, &QToolButton::clicked, this, Behandelt([this] { SpeedButton5Click(SpeedButton5); }));
  connect(BitBtnClose, &QPushButton::clicked, this, Behandelt([this] { BitBtnCloseClick(BitBtnClose); }));
  connect(About1, &QAction::triggered, this, Behandelt([this] { About1Click(About1); }));
  connect(Inhaltsverzeichnis1, &QAction::triggered, this,
          Behandelt([this] { Inhaltsverzeichnis1Click(Inhaltsverzeichnis1); }));
  // Key preview: the window sees every key before the focused control does.
  qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::MouseButtonDblClick && objekt == Memo1->viewport()) {
    Behandelt([this] { Memo1DblClick(Memo1); })();
    return true;
  }
  if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::KeyRelease) {
    return QMainWindow::eventFilter(objekt, ereignis);
  }
  const auto* k = static_cast<QKeyEvent*>(ereignis);
  auto* widget = qobject_cast<QWidget*>(objekt);
  // The about box belongs to the window too: F1 there shows the topic of its number.
  bool unseres = false;
  for (const QWidget* w = widget; w != nullptr && !unseres; w = w->parentWidget()) unseres = w == this;

  if (k->key() == Qt::Key_F1) {
    if (ereignis->type() == QEvent::KeyPress && unseres) {
      if (!k->isAutoRepeat()) {
        // The help shown now takes the focus, so the key comes up in the help window: what
        // counts is the control that had the focus as the key went down.
        QWidget* fenster = widget->window();
        f1Gedrueckt_ = fenster == this;
        f1Fokus_ = fenster->focusWidget();
        Behandelt([this, fenster] { HilfeZumFokus(fenster); })();
      }
      return true;
    }
    if (ereignis->type() == QEvent::KeyRelease && f1Gedrueckt_) {
      if (!k->isAutoRepeat()) {
        f1Gedrueckt_ = false;
        Behandelt([this] { FormKeyUp(Qt::Key_F1, f1Fokus_); })();
      }
      return true;
    }
  }
  if (!unseres) return QMainWindow::eventFilter(objekt, ereignis);
  if (k->key() == Qt::Key_F1) return true;
  if (widget->window() == this && ereignis->type() == QEvent::KeyPress && !k->text().isEmpty()) {
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox6}) {
      if (objekt == c) Behandelt([this, c] { CheckBox3KeyPress(c); })();
    }
  }
  return QMainWindow::eventFilter(objekt, ereignis);
}

void TForm1::showEvent(QShowEvent* ereignis) {
  QMainWindow::showEvent(ereignis);
  if (!formShowNachher_) ErstesZeigen();
}

void TForm1::Zeigen() {
  formShowNachher_ = true;
  show();
  formShowNachher_ = false;
  if (isVisible()) ErstesZeigen();
}

void TForm1::ErstesZeigen() {
  if (gezeigt_) return;
  gezeigt_ = true;
  Behandelt([this] { FormShow(); })();
}

void TForm1::closeEvent(QCloseEvent* ereignis) {
  // A failed write is shown, and the window still closes: the inputs are lost, but the user
  // has been told, and a window that cannot be closed would be worse.
  if (!geschlossen_) {
    geschlossen_ = true;
    Behandelt([this] { FormClose(); })();
  }
  // The program ends with its main window, and an open help window with it.
  plattform::Hilfe().Schliessen();
  ereignis->accept();
}

void TForm1::resizeEvent(QResizeEvent* ereignis) {
  QMainWindow::resizeEvent(ereignis);
  // The open table view keeps filling the window.
  if (!Panel5->isHidden()) TabellenansichtAnordnen();
  Behandelt([this] { FormResize(); })();
}

void TForm1::Edit1Change(QObject* Sender) {
  // The design compares the text with "0" and "7" as strings and asks for length 1: exactly the
  // digits 1 to 6. "01", "1 " and "" are invalid.
  const QString text = Edit1->text();
  if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('6')) {
    BitBtn1Click(Sender);
    Panel2->setVisible(true);
  } else {
    Panel2->setVisible(false);
    Edit1->setFocus();
  }
}

void TForm1::CheckBox3KeyPress(QObject* Sender) { BitBtn1Click(Sender); }

void TForm1::CheckBox5Click(QObject*) {
  const bool an = CheckBox5->isChecked();
  // Bit buttons, edits, check boxes, speed buttons, spin edits and spin buttons follow the
  // switch; labels and the month box keep their hints.
  for (QWidget* w : centralWidget()->findChildren<QWidget*>()) {
    if (!plattform::HatHinweis(w)) continue;
    const bool folgt = qobject_cast<QPushButton*>(w) != nullptr || qobject_cast<QLineEdit*>(w) != nullptr ||
                       qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QToolButton*>(w) != nullptr ||
                       qobject_cast<QSpinBox*>(w) != nullptr || qobject_cast<plattform::TSpinButton*>(w) != nullptr;
    if (folgt) plattform::HinweisZeigen(w, an);
  }
  plattform::HinweisZeigen(CheckBox5, true);
}

void TForm1::ComboBox1Change(QObject* Sender) {
  if (CheckBox2->isChecked()) {
    const std::int32_t jahr = GanzzahlLesen(plattform::NachCp1252(Edit9->text())).value_or(1996);
    // Care insurance was 1 % until June 1996 and 1.7 % from July 1996 on.
    const bool ersteHaelfte1996 = ComboBox1->currentIndex() <= 5 && jahr <= 1996;
    Edit7->setText(ersteHaelfte1996 ? QStringLiteral("1") : QStringLiteral("1.7"));
    if (Sender == ComboBox1) Edit7->setFocus();
  }
  BitBtn1Click(Sender);
}

void TForm1::JahrSchritt(QObject* Sender, int schritt, const char* ohneZahl) {
  zustand_.Bereit = false;
  const auto jahr = GanzzahlLesen(plattform::NachCp1252(Edit9->text()));
  if (jahr) {
    // In 64 bits, so that the step cannot overflow at the ends of the 32-bit range.
    const std::int64_t neu = std::clamp<std::int64_t>(std::int64_t{*jahr} + schritt, 1996, 1997);
    Edit9->setText(QString::number(neu));
  } else {
    Edit9->setText(QString::fromLatin1(ohneZahl));
  }
  zustand_.Bereit = true;
  ComboBox1Change(Sender);
}

void TForm1::SpinButton1DownClick(QObject* Sender) { JahrSchritt(Sender, -1, "1996"); }

void TForm1::SpinButton1UpClick(QObject* Sender) { JahrSchritt(Sender, +1, "1997"); }

void TForm1::FormResize() {
  if (!zustand_.Bereit) return;
  const int neuLinks = static_cast<int>(std::nearbyint((centralWidget()->width() - Panel1->width()) / 2.0));
  const int d = neuLinks - Panel1->x();
  Panel1->move(neuLinks, Panel1->y());
  for (QWidget* w : {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(BitBtn3),
                     static_cast<QWidget*>(BitBtnClose), static_cast<QWidget*>(Label2)}) {
    w->move(w->x() + d, w->y());
  }
}

void TForm1::HilfeZumFokus(QWidget* fenster) {
  const int nummer = plattform::Hilfekontext(fenster->focusWidget());
  if (nummer != 0) plattform::Hilfe().Kontext(nummer);
}

void TForm1::FormKeyUp(int taste, const QWidget* fokus) {
  if (taste != Qt::Key_F1) return;
  struct TStichwort {
    QWidget* steuerelement;
    QWidget* oder;
    const char* kontext;
  };
  const TStichwort stichworte[] = {
      {Edit3, nullptr, "MName"},
      {ComboBox1, nullptr, "MMonat"},
      {Edit1, nullptr, "MSteuerklasse"},
      {Edit2, nullptr, "MKinder"},
      {Edit4, nullptr, "MMonatsfreibetrag"},
      {Edit5, nullptr, "MBruttolohn"},
      {Edit6, nullptr, "MKrankenkassenbeitrag"},
      {Edit7, nullptr, "MPflegeversicherungsbeitrag"},
      {Edit8, nullptr, "MKiSt"},
      {Edit9, nullptr, "MJahr"},
      {CheckBox6, nullptr, "MKindergeld"},
      {CheckBox3, nullptr, "MBeamter"},
      {CheckBox4, nullptr, "MNeueBuL"},
      {CheckBox1, CheckBox2, "MProzent"},
      {Memo1, SpinEdit1, "MLohnsteuertab"},
      {BitBtn3, nullptr, "MLohnsteuertabelle"},
      {BitBtnClose, nullptr, "MAbbruch"},
  };
  const auto hatFokus = [fokus](const QWidget* s) {
    return fokus != nullptr && s != nullptr && (fokus == s || s->isAncestorOf(fokus));
  };
  for (const TStichwort& s : stichworte) {
    if (hatFokus(s.steuerelement) || hatFokus(s.oder)) {
      // The jump goes to an open help file only.
      if (plattform::Hilfe().Inhalt()) plattform::Hilfe().JumpID(QString(), QString::fromLatin1(s.kontext));
    }
  }
}

void TForm1::BitBtnCloseClick(QObject*) { close(); }

void TForm1::About1Click(QObject*) { plattform::ModalZeigen(*aboutBox_); }

void TForm1::Inhaltsverzeichnis1Click(QObject*) { plattform::Hilfe().Inhalt(); }

}  // namespace salrix
