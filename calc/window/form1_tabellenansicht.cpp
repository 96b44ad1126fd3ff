// The wage tax table in the window: the prompt, the view that covers the window, and its tool
// strip (new start, clipboard, screen font, printout, orientation, page limit, close).
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "calc/reports/druckauftrag.h"
#include "calc/reports/lohnsteuertabelle.h"
#include "calc/reports/tabellendruck.h"
#include "calc/window/form1.h"
#include "calc/window/schriften.h"
#include "platform/fenster/dialoge.h"
#include "platform/fenster/text.h"

namespace salrix {
namespace {

// The print font when the chosen one has no size in points.
constexpr int kSchriftgroesse = 6;

// Enables the button again however the printout ends.
class TWiederFreigeben {
 public:
  explicit TWiederFreigeben(QWidget* knopf) : knopf_(knopf) { knopf_->setEnabled(false); }
  ~TWiederFreigeben() { knopf_->setEnabled(true); }
  TWiederFreigeben(const TWiederFreigeben&) = delete;
  TWiederFreigeben& operator=(const TWiederFreigeben&) = delete;

 private:
  QWidget* knopf_;
};

}  // namespace

void TForm1::BitBtn3Click(QObject*) {
  QString start = plattform::AusCp1252(zustand_.TabellenStart);
  if (!plattform::Eingabe(QStringLiteral("Lohnsteuertabelle"), QStringLiteral("Ab monatl. Einkommen:"), start)) return;
  zustand_.TabellenStart = plattform::NachCp1252(start).substr(0, kMaxBruttoLaenge);
  const QString titelVorher = windowTitle();
  setWindowTitle(plattform::AusCp1252(Tabellentitel(zustand_.LetzteEingabe.Jahr)));

  // No message is handled while the table is built: the notice is painted now.
  WartehinweisAnordnen();
  Panel6->show();
  Panel6->raise();
  Panel6->repaint();

  // The lines are computed before the view is touched: a start wage that overflows leaves the
  // window as it was, with the table shown before, if any, for the exception box.
  std::vector<std::string> zeilen;
  try {
    zeilen =
        LohnsteuertabelleZeilen(zustand_.TabellenStart, zustand_.LetzteEingabe.Beamter, zustand_.LetzteEingabe.Jahr);
  } catch (...) {
    Panel6->hide();
    setWindowTitle(titelVorher);
    throw;
  }

  if (!tabellenschrift_) {
    Memo1->setFont(Tabellenschrift());
    tabellenschrift_ = true;
  }
  Memo1->setReadOnly(false);
  Memo1->clear();
  Memo1->hide();
  QString text;
  for (const std::string& zeile : zeilen) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += plattform::AusCp1252(zeile);
  }
  Memo1->setPlainText(text);
  tabellenjahr_ = zustand_.LetzteEingabe.Jahr;

  TabellenansichtAnordnen();
  Panel6->hide();
  Panel5->show();
  Panel5->raise();
  Memo1->moveCursor(QTextCursor::Start);
  Memo1->setReadOnly(true);
  Memo1->show();
  SpeedButton8->setChecked(zustand_.Querformat);
  Memo1->setFocus();
}

void TForm1::Memo1DblClick(QObject*) {
  Panel5->hide();
  setWindowTitle(zustand_.Fenstertitel);
  BitBtn1Click(nullptr);
}

std::vector<std::string> TForm1::Tabellenzeilen() const {
  std::vector<std::string> zeilen;
  for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) {
    zeilen.push_back(plattform::NachCp1252(b.text()));
  }
  return zeilen;
}

void TForm1::SpeedButton3Click(QObject*) {
  Memo1->selectAll();
  QGuiApplication::clipboard()->setText(Memo1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

void TForm1::SpeedButton1Click(QObject*) {
  if (const auto schrift = plattform::Schriftwahl(Memo1->font())) Memo1->setFont(*schrift);
}

void TForm1::SpeedButton8Click(QObject*) {
  SpeedButton8->setChecked(!zustand_.Querformat);
  zustand_.Querformat = !zustand_.Querformat;
}

void TForm1::SpeedButton7Click(QObject*) {
  // The dialog offers fixed-pitch fonts only: a print font from SALRIX.INI that is none, or that
  // is not installed, is offered as the table's own font instead, as the command line prints it.
  QFont angebot = zustand_.TabellenSchrift;
  angebot.setFamily(
      plattform::AusCp1252(Tabellenschriftname(plattform::Drucker(), plattform::NachCp1252(angebot.family()))));
  const auto gewaehlt = plattform::Schriftwahl(angebot);
  if (!gewaehlt) return;
  // Also after an error of the orientation component the button can be pressed again.
  const TWiederFreigeben freigabe(SpeedButton7);
  zustand_.TabellenSchrift = *gewaehlt;
  const QFont& f = zustand_.TabellenSchrift;
  const plattform::TSchrift schrift{plattform::NachCp1252(f.family()),
                                    f.pointSize() > 0 ? f.pointSize() : kSchriftgroesse};
  const std::string auftrag = plattform::NachCp1252(zustand_.Versionstext);
  TabelleDrucken(plattform::Drucker(), Druckrichtung(), Tabellenzeilen(), plattform::NachCp1252(windowTitle()), auftrag,
                 Tabellendokument(auftrag, tabellenjahr_), schrift, zustand_.Querformat, SpinEdit1->value());
}

}  // namespace salrix
