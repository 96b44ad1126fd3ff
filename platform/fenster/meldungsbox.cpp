/*
 * Builds a Qt message box from a TMeldung and maps the clicked Qt button back to its TKnopf
 * through the pairs in knoepfe_, which the constructor fills in the caller's order.
 */
#include "platform/fenster/meldungsbox.h"

#include <QPushButton>

#include "platform/fenster/text.h"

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

}  // namespace

TMeldungsbox::TMeldungsbox(const TMeldung& meldung, QWidget* eltern)
    : QMessageBox(Symbol(meldung.art), AusCp1252(meldung.titel), AusCp1252(meldung.text), QMessageBox::NoButton,
                  eltern) {
  std::vector<TKnopf> knoepfe = meldung.knoepfe;
  // Keeps knoepfe_ from being empty, which front() needs here and in Antwort.
  if (knoepfe.empty()) knoepfe.push_back(TKnopf::OK);
  for (TKnopf k : knoepfe) knoepfe_.emplace_back(addButton(AusCp1252(Knopftext(k)), QMessageBox::ActionRole), k);
  setDefaultButton(static_cast<QPushButton*>(knoepfe_.front().first));
  // With several buttons of one role Qt cannot tell which of them Escape means, so it is named
  // explicitly. If the wanted button is not in the box, none is set.
  const TKnopf escape = Escapeknopf(knoepfe);
  for (const auto& [knopf, k] : knoepfe_) {
    if (k == escape) {
      setEscapeButton(knopf);
      break;
    }
  }
}

TKnopf TMeldungsbox::Antwort() const {
  for (const auto& [knopf, k] : knoepfe_) {
    if (clickedButton() == knopf) return k;
  }
  return knoepfe_.front().second;
}

}  // namespace plattform
