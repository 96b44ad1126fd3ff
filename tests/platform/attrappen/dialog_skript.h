#pragma once
// The scripted responder for tests: the message boxes as TMeldungsSkript answers them, and
// besides them the input, font and folder dialogs and the modal forms. Without a prepared answer
// an input, font or folder dialog gets Cancel, a modal form "rejected"; Unbeantwortet() counts
// those too. A modal form is never run modally: the prepared action gets it and gives the result.
#include <QDialog>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fenster/dialoge.h"
#include "tests/platform/attrappen/meldungs_skript.h"

namespace testhilfe {

class TDialogSkript : public TMeldungsSkript, public plattform::TDialoge {
 public:
  struct TEingabe {
    QString titel;
    QString aufforderung;
    QString vorgabe;
  };

  TDialogSkript();
  ~TDialogSkript() override;
  TDialogSkript(const TDialogSkript&) = delete;
  TDialogSkript& operator=(const TDialogSkript&) = delete;

  void Text(std::optional<QString> antwort) { texte_.push_back(std::move(antwort)); }
  void Schrift(std::optional<QFont> antwort) { schriften_.push_back({std::move(antwort), false}); }
  // OK on the font the dialog was opened with, as a user who changes nothing.
  void SchriftUebernehmen() { schriften_.push_back({std::nullopt, true}); }
  void Fenster(std::function<int(QDialog&)> handeln) { fenster_.push_back(std::move(handeln)); }
  void Ordner(std::optional<QString> antwort) { ordner_.push_back(std::move(antwort)); }

  const std::vector<TEingabe>& Eingaben() const { return eingaben_; }
  int Schriftfragen() const { return static_cast<int>(schriftangebote_.size()); }
  // The fonts each font dialog was opened with.
  const std::vector<QFont>& Schriftangebote() const { return schriftangebote_; }
  // The object names of the modal forms, in order.
  const std::vector<QString>& ModaleFenster() const { return modale_; }
  // The folder dialogs asked: title and start folder.
  const std::vector<std::pair<QString, QString>>& Ordnerfragen() const { return ordnerfragen_; }

  bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) override;
  std::optional<QFont> Schriftwahl(const QFont& aktuell) override;
  int Modal(QDialog& dialog) override;
  std::optional<QString> Ordnerwahl(const QString& titel, const QString& start) override;

 private:
  plattform::TDialoge* vorher_;
  std::deque<std::optional<QString>> texte_;
  struct TSchriftantwort {
    std::optional<QFont> schrift;
    bool uebernehmen;
  };
  std::deque<TSchriftantwort> schriften_;
  std::vector<QFont> schriftangebote_;
  std::deque<std::function<int(QDialog&)>> fenster_;
  std::deque<std::optional<QString>> ordner_;
  std::vector<std::pair<QString, QString>> ordnerfragen_;
  std::vector<QString> modale_;
  std::vector<TEingabe> eingaben_;
};

}  // namespace testhilfe
