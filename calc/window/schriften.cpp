#include "calc/window/schriften.h"

#include <QStringList>

#include "platform/fenster/schriften.h"

namespace salrix {

QFont Formularschrift() {
  // By the stand-in's name, then the old name's stand-ins as Qt would try them: the same font
  // and the same fonts for missing characters, in the same order, without fontconfig sorting
  // all fonts for a name that no font has.
  const QString name = QStringLiteral("MS Sans Serif");
  QFont f(plattform::Ersatzschrift(name), 8);
  f.setFamilies(QStringList{f.family()} + QFont::substitutes(name));
  return f;
}

QFont Betragsschrift(const QFont& formular) {
  // Amounts are digits, points, minus signs and blanks, which every stand-in has: the font is
  // asked for by the stand-in's name and without other fonts for missing characters, so that
  // fontconfig sorts no lists of fonts for it while the window is built.
  QFont f(plattform::Ersatzschrift(QStringLiteral("Courier New")));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setStyleStrategy(QFont::NoFontMerging);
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
