#pragma once
// The texts of the pay slip as the result panel shows them and the printout prints them (cp1252).
#include <string>
#include <string_view>

#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix {

// The fixed captions of the result panel.
inline constexpr std::string_view kLabel23 = "Bruttolohn/gehalt:";
inline constexpr std::string_view kLabel9 = "Lohnsteuer:";
inline constexpr std::string_view kLabel11 = "Solidarit\xE4tszuschlag:";
inline constexpr std::string_view kLabel13 = "Kirchensteuer:";
inline constexpr std::string_view kLabel17 = "Rentenversicherungsbeitrag:";
inline constexpr std::string_view kLabel21 = "Arbeitslosenversicherung:";
inline constexpr std::string_view kLabel28 = "Kindergeld:";
inline constexpr std::string_view kLabel25 = "Auszahlungsbetrag:";
inline constexpr std::string_view kLabel27 =
    "Die Pflegeversicherung und Krankenkasse mu\xDF vom Arbeitnehmer selbst \xFC" "bernommen werden!";
inline constexpr std::string_view kLabel2 = "Zuerst eine g\xFCltige Steuerklasse eingeben (1-6)";

// Amounts in the panel: two decimals, right-aligned to 10 characters.
std::string Betragstext(long double betrag);
std::string Kopfzeile(std::string_view empfaenger, std::string_view monat, int jahr);
std::string SteuerbruttoText(long double steuerBrutto);
std::string SVBruttoText(long double svBrutto);
// The health and care captions follow the sign: a positive amount is the employer's subsidy.
std::string_view KrankenversicherungsText(long double krankenversicherung);
std::string_view PflegeversicherungsText(long double pflegeversicherung);

struct TAbrechnungstexte {
  std::string Label30;  // heading
  std::string Label24;  // gross
  std::string Label41;  // (Steuerbrutto: ...)
  std::string Label42;  // (SV-Brutto: ...)
  std::string Label10;  // wage tax
  std::string Label12;  // solidarity surcharge
  std::string Label14;  // church tax
  std::string Label15;  // health caption
  std::string Label16;  // health amount
  std::string Label19;  // care caption
  std::string Label18;  // care amount
  std::string Label20;  // pension insurance
  std::string Label22;  // unemployment insurance
  std::string Label29;  // child benefit
  std::string Label26;  // amount paid out
  bool KindergeldSichtbar = false;  // Label28 and Label29
  bool HinweisSichtbar = false;     // Label27
};

TAbrechnungstexte AbrechnungstexteBilden(const TLohnEingabe& eingabe, const TLohnErgebnis& ergebnis);

}  // namespace salrix
