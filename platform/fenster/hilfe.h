#pragma once
// The help engine's three calls over a set of HTML topics: the contents page, the topic of a help
// context number, and the jump to a context string (the macro JumpID). Each topic is one file,
// named after its context string, in the folder of the help file.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

class QTextBrowser;

namespace plattform {

class THilfe {
 public:
  THilfe() = default;
  ~THilfe();
  THilfe(const THilfe&) = delete;
  THilfe& operator=(const THilfe&) = delete;

  // name: the help file as the program calls it ("LOHN.HLP"); ordner: where its topics lie
  // (a resource folder ":/..." or a path); inhalt: context string of the contents page;
  // nummern: the help context numbers with the context strings of their topics.
  void Einrichten(const QString& name, const QString& ordner, const QString& inhalt, std::map<int, QString> nummern);

  // Each call shows the help window and answers whether the topic could be shown.
  bool Inhalt();
  // A number without a topic of its own shows the contents page.
  bool Kontext(int nummer);
  // An empty datei means the current help file.
  bool JumpID(const QString& datei, const QString& kontext);
  // Closes the help window, as the end of the program that opened it does.
  void Schliessen();

  // The context string of the topic shown, empty before the first call.
  QString Thema() const { return thema_; }
  bool Vorhanden(const QString& kontext) const;
  // Null until help was first shown.
  QWidget* Fenster() const { return fenster_; }

 private:
  bool Zeigen(const QString& kontext);

  QString name_;
  QString ordner_;
  QString inhalt_;
  std::map<int, QString> nummern_;
  QString thema_;
  QPointer<QWidget> fenster_;
  QTextBrowser* browser_ = nullptr;
};

// The program's one help engine.
THilfe& Hilfe();

// The help context number of a control, as the class library's HelpContext property.
void HilfekontextSetzen(QWidget* steuerelement, int nummer);
// The number of the first control from this one outwards through its containers that has one;
// 0 when none has.
int Hilfekontext(const QWidget* steuerelement);

}  // namespace plattform
