#pragma once
// SALRIX.HLP as HTML topics in the program's resources: one file per context string.
#include <QString>
#include <map>

namespace salrix {

inline constexpr const char* kHilfeordner = ":/salrix/hilfe";

// The help context numbers of the window and the topics they open.
const std::map<int, QString>& Hilfekontexte();

// Makes SALRIX.HLP the help engine's help file.
void HilfeEinrichten();

}  // namespace salrix
