/*
 * Connects the Windows calls and the message queue to Qt for as long as a TWindowsMitQt lives: a
 * posted message wakes Qt's event loop, which then calls WarteschlangeAbarbeiten.
 */
#include "platform/windows/qt/qt_windows.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMetaObject>

#include "platform/meldung/meldung.h"
#include "platform/windows/qt/sitzung_beenden.h"

namespace plattform {

void TQtWindows::MessageBeep(unsigned) { QApplication::beep(); }

bool TQtWindows::ExitWindows(std::uint32_t, unsigned) {
  if (SitzungBeendenAnfragen(QDBusConnection::sessionBus())) return true;
  Meldung(kSitzungNichtBeendbar, TMeldungsart::Information, {TKnopf::OK});
  return false;
}

void TQtEreignisschleife::Wecken() {
  // Without an application object the message simply stays queued for a later pass. The queued
  // connection lets NachrichtPosten return before the message is handled.
  if (QCoreApplication* anwendung = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        anwendung, [] { WarteschlangeAbarbeiten(); }, Qt::QueuedConnection);
}

void TQtEreignisschleife::Ereignisse() { QCoreApplication::processEvents(); }

TWindowsMitQt::TWindowsMitQt()
    : vorher_windows_(WindowsAufrufeSetzen(&windows_)), vorher_schleife_(EreignisschleifeSetzen(&schleife_)) {}

// Puts back what the constructor found, so nested objects must be destroyed in reverse order of
// their creation.
TWindowsMitQt::~TWindowsMitQt() {
  EreignisschleifeSetzen(vorher_schleife_);
  WindowsAufrufeSetzen(vorher_windows_);
}

}  // namespace plattform
