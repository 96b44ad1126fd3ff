/*
 * Builds the document names of the two printouts, ending in the year; an empty recipient or month
 * is dropped together with its blank, so no double blanks arise.
 */
#include "calc/reports/druckauftrag.h"

namespace salrix {

std::string Tabellendokument(std::string_view auftrag, int jahr) {
  return std::string(auftrag) + " Lohnsteuertabelle " + std::to_string(jahr);
}

std::string Abrechnungsdokument(std::string_view auftrag, std::string_view name, std::string_view monat, int jahr) {
  std::string dokument = std::string(auftrag) + " Gehaltsabrechnung";
  for (const std::string_view teil : {name, monat}) {
    if (!teil.empty()) dokument.append(" ").append(teil);
  }
  return dokument + " " + std::to_string(jahr);
}

}  // namespace salrix
