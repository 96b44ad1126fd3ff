/*
 * Registers the program's resources and hands the help engine its file name, topic folder,
 * contents topic and the map from context numbers to topics.
 */
#include "calc/window/hilfe_themen.h"

#include "calc/window/programmzustand.h"
#include "calc/window/ressourcen.h"
#include "platform/fenster/hilfe.h"

namespace salrix {

const std::map<int, QString>& Hilfekontexte() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::map<int, QString> kontexte = {
      {kHilfeHauptfenster, QStringLiteral("Hauptfenster")},
      {kHilfeTabellenansicht, QStringLiteral("Tabellenansicht")},
      {kHilfeJahr, QStringLiteral("Abrechnungsjahr")},
  };
  return kontexte;
}

void HilfeEinrichten() {
  // Comes first because the topic folder lies inside these resources.
  RessourcenLaden();
  plattform::Hilfe().Einrichten(QString::fromLatin1(kHilfedatei), QString::fromLatin1(kHilfeordner),
                                QStringLiteral("Inhalt"), Hilfekontexte());
}

}  // namespace salrix
