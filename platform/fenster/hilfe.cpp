/*
 * Shows HTML help topics in a single window that is built at the first topic shown and then
 * reused. Inhalt, Kontext and JumpID each work out a context string and pass it to Zeigen, which
 * checks that the topic's file exists before it touches the window. Einrichten must come first,
 * since without a folder no topic counts as present. Controls carry their help number as a dynamic
 * property, separate from the engine.
 */
#include "platform/fenster/hilfe.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/fenster/anwendung.h"
#include "platform/fenster/text.h"

namespace plattform {
namespace {

constexpr const char* kHilfekontext = "plattformHilfekontext";

// Folder ":/hilfe" and context "start" give ":/hilfe/start.html".
QString Dateiname(const QString& ordner, const QString& kontext) {
  return ordner + QLatin1Char('/') + kontext + QStringLiteral(".html");
}

QUrl Adresse(const QString& datei) {
  // Resource paths become qrc URLs so that links between topics resolve inside the resources.
  if (datei.startsWith(QLatin1Char(':'))) return QUrl(QStringLiteral("qrc") + datei);
  return QUrl::fromLocalFile(datei);
}

// Escape closes the help as it closes a dialog; the browser leaves the key to its window.
class THilfefenster : public QWidget {
 public:
  THilfefenster() : QWidget(nullptr, Qt::Window) {}

 protected:
  void keyPressEvent(QKeyEvent* ereignis) override {
    // Only Escape without modifiers closes; other keys keep QWidget's handling.
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QWidget::keyPressEvent(ereignis);
  }
};

}  // namespace

THilfe::~THilfe() {
  // The engine from Hilfe() is a static and can outlive the application object, and a widget must
  // not be deleted once that is gone. If the window was destroyed earlier, the QPointer is null
  // and the delete does nothing.
  if (QCoreApplication::instance() != nullptr) delete fenster_;
}

void THilfe::Einrichten(const QString& name, const QString& ordner, const QString& inhalt,
                        std::map<int, QString> nummern) {
  name_ = name;
  ordner_ = ordner;
  inhalt_ = inhalt;
  nummern_ = std::move(nummern);
}

bool THilfe::Inhalt() { return Zeigen(inhalt_); }

bool THilfe::Kontext(int nummer) {
  const auto it = nummern_.find(nummer);
  // With only 10 mapped to "lohn", 10 shows "lohn" and 11 the contents page.
  return Zeigen(it == nummern_.end() ? inhalt_ : it->second);
}

bool THilfe::JumpID(const QString& datei, const QString& kontext) {
  // Case is ignored, so "lohn.hlp" matches "LOHN.HLP"; any other file name is refused and the
  // window stays as it is.
  if (!datei.isEmpty() && datei.compare(name_, Qt::CaseInsensitive) != 0) return false;
  return Zeigen(kontext);
}

void THilfe::Schliessen() {
  // Closing only hides the window; it keeps its browser and history for the next topic.
  if (fenster_ != nullptr) fenster_->close();
}

bool THilfe::Vorhanden(const QString& kontext) const {
  return !ordner_.isEmpty() && !kontext.isEmpty() && QFile::exists(Dateiname(ordner_, kontext));
}

bool THilfe::Zeigen(const QString& kontext) {
  if (!Vorhanden(kontext)) return false;
  // browser_ is a plain pointer and a child of the window, so it is valid just as long as fenster_
  // is not null; both are set together here.
  if (fenster_ == nullptr) {
    fenster_ = new THilfefenster;
    fenster_->setObjectName(QStringLiteral("Hilfefenster"));
    // The help never keeps the program alive on its own: the program ends with its main window.
    fenster_->setAttribute(Qt::WA_QuitOnClose, false);
    fenster_->resize(560, 480);
    auto* inhalt = new QPushButton(QStringLiteral("&Inhalt"), fenster_);
    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), fenster_);
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), fenster_);
    browser_ = new QTextBrowser(fenster_);
    browser_->setOpenExternalLinks(false);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(inhalt);
    leiste->addWidget(zurueck);
    leiste->addStretch();
    leiste->addWidget(schliessen);
    auto* spalte = new QVBoxLayout(fenster_);
    spalte->addLayout(leiste);
    spalte->addWidget(browser_);
    QObject::connect(inhalt, &QPushButton::clicked, fenster_, [this] { Inhalt(); });
    QObject::connect(zurueck, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    QObject::connect(browser_, &QTextBrowser::backwardAvailable, zurueck, &QPushButton::setEnabled);
    QObject::connect(schliessen, &QPushButton::clicked, fenster_, &QWidget::close);
    // Links between topics move the current topic too; the caption names the topic shown.
    QObject::connect(browser_, &QTextBrowser::sourceChanged, fenster_, [this](const QUrl& url) {
      // "qrc:/hilfe/start.html" gives "start".
      thema_ = url.fileName().section(QLatin1Char('.'), 0, 0);
      fenster_->setWindowTitle(AusCp1252(Anwendungstitel()) + QStringLiteral(" – Hilfe – ") +
                               browser_->documentTitle());
    });
  }
  browser_->setSource(Adresse(Dateiname(ordner_, kontext)));
  // Set after setSource, whose signal has already derived a topic from the URL, so the context
  // string asked for has the last word.
  thema_ = kontext;
  fenster_->show();
  fenster_->raise();
  fenster_->activateWindow();
  return true;
}

THilfe& Hilfe() {
  static THilfe hilfe;
  return hilfe;
}

void HilfekontextSetzen(QWidget* steuerelement, int nummer) { steuerelement->setProperty(kHilfekontext, nummer); }

int Hilfekontext(const QWidget* steuerelement) {
  for (const QWidget* w = steuerelement; w != nullptr; w = w->parentWidget()) {
    // A missing property reads as 0, so a control set to 0 also defers to its container: a field
    // without a number in a group with 20 yields 20.
    const int nummer = w->property(kHilfekontext).toInt();
    if (nummer != 0) return nummer;
  }
  return 0;
}

}  // namespace plattform
