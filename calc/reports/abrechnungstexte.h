#pragma once
// The texts of the pay slip as the result panel shows them and the printout prints them (cp1252).
// They come in two parts because the recalculation shows the first before it reads the tax
// class: the heading part from the inputs alone, the amounts from the engine's result.
#include <string>
#include <string_view>

#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix {

// The fixed captions of the result panel; the heading begins with kKopfzeileVorn.
inline constexpr std::string_view kKopfzeileVorn = "Gehaltsabrechnung f\xFCr ";
inline constexpr std::string_view kLabel23 = "Bruttolohn/gehalt:";
inline constexpr std::string_view kLabel9 = "Lohnsteuer:";
inline constexpr std::string_view kLabel11 = "Solidarit\xE4tszuschlag:";
inline constexpr std::string_view kLabel13 = "Kirchensteuer:";
inline constexpr std::string_view kLabel17 = "Rentenversicherungsbeitrag:";
inline constexpr std::string_view kLabel21 = "Arbeitslosenversicherung:";
inline constexpr std::string_view kLabel28 = "Kindergeld:";
inline constexpr std::string_view kLabel25 = "Auszahlungsbetrag:";
inline constexpr std::string_view kLabel27 =
    "Die Pflegeversicherung und Krankenkasse mu\xDF vom Arbeitnehmer selbst \374bernommen werden!";
inline constexpr std::string_view kLabel2 = "Zuerst eine g\xFCltige Steuerklasse eingeben (1-6)";

// The captions of the health and care lines: a positive amount is the employer's subsidy.
inline constexpr std::string_view kLabel15Beitrag = "Krankenkassenbeitrag";
inline constexpr std::string_view kLabel15Zuschuss = "Arbeitgeberzuschu\xDF freiw. Krankenkasse";
inline constexpr std::string_view kLabel19Beitrag = "Pflegeversicherung";
inline constexpr std::string_view kLabel19Zuschuss = "Arbeitgeberzuschu\xDF Pflegeversicherung";

// Amounts in the panel: two decimals, right-aligned to 10 characters.
std::string Betragstext(long double betrag);
std::string SteuerbruttoText(long double steuerBrutto);
std::string SVBruttoText(long double svBrutto);
std::string_view KrankenversicherungsText(long double krankenversicherung);
std::string_view PflegeversicherungsText(long double pflegeversicherung);

// The heading in its three parts, so that a window too narrow for a long name can shorten the
// name alone and still show month and year.
struct TKopfzeile {
  std::string Vorn;    // "Gehaltsabrechnung für "
  std::string Name;    // the recipient
  std::string Hinten;  // ", " month " " year
  std::string Text() const { return Vorn + Name + Hinten; }
};

TKopfzeile Kopfzeile(std::string_view empfaenger, std::string_view monat, int jahr);

// What the panel shows from the inputs alone.
struct TAbrechnungskopf {
  TKopfzeile Label30;
  std::string Label24;              // gross
  std::string Label41;              // (Steuerbrutto: ...)
  std::string Label42;              // (SV-Brutto: ...)
  std::string Label29;              // child benefit
  bool KindergeldSichtbar = false;  // Label28 and Label29
};

// What the panel shows from the engine's result.
struct TAbrechnungsbetraege {
  std::string Label10;           // wage tax
  std::string Label12;           // solidarity surcharge
  std::string Label14;           // church tax
  std::string Label15;           // health caption
  std::string Label16;           // health amount
  std::string Label19;           // care caption
  std::string Label18;           // care amount
  std::string Label20;           // pension insurance
  std::string Label22;           // unemployment insurance
  std::string Label26;           // amount paid out
  bool HinweisSichtbar = false;  // Label27
};

struct TAbrechnungstexte : TAbrechnungskopf, TAbrechnungsbetraege {};

// In classes 5 and 6 the inputs must already count no children, as EingabeLesen reads them.
TAbrechnungskopf AbrechnungskopfBilden(const TLohnEingabe& eingabe);
TAbrechnungsbetraege AbrechnungsbetraegeBilden(const TLohnErgebnis& ergebnis);
TAbrechnungstexte AbrechnungstexteBilden(const TLohnEingabe& eingabe, const TLohnErgebnis& ergebnis);

}  // namespace salrix
