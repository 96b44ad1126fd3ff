#pragma once
// The shortest decimal text of an 80-bit value that reads back to it, in the form
// std::to_chars gives (fixed or scientific, whichever is shorter, fixed on a tie).
#include <string>

namespace salrix::cli {

// Appends the text and returns true for zeros, for values with at most four decimals in
// [10^-4, 10^14) and for magnitudes in [2^-13, 2^47), the range of the calculator's amounts;
// returns false and appends nothing for everything else.
bool KuerzesteZahlAnhaengen(std::string& ziel, long double wert);

// The same text written from `ziel` on, which has room for kMaxKuerzesteZahl bytes; returns its
// end, or nullptr (and writes nothing) outside the range above.
inline constexpr int kMaxKuerzesteZahl = 48;
char* KuerzesteZahlSchreiben(char* ziel, const long double& wert);

namespace detail {
// The same by the interval search alone, without the fast paths: their twin in the tests.
char* KuerzesteZahlAllgemein(char* ziel, const long double& wert);
}  // namespace detail

}  // namespace salrix::cli
