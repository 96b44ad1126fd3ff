#pragma once
// SALRIX.HLP as HTML topics in the program's resources: one file per context string, and the
// help context numbers of the window's controls.
#include <QString>
#include <map>

namespace salrix {

inline constexpr const char* kHilfeordner = ":/salrix/hilfe";

// The help context numbers the controls carry.
inline constexpr int kHilfeHauptfenster = 100;
inline constexpr int kHilfeTabellenansicht = 1040;
inline constexpr int kHilfeJahr = 1170;

// The help context numbers and the topics they open.
const std::map<int, QString>& Hilfekontexte();

// Makes SALRIX.HLP the help engine's help file.
void HilfeEinrichten();

}  // namespace salrix
