#pragma once
// What both printouts share, wherever they are made: the job title, which is the program's
// version text, and the table's title.
#include <string>

namespace salrix {

inline constexpr const char* kVersionstext = "SALARIX V. 1.04";

// The window's caption while it shows the table, and the table printout's first line.
inline std::string Tabellentitel(int jahr) { return "SALARIX Monatliche Lohnsteuertabelle " + std::to_string(jahr); }

}  // namespace salrix
