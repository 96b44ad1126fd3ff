#include "calc/window/hilfe_themen.h"

#include "calc/window/programmzustand.h"
#include "platform/fenster/hilfe.h"

// Resources in a static library are linked only when something names them.
static void RessourcenLaden() { Q_INIT_RESOURCE(salrix_fenster); }

namespace salrix {

const std::map<int, QString>& Hilfekontexte() {
  static const std::map<int, QString> kontexte = {
      {100, QStringLiteral("Hauptfenster")},
      {1040, QStringLiteral("Tabellenansicht")},
      {1170, QStringLiteral("Abrechnungsjahr")},
  };
  return kontexte;
}

void HilfeEinrichten() {
  RessourcenLaden();
  plattform::Hilfe().Einrichten(QString::fromLatin1(kHilfedatei), QString::fromLatin1(kHilfeordner),
                                QStringLiteral("Inhalt"), Hilfekontexte());
}

}  // namespace salrix
