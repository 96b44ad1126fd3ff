#pragma once
// The class library's modal boxes behind one interface: message boxes, the input dialog and the
// font dialog. The program asks through the free functions below; Qt answers in the program,
// a TDialogSkript answers in tests, so that no test ever waits for a modal window.
#include <QDialog>
#include <QFont>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace plattform {

// The kinds of message box; each has its caption and symbol. Ohne is the plain box, captioned
// with the program's file name.
enum class TMeldungsart { Warnung, Fehler, Information, Bestaetigung, Ohne };

// Abbrechen is the cancel button "&Abbruch", Abbruch the abort button "Abbruch".
enum class TKnopf { Ja, Nein, OK, Abbrechen, Abbruch, Wiederholen, Ignorieren, Alles, Hilfe };

QString Knopftext(TKnopf knopf);
// "Warnung", "Fehler", "Information", "Bestätigen", or the program's file name.
QString Meldungstitel(TMeldungsart art);

// One question as the user would see it.
struct TMeldung {
  TMeldungsart art = TMeldungsart::Information;
  QString titel;
  QString text;
  std::vector<TKnopf> knoepfe;  // left to right
  int hilfekontext = 0;
};

class TDialoge {
 public:
  virtual ~TDialoge() = default;
  // The button pressed.
  virtual TKnopf Frage(const TMeldung& meldung) = 0;
  // False on Cancel; on OK the entered text is in wert.
  virtual bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) = 0;
  // Offers fixed-pitch fonts only; nothing on Cancel.
  virtual std::optional<QFont> Schriftwahl(const QFont& aktuell) = 0;
  // A form of the program shown modally (the about box); its result code.
  virtual int Modal(QDialog& dialog) = 0;
};

// Qt's dialogs, unless a TDialogSkript is installed.
TDialoge& Dialoge();

// A message box of a kind with its caption, buttons in the given order.
TKnopf Meldung(const QString& text, TMeldungsart art, std::initializer_list<TKnopf> knoepfe,
               int hilfekontext = 0);
bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert);
std::optional<QFont> Schriftwahl(const QFont& aktuell);
int ModalZeigen(QDialog& dialog);

// The default exception box: the exception's text (cp1252, like every text of the system) in an
// error box captioned with the program's title, with one OK button.
void AusnahmeZeigen(const std::exception& ausnahme);

// The scripted responder for tests: while it lives it answers every question with the next
// prepared answer and records what was asked. Without a prepared answer a message box gets its
// first button, an input or font dialog Cancel, a modal form "rejected"; Unbeantwortet() counts
// those. A modal form is never run modally: the prepared action gets it and gives the result.
class TDialogSkript : public TDialoge {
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

  void Knopf(TKnopf antwort) { knoepfe_.push_back(antwort); }
  void Text(std::optional<QString> antwort) { texte_.push_back(std::move(antwort)); }
  void Schrift(std::optional<QFont> antwort) { schriften_.push_back(std::move(antwort)); }
  void Fenster(std::function<int(QDialog&)> handeln) { fenster_.push_back(std::move(handeln)); }

  const std::vector<TMeldung>& Meldungen() const { return meldungen_; }
  const std::vector<TEingabe>& Eingaben() const { return eingaben_; }
  int Schriftfragen() const { return schriftfragen_; }
  // The object names of the modal forms, in order.
  const std::vector<QString>& ModaleFenster() const { return modale_; }
  int Unbeantwortet() const { return unbeantwortet_; }

  TKnopf Frage(const TMeldung& meldung) override;
  bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert) override;
  std::optional<QFont> Schriftwahl(const QFont& aktuell) override;
  int Modal(QDialog& dialog) override;

 private:
  TDialoge* vorher_;
  std::deque<TKnopf> knoepfe_;
  std::deque<std::optional<QString>> texte_;
  std::deque<std::optional<QFont>> schriften_;
  std::deque<std::function<int(QDialog&)>> fenster_;
  std::vector<QString> modale_;
  std::vector<TMeldung> meldungen_;
  std::vector<TEingabe> eingaben_;
  int schriftfragen_ = 0;
  int unbeantwortet_ = 0;
};

}  // namespace plattform
