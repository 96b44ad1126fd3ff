#pragma once
// The class library's modal dialogs in Qt: the message boxes of platform/meldung/ shown as Qt
// boxes, the input dialog, the font dialog and the program's own modal forms. Qt answers in the
// program; tests set their own answers (DialogeSetzen, MeldungenSetzen), so that no test ever
// waits for a modal window.
#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "platform/meldung/meldung.h"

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

// Qt's dialogs, unless others are set.
TDialoge& Dialoge();
// Returns the ones set before; nullptr restores Qt's.
TDialoge* DialogeSetzen(TDialoge* dialoge);
// Qt's message boxes; the application object makes them the program's own (MeldungenSetzen).
TMeldungen& QtMeldungen();

// A message box of a kind with its caption, buttons in the given order; the text from a control.
TKnopf Meldung(const QString& text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe, int hilfekontext = 0);
bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert);
std::optional<QFont> Schriftwahl(const QFont& aktuell);
int ModalZeigen(QDialog& dialog);
std::optional<QString> Ordnerwahl(const QString& titel, const QString& start);

}  // namespace plattform
