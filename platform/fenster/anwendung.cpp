#include "platform/fenster/anwendung.h"

#include <QFileInfo>
#include <stdexcept>

#include "platform/fenster/schriften.h"

namespace plattform {
namespace {

QString& Titel() {
  static QString titel;
  return titel;
}

}  // namespace

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv) {
  SchriftersatzEinrichten();
}

bool TAnwendung::notify(QObject* empfaenger, QEvent* ereignis) {
  try {
    return QApplication::notify(empfaenger, ereignis);
  } catch (const std::exception& ausnahme) {
    AusnahmeZeigen(ausnahme);
  } catch (...) {
    AusnahmeZeigen(std::runtime_error("Unbekannter Fehler"));
  }
  return false;
}

void AnwendungstitelSetzen(const QString& titel) { Titel() = titel; }

QString Anwendungstitel() { return Titel().isEmpty() ? Programmdateiname() : Titel(); }

QString Programmdateiname() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

}  // namespace plattform
