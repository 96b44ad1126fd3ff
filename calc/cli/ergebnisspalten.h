#pragma once
// The result columns of a row, as `salrix stapel` writes them after the input's cells and every
// CSV of results does: each field of TLohnErgebnis as the text the pay slip shows for it, or on
// request its exact value.
#include <cstddef>
#include <string>

#include "calc/cli/ausgabe.h"
#include "calc/cli/ergebnisfelder.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix::cli {

struct TZahlform {
  // The value held, as its shortest text that reads back to the same 80-bit value, instead of
  // the slip's two decimals.
  bool Exakt = false;
  // The decimal separator written, '.' or ','.
  char Dezimalzeichen = '.';
};

// The text the pay slip shows for an amount, without its leading blanks: two decimals, rounded
// half away from zero as FestkommaText rounds them, `dezimalzeichen` between; a zero is "0.00"
// whatever its sign (where the slip shows "-0.00" for a deduction of nothing).
std::string Abrechnungsbetrag(long double betrag, char dezimalzeichen = '.');

// Field f of r in that form: the slip's text of the amount with the slip's sign (a deduction
// negated), or the value as held, exact; the Boolean as "1" or "0".
std::string Ergebnisfeldtext(const TErgebnisfeld& f, const TLohnErgebnis& r, const TZahlform& form = {});

// Every result column of one row in the order of kErgebnisfelder, each after `trennzeichen`; an
// amount in quotes where its decimal separator is the cells' separator.
void ErgebnisspaltenAnhaengen(std::string& zeile, const TLohnErgebnis& r, const TZahlform& form,
                              char trennzeichen = ',');

// The same from `ziel` on, which has room for kMaxErgebnisspalten bytes; returns the end, or
// nullptr for a result with an amount whose slip text is longer than kMaxZahltext (its 18 digits
// and the zeros up to the point, from 10^61 DM on): ErgebnisspaltenAnhaengen writes that one.
// The batch writes every row so, in place.
inline constexpr std::size_t kMaxErgebnisspalten = kErgebnisfelder.size() * (kMaxZahltext + 3);
char* ErgebnisspaltenSchreiben(char* ziel, const TLohnErgebnis& r, const TZahlform& form, char trennzeichen);

namespace detail {
// Abrechnungsbetrag through FestkommaText alone, without the quick way: its twin in the tests.
std::string AbrechnungsbetragAllgemein(long double betrag, char dezimalzeichen);
}  // namespace detail

}  // namespace salrix::cli
