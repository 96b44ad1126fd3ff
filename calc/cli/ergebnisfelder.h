#pragma once
// Every field of TLohnErgebnis under its own name, in the order of the record; the JSON and the
// CSV output both follow this table. `Abzug`: the pay slip shows the amount negated, as it is
// held positive and taken off the pay.
#include <array>
#include <string_view>

#include "calc/engine/lohn_ergebnis.h"

namespace salrix::cli {

struct TErgebnisfeld {
  std::string_view Name;
  long double TLohnErgebnis::*Betrag;  // null for the Boolean
  bool TLohnErgebnis::*Schalter;       // null for the amounts
  bool Abzug = false;
};

inline constexpr std::array<TErgebnisfeld, 15> kErgebnisfelder = {{
    {"SVBrutto", &TLohnErgebnis::SVBrutto, nullptr},
    {"SteuerBrutto", &TLohnErgebnis::SteuerBrutto, nullptr},
    {"Lohnsteuer", &TLohnErgebnis::Lohnsteuer, nullptr, true},
    {"Solidaritaetszuschlag", &TLohnErgebnis::Solidaritaetszuschlag, nullptr, true},
    {"Kirchensteuer", &TLohnErgebnis::Kirchensteuer, nullptr, true},
    {"Rentenversicherung", &TLohnErgebnis::Rentenversicherung, nullptr, true},
    {"Arbeitslosenversicherung", &TLohnErgebnis::Arbeitslosenversicherung, nullptr, true},
    {"Krankenversicherung", &TLohnErgebnis::Krankenversicherung, nullptr},
    {"Pflegeversicherung", &TLohnErgebnis::Pflegeversicherung, nullptr},
    {"Kindergeld", &TLohnErgebnis::Kindergeld, nullptr},
    {"Auszahlung", &TLohnErgebnis::Auszahlung, nullptr},
    {"UeberBBG", nullptr, &TLohnErgebnis::UeberBBG},
    {"Vorsorgepauschale", &TLohnErgebnis::Vorsorgepauschale, nullptr},
    {"JahresLohnsteuer", &TLohnErgebnis::JahresLohnsteuer, nullptr},
    {"JahressteuerMitKinderfreibetraegen", &TLohnErgebnis::JahressteuerMitKinderfreibetraegen, nullptr},
}};

}  // namespace salrix::cli
