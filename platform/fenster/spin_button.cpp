/*
 * Stacks two arrow buttons in a column and forwards their clicks as the widget's own signals,
 * keeping no value itself.
 */
#include "platform/fenster/spin_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace plattform {
namespace {

QToolButton* Pfeil(Qt::ArrowType richtung, QWidget* eltern) {
  auto* knopf = new QToolButton(eltern);
  knopf->setArrowType(richtung);
  // A held button emits clicked again and again, so one long press gives many UpClick or DownClick
  // signals.
  knopf->setAutoRepeat(true);
  // A press leaves the keyboard focus where it was.
  knopf->setFocusPolicy(Qt::NoFocus);
  knopf->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  return knopf;
}

}  // namespace

TSpinButton::TSpinButton(QWidget* eltern)
    : QWidget(eltern), hoch_(Pfeil(Qt::UpArrow, this)), runter_(Pfeil(Qt::DownArrow, this)) {
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->setSpacing(0);
  spalte->addWidget(hoch_);
  spalte->addWidget(runter_);
  connect(hoch_, &QToolButton::clicked, this, &TSpinButton::UpClick);
  connect(runter_, &QToolButton::clicked, this, &TSpinButton::DownClick);
}

}  // namespace plattform
