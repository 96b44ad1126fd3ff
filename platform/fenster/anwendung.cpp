#include "platform/fenster/anwendung.h"

#include <stdexcept>

#include "platform/fenster/schriften.h"

namespace plattform {

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv) {
  SchriftersatzEinrichten();
  MeldungenSetzen(&QtMeldungen());
}

TAnwendung::~TAnwendung() { MeldungenSetzen(nullptr); }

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

}  // namespace plattform
