#include "platform/fenster/meldungsbox.h"

#include <QPushButton>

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

bool SchliesstMitEscape(TKnopf k) {
  return k == TKnopf::Abbrechen || k == TKnopf::Abbruch || k == TKnopf::Nein;
}

}  // namespace

TMeldungsbox::TMeldungsbox(const TMeldung& meldung, QWidget* eltern)
    : QMessageBox(Symbol(meldung.art), meldung.titel, meldung.text, QMessageBox::NoButton, eltern) {
  std::vector<TKnopf> knoepfe = meldung.knoepfe;
  if (knoepfe.empty()) knoepfe.push_back(TKnopf::OK);
  for (TKnopf k : knoepfe) knoepfe_.emplace_back(addButton(Knopftext(k), QMessageBox::ActionRole), k);
  setDefaultButton(static_cast<QPushButton*>(knoepfe_.front().first));
  // Escape presses the first cancel, abort or no button, or the only one there is.
  for (const auto& [knopf, k] : knoepfe_) {
    if (SchliesstMitEscape(k) || knoepfe_.size() == 1) {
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
