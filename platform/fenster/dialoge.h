#pragma once
// The class library's modal dialogs in Qt: the message boxes of platform/meldung/ shown as Qt
// boxes, the input dialog, the font dialog and the program's own modal forms. Qt answers in the
// program, a TDialogSkript answers in tests, so that no test ever waits for a modal window.
#include <QDialog>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/meldung/meldung.h"
#include "platform/meldung/meldungs_skript.h"

namespace plattform {

class TDialoge {
 public:
  virtual ~TDialoge() = default;
  // False on Cancel; on OK the entered text is in wert.
  virtual bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) = 0;
  // Offers fixed-pitch fonts only; nothing on Cancel.
  virtual std::optional<QFont> Schriftwahl(const QFont& aktuell) = 0;
  // A form of the program shown modally (the about box); its result code.
  virtual int Modal(QDialog& dialog) = 0;
  // A folder chosen in the folder dialog, starting in `start`; nothing on Cancel.
  virtual std::optional<QString> Ordnerwahl(const QString& titel, const QString& start) = 0;
};

// Qt's dialogs, unless a TDialogSkript is installed.
TDialoge& Dialoge();
// Qt's message boxes; the application object makes them the program's own (MeldungenSetzen).
TMeldungen& QtMeldungen();

// A message box of a kind with its caption, buttons in the given order; the text from a control.
TKnopf Meldung(const QString& text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe,
               int hilfekontext = 0);
bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert);
std::optional<QFont> Schriftwahl(const QFont& aktuell);
int ModalZeigen(QDialog& dialog);
std::optional<QString> Ordnerwahl(const QString& titel, const QString& start);

// The scripted responder for tests: the message boxes as TMeldungsSkript answers them, and
// besides them the input, font and folder dialogs and the modal forms. Without a prepared answer
// an input, font or folder dialog gets Cancel, a modal form "rejected"; Unbeantwortet() counts
// those too. A modal form is never run modally: the prepared action gets it and gives the result.
class TDialogSkript : public TMeldungsSkript, public TDialoge {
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
  TDialoge* vorher_;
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

}  // namespace plattform
