/*
 * Answers the dialogs from one queue per kind, first prepared first used, and notes each request
 * before looking for an answer, so unanswered ones are recorded too. It takes the place of the
 * current dialogs while it lives and puts them back afterwards, so nested scripts must end in
 * reverse order.
 */
#include "tests/platform/attrappen/dialog_skript.h"

namespace testhilfe {

TDialogSkript::TDialogSkript() : vorher_(plattform::DialogeSetzen(this)) {}

TDialogSkript::~TDialogSkript() { plattform::DialogeSetzen(vorher_); }

bool TDialogSkript::Eingabe(const QString& titel, const QString& aufforderung, QString& wert) {
  eingaben_.push_back({titel, aufforderung, wert});
  if (texte_.empty()) {
    Unbeantwortet(1);
    return false;
  }
  const auto antwort = texte_.front();
  texte_.pop_front();
  // A prepared nullopt is Cancel: wert keeps its default and nothing counts as unanswered.
  if (!antwort) return false;
  wert = *antwort;
  return true;
}

int TDialogSkript::Modal(QDialog& dialog) {
  modale_.push_back(dialog.objectName());
  if (fenster_.empty()) {
    Unbeantwortet(1);
    return QDialog::Rejected;
  }
  // The action leaves the queue before it runs, so a form it opens in turn gets the next one.
  const auto handeln = std::move(fenster_.front());
  fenster_.pop_front();
  return handeln(dialog);
}

std::optional<QString> TDialogSkript::Ordnerwahl(const QString& titel, const QString& start) {
  ordnerfragen_.emplace_back(titel, start);
  if (ordner_.empty()) {
    Unbeantwortet(1);
    return std::nullopt;
  }
  const auto antwort = ordner_.front();
  ordner_.pop_front();
  if (!antwort) return std::nullopt;
  return *antwort;
}

std::optional<QFont> TDialogSkript::Schriftwahl(const QFont& aktuell) {
  schriftangebote_.push_back(aktuell);
  if (schriften_.empty()) {
    Unbeantwortet(1);
    return std::nullopt;
  }
  const TSchriftantwort antwort = schriften_.front();
  schriften_.pop_front();
  if (antwort.uebernehmen) return aktuell;
  return antwort.schrift;
}

}  // namespace testhilfe
