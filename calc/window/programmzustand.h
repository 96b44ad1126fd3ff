#pragma once
// The calculator's program-wide state, one instance for the run. The window and, later, the
// reports work on it; tests make their own with a settings file of their choosing.
#include <QFont>
#include <QString>
#include <filesystem>
#include <string>

#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"
#include "calc/reports/druckauftrag.h"

namespace salrix {

inline constexpr const char* kAnwendungstitel = "SALARIX 4 WINDOWS";
inline constexpr const char* kHilfedatei = "SALRIX.HLP";
inline constexpr const char* kEinstellungsname = "SALRIX.INI";

struct TProgrammzustand {
  // False until FormShow ends and while the year spin rewrites the year: the recalculation then
  // does nothing.
  bool Bereit = false;
  QString Versionstext = QString::fromLatin1(kVersionstext);
  QString Fenstertitel = QStringLiteral("SALARIX Nettolohnberechnung 1996/1997");
  std::filesystem::path Einstellungsdatei;
  // The gross wage text as the wage tax table's start value (cp1252, at most 15 characters).
  std::string TabellenStart;
  bool Querformat = true;
  QFont TabellenSchrift;
  // The inputs and results of the last recalculation, for the table and the pay slip printout.
  TLohnEingabe LetzteEingabe;
  TLohnErgebnis LetztesErgebnis;
};

// The working directory as the system reports it, a separator unless it ends with one, and the
// file name.
std::filesystem::path EinstellungsdateiBilden(const std::string& arbeitsordner);

}  // namespace salrix
