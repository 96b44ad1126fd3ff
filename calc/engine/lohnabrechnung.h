#pragma once
// The whole pay slip: contributions, taxes, child benefit, amount paid out.
#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix {

// Raises ESteuerklasseUngueltig for a class outside 1..6 and EGleitkommaUeberlauf when an
// amount leaves the 80-bit range. Allocates nothing.
TLohnErgebnis LohnabrechnungBerechnen(const TLohnEingabe& eingabe);

// The two grosses of the result, from the inputs alone: the window shows them before it reads
// the tax class.
long double SVBruttoBerechnen(const TLohnEingabe& eingabe);
long double SteuerBruttoBerechnen(const TLohnEingabe& eingabe);

}  // namespace salrix
