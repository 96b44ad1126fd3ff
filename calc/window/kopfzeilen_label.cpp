/*
 * Draws a caption of three parts and shortens the middle one when the width runs out. TeileSetzen
 * stores the parts and their sum; painting and the tooltip both take the fitted text from Anzeige.
 * A new caption or size renews the tooltip.
 */
#include "calc/window/kopfzeilen_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace salrix {

TKopfzeilenLabel::TKopfzeilenLabel(QWidget* eltern) : QLabel(eltern) {
  setTextFormat(Qt::PlainText);
  // The label takes the width the panel gives it; a long name never widens the columns.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TKopfzeilenLabel::TeileSetzen(const QString& vorn, const QString& name, const QString& hinten) {
  vorn_ = vorn;
  name_ = name;
  hinten_ = hinten;
  setText(vorn + name + hinten);
  HinweisAbgleichen();
}

QString TKopfzeilenLabel::Anzeige() const {
  const QFontMetrics massstab(font());
  QString ganz = text();  // not const: it may be returned, and moved
  const int breite = contentsRect().width();
  if (massstab.horizontalAdvance(ganz) <= breite) return ganz;
  // Text set by plain setText no longer matches the parts, so it is shortened at its end.
  if (vorn_ + name_ + hinten_ != ganz) return massstab.elidedText(ganz, Qt::ElideRight, breite);
  // With 200 pixels, of which the outer parts need 150, the name gets 50; never less than 0.
  const int rest = std::max(0, breite - massstab.horizontalAdvance(vorn_ + hinten_));
  QString name = massstab.elidedText(name_, Qt::ElideRight, rest);
  // Without room even for the ellipsis, elidedText returns nothing; the mark still shows that a
  // name is missing.
  if (name.isEmpty()) name = QChar(0x2026);
  return vorn_ + name + hinten_;
}

QSize TKopfzeilenLabel::minimumSizeHint() const {
  const QFontMetrics massstab(font());
  const QMargins rand = contentsMargins();
  const int breite = massstab.horizontalAdvance(vorn_ + QChar(0x2026) + hinten_) + rand.left() + rand.right();
  return {breite, QLabel::minimumSizeHint().height()};
}

// QLabel's own painting would draw the whole text().
void TKopfzeilenLabel::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  const auto ausrichtung = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt());
  style()->drawItemText(&maler, contentsRect(), ausrichtung, palette(), isEnabled(), Anzeige(), foregroundRole());
}

void TKopfzeilenLabel::resizeEvent(QResizeEvent* ereignis) {
  QLabel::resizeEvent(ereignis);
  HinweisAbgleichen();
}

void TKopfzeilenLabel::HinweisAbgleichen() { setToolTip(Anzeige() == text() ? QString() : text()); }

}  // namespace salrix
