#include <iostream>

#include "calc/cli/abrechnen.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehle.h"
#include "calc/cli/csv.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/reports/lohnsteuertabelle.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kHilfe = R"(Aufruf: salrix tabelle [--start TEXT] [--jahr TEXT] [--beamter] [--csv]

Gibt die monatliche Lohnsteuertabelle aus: 41 Lohnstufen zu 4,50 DM ab dem Startwert, je Stufe
die Steuerklassen I bis VI mit Lohnsteuer, Solidaritätszuschlag und Kirchensteuer 8 % und 9 %
für 0 bis 3,0 Kinderfreibeträge (Klassen V und VI nur 0).

  --start TEXT   monatliches Einkommen, ab dem die Tabelle beginnt (Vorgabe "4500";
                 höchstens 15 Zeichen werden gelesen, ein ungültiger Text zählt als 0)
  --jahr TEXT    Abrechnungsjahr, 1996 oder 1997 (Vorgabe "1997")
  --beamter      besondere Lohnsteuertabelle für Beamte
  --csv          dieselben Zellen als CSV, eine Zeile je Lohn, Klasse und Kinderfreibetrag
  --help         diese Hilfe
)";

const std::vector<TOptionDefinition> kOptionen = {
    {"start", true}, {"jahr", true}, {"beamter", false}, {"csv", false}};

}  // namespace

int Tabelle(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, kOptionen);
  if (o.Hilfe) {
    std::cout << kHilfe;
    return kErfolg;
  }
  ArgumenteHoechstens(o, 0);

  const std::string tabellenStart = OptionstextCp1252(o, "start", "4500").substr(0, kMaxBruttoLaenge);
  const std::int16_t jahr = JahrLesen(OptionstextCp1252(o, "jahr", "1997"));
  const bool beamter = o.Gesetzt("beamter");

  std::string aus;
  const auto csvZeile = [&aus](long double lohn, std::uint8_t klasse, long double kinder, const TTabellenzelle& z) {
    ZahlAnhaengen(aus, lohn);
    aus += ',';
    aus += std::to_string(klasse);
    aus += ',';
    ZahlAnhaengen(aus, kinder);
    for (const long double betrag : {z.Lohnsteuer, z.Solidaritaetszuschlag, z.Kirchensteuer8, z.Kirchensteuer9}) {
      aus += ',';
      ZahlAnhaengen(aus, betrag);
    }
    aus += '\n';
  };
  // A start beyond the 80-bit range ends in the engine's overflow, as in abrechnung.
  const auto fehler = Berechnen([&] {
    if (o.Gesetzt("csv")) {
      aus = "Lohn,Steuerklasse,Kinderfreibetraege,Lohnsteuer,Solidaritaetszuschlag,Kirchensteuer8,Kirchensteuer9\n";
      TabellenzellenDurchlaufen(tabellenStart, beamter, jahr, csvZeile);
    } else {
      for (const std::string& zeile : LohnsteuertabelleZeilen(tabellenStart, beamter, jahr)) {
        aus += Utf8(zeile);
        aus += '\n';
      }
    }
  });
  if (fehler) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  std::cout << aus;
  return kErfolg;
}

}  // namespace salrix::cli
