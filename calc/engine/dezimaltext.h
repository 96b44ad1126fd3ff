#pragma once
// The 18-significant-digit decimal text of an amount, through which amounts are cut
// (AbschneidenStellen of zahlen.h) and written.
#include <string>

namespace salrix {

// Fixed-point text, rounded half away from zero at `stellen` decimals of the 18-digit form,
// right-aligned to `breite`, never cut; "-" for every negative value, negative zero included.
std::string FestkommaText(long double wert, int breite, int stellen);

namespace detail {
// AbschneidenStellen through the decimal text. Not inlined: the calculation takes in its small
// functions, but the text's exact path is long.
[[gnu::noinline]] long double AbschneidenStellenText(long double wert, int stellen);
// The exact reference path of the decimal text, kept for comparison with the fast path.
long double AbschneidenStellenGenau(long double wert, int stellen);
std::string FestkommaTextGenau(long double wert, int breite, int stellen);
// The fixed-point text with 18 decimals, without leading blanks ("-12.340000000000000000").
std::string Dezimaltext18(long double wert);
}  // namespace detail

}  // namespace salrix
