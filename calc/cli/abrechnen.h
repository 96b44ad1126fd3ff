#pragma once
// One pay slip from the window's texts, as both the single slip and the batch compute it, and the
// one place that turns the engine's errors into the command line's texts.
#include <exception>
#include <optional>
#include <string>

#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix::cli {

// The text the user sees (UTF-8) for an error of the engine: the window's red note for an invalid
// tax class, the overflow's own text. Any other exception is thrown on.
std::string EngineFehlertext(std::exception_ptr fehler);

// Runs a computation of the engine; its error gives the text instead.
template <class F>
std::optional<std::string> Berechnen(F&& rechnung) {
  try {
    rechnung();
    return std::nullopt;
  } catch (...) {
    return EngineFehlertext(std::current_exception());
  }
}

// Reads the texts and computes the slip, or gives the text of the engine's error.
std::optional<std::string> Abrechnen(const TEingabeTexte& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis);
std::optional<std::string> Abrechnen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis);
// The same, telling in `zahlen` which fields held no number; with such a field nothing is
// computed and nothing told, not even an error of the tax class: the caller names the field.
std::optional<std::string> Abrechnen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis, TZahlfelder& zahlen);

// The gross for a wanted net (>= 0) with every other input of `eingabe`: the text of the smallest
// gross whose payout as the slip shows it is at least `netto` ("5371.61", which the reading of
// `abrechnung --brutto` gives back exactly), or none when no gross up to 1 000 000 DM reaches it.
// Raises what the engine raises.
std::optional<std::string> BruttoFuerNetto(const TLohnEingabe& eingabe, long double netto);
// The message for a net that no gross reaches (UTF-8).
std::string NettoUnerreichbar(long double netto);
// A net as the messages name it: whole pfennigs as the slip writes amounts ("3000.00"), any other
// as its shortest text.
std::string NettoText(long double netto);

}  // namespace salrix::cli
