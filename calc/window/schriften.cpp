#include "calc/window/schriften.h"

namespace salrix {

QFont Formularschrift() { return QFont(QStringLiteral("MS Sans Serif"), 8); }

QFont Betragsschrift(const QFont& formular) {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSizeF(formular.pointSizeF() + 1.0);
  return f;
}

QFont Tabellenschrift() {
  QFont f(QStringLiteral("Courier New"), 8);
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  return f;
}

}  // namespace salrix
