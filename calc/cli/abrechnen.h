#pragma once
// One pay slip from the window's texts, as both the single slip and the batch compute it.
#include <optional>
#include <string>

#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix::cli {

// Reads the texts and computes the slip. An invalid tax class or an amount beyond the 80-bit
// range gives instead the text the user sees (UTF-8): the window's red note, or the overflow.
std::optional<std::string> Abrechnen(const TEingabeTexte& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis);

}  // namespace salrix::cli
