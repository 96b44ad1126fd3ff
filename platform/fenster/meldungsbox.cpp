#include "platform/fenster/meldungsbox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace plattform {
namespace {

QMessageBox::Icon Symbol(TMeldungsart art) {
  switch (art) {
    case TMeldungsart::Warnung: return QMessageBox::Warning;
    case TMeldungsart::Fehler: return QMessageBox::Critical;
    case TMeldungsart::Information: return QMessageBox::Information;
    case TMeldungsart::Bestaetigung: return QMessageBox::Question;
    case TMeldungsart::Ohne: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

int Schirmbreite(const QWidget& fenster) {
  const QScreen* schirm = fenster.screen();
  return schirm != nullptr ? schirm->availableGeometry().width() : 1024;
}

}  // namespace

int Titelbreite(const QWidget& fenster, const QString& titel) {
  QFont fett = fenster.font();
  fett.setBold(true);
  const QFontMetrics masse(fett);
  // The symbol and three buttons of a title bar, each about a line and a half square, and the margins.
  return std::min(masse.horizontalAdvance(titel) + 8 * masse.height(), Schirmbreite(fenster));
}

TMeldungsbox::TMeldungsbox(const TMeldung& meldung, QWidget* eltern)
    : QMessageBox(Symbol(meldung.art), Text(meldung.titel), Text(meldung.text), QMessageBox::NoButton, eltern) {
  // A path or a system's text is shown as it is, never read as markup, and can be copied.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  std::vector<TKnopf> knoepfe = meldung.knoepfe;
  if (knoepfe.empty()) knoepfe.push_back(TKnopf::OK);
  for (TKnopf k : knoepfe) knoepfe_.emplace_back(addButton(Text(Knopftext(k)), QMessageBox::ActionRole), k);
  setDefaultButton(static_cast<QPushButton*>(knoepfe_.front().first));
  const TKnopf escape = Escapeknopf(knoepfe);
  for (const auto& [knopf, k] : knoepfe_) {
    if (k == escape) {
      setEscapeButton(knopf);
      break;
    }
  }
}

void TMeldungsbox::showEvent(QShowEvent* ereignis) {
  QMessageBox::showEvent(ereignis);
  auto* feld = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (feld == nullptr) return;
  const int rand = width() - feld->width();
  int zeilen = 0;
  for (const QString& zeile : text().split(QLatin1Char('\n'))) {
    zeilen = std::max(zeilen, feld->fontMetrics().horizontalAdvance(zeile));
  }
  // QLabel's margin and a few pixels of rounding, so that the longest line is not wrapped.
  zeilen += 2 * feld->margin() + 4;
  const int noetig = std::min(std::max(zeilen, Titelbreite(*this, windowTitle()) - rand), Schirmbreite(*this) - rand);
  if (noetig <= feld->width()) return;
  // Qt's own sizing, run again by setText, takes the label's minimum as the text's width: the box
  // gets its height for that width.
  feld->setMinimumWidth(noetig);
  setText(text());
  // Centred again over the window it belongs to, and inside the screen.
  const QWidget* ueber = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QRect flaeche = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, width(), height());
  QRect lage(QPoint(0, 0), size());
  lage.moveCenter(ueber != nullptr ? ueber->geometry().center() : flaeche.center());
  lage.moveLeft(std::clamp(lage.left(), flaeche.left(), std::max(flaeche.left(), flaeche.right() + 1 - lage.width())));
  lage.moveTop(std::clamp(lage.top(), flaeche.top(), std::max(flaeche.top(), flaeche.bottom() + 1 - lage.height())));
  move(lage.topLeft());
}

TKnopf TMeldungsbox::Antwort() const {
  for (const auto& [knopf, k] : knoepfe_) {
    if (clickedButton() == knopf) return k;
  }
  return knoepfe_.front().second;
}

}  // namespace plattform
