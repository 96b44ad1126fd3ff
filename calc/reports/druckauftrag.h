#pragma once
// What both printouts share, wherever they are made: the job title, which is the program's
// version text, and the table's title.
#include <string>
#include <string_view>

namespace salrix {

inline constexpr const char* kVersionstext = "SALARIX V. 1.04";

// The window's caption while it shows the table, and the table printout's first line.
inline std::string Tabellentitel(int jahr) { return "SALARIX Monatliche Lohnsteuertabelle " + std::to_string(jahr); }

// What each printout holds, after the job's title, for the name of a PDF file in its place:
// "SALARIX V. 1.04 Lohnsteuertabelle 1996" and "SALARIX V. 1.04 Gehaltsabrechnung NAME MONAT
// JAHR", an empty name or month left out (cp1252).
std::string Tabellendokument(std::string_view auftrag, int jahr);
std::string Abrechnungsdokument(std::string_view auftrag, std::string_view name, std::string_view monat, int jahr);

}  // namespace salrix
