/*
 * Brings up the application object, with windows or offscreen, and controls where Qt's messages go
 * meanwhile. OhneFenstersystemBeenden has to run before TAnwendung is constructed: its handler
 * collects messages while the QApplication base opens the window system, and StartBeendet, first
 * in the constructor's body, puts the old handler back and replays them. After that the
 * constructor sets Qt's message boxes and printer as the program's own, and the destructor takes
 * both back.
 */
#include "platform/fenster/anwendung.h"

#include <unistd.h>

#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/fenster/qt_drucker.h"
#include "platform/fenster/schriften.h"

namespace plattform {
namespace {

struct TStartmeldung {
  QtMsgType Art;
  std::string Kategorie;
  QString Text;
};

struct TStart {
  bool Laeuft = false;
  std::string Hinweis;
  QtMessageHandler Vorher = nullptr;
  std::vector<TStartmeldung> Meldungen;
};

TStart& Start() {
  static TStart start;
  return start;
}

[[noreturn]] void MitHinweisBeenden() {
  const std::string& hinweis = Start().Hinweis;
  // Written straight to the descriptor and followed by _exit, so no static destructors or exit
  // handlers run in a half-started program.
  [[maybe_unused]] const auto egal = ::write(STDERR_FILENO, hinweis.data(), hinweis.size());
  ::_exit(2);
}

void StartmeldungHalten(QtMsgType art, const QMessageLogContext& kontext, const QString& text) {
  // Qt aborts the process once a handler returns from a fatal message, so the process must end in
  // here.
  if (art == QtFatalMsg) MitHinweisBeenden();
  // The category is copied, because the message outlives the context it came with.
  Start().Meldungen.push_back({art, kontext.category ? kontext.category : "", text});
}

bool Gesetzt(const char* name) {
  const char* wert = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return wert && *wert;
}

// The window system is open: what Qt said meanwhile goes where it would have gone.
void StartBeendet() {
  TStart& start = Start();
  if (!start.Laeuft) return;
  start.Laeuft = false;
  // Restored before the replay; otherwise each message would come back to StartmeldungHalten and
  // grow the list being walked.
  qInstallMessageHandler(start.Vorher);
  for (const TStartmeldung& m : start.Meldungen) {
    qt_message_output(m.Art, QMessageLogContext(nullptr, 0, nullptr, m.Kategorie.c_str()), m.Text);
  }
  start.Meldungen.clear();
}

// Qt's own dialogs (font, file and folder dialogs, the standard buttons) speak German like every
// other text of the programs, whatever the user's locale: Debian's qt6-translations-l10n.
void QtDeutschEinrichten(QCoreApplication& anwendung) {
  auto* deutsch = new QTranslator(&anwendung);
  if (deutsch->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(deutsch);
  } else {
    delete deutsch;
  }
}

}  // namespace

void OhneFenstersystemBeenden(std::string hinweis) {
  TStart& start = Start();
  start.Hinweis = std::move(hinweis);
  if (!Gesetzt("QT_QPA_PLATFORM") && !Gesetzt("DISPLAY") && !Gesetzt("WAYLAND_DISPLAY")) MitHinweisBeenden();
  start.Laeuft = true;
  start.Vorher = qInstallMessageHandler(StartmeldungHalten);
}

std::unique_ptr<QGuiApplication> OhneBildschirmAnwendung(int& argc, char** argv, bool widgets) {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  // Must precede the constructor below, which picks the platform from this variable.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art == QtFatalMsg) {
      std::fputs(text.toLocal8Bit().constData(), stderr);
      std::abort();
    }
  });
  std::unique_ptr<QGuiApplication> anwendung =
      widgets ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
  SchriftersatzEinrichten();
  return anwendung;
}

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv) {
  StartBeendet();
  QtDeutschEinrichten(*this);
  SchriftersatzEinrichten();
  MeldungenSetzen(&QtMeldungen());
  DruckerSetzen(&QtDrucker());
}

TAnwendung::~TAnwendung() {
  DruckerSetzen(nullptr);
  MeldungenSetzen(nullptr);
}

bool TAnwendung::notify(QObject* empfaenger, QEvent* ereignis) {
  try {
    return QApplication::notify(empfaenger, ereignis);
  } catch (const std::exception& ausnahme) {
    AusnahmeZeigen(ausnahme);
  } catch (...) {
    AusnahmeZeigen(std::runtime_error("Unbekannter Fehler"));
  }
  // After an exception the event is reported to Qt as not handled.
  return false;
}

}  // namespace plattform
