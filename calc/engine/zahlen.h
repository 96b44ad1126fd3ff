#pragma once
// The number helpers every part of the calculator uses. All amounts are 80-bit extended values;
// the only roundings are the ones named here and in the decimal text (dezimaltext.h); amounts are
// read by dezimal_lesen.h.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calc/engine/dezimal_lesen.h"
#include "calc/engine/dezimaltext.h"
#include "calc/engine/x87.h"

namespace salrix {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs 80-bit extended arithmetic (64-bit significand)");

// Truncation toward zero that stays a floating-point value and keeps the sign of zero.
// Adding 2^63 rounds a smaller magnitude to a whole number without switching the FPU's
// rounding mode (which truncl does, at some cost on every call of the tariff). Below 1 the
// result is a zero of the value's sign, which x * 0 gives without asking for the sign bit.
inline long double Int(long double x) {
  using x87::kZweiHoch63;
  const long double betrag = std::fabs(x);
  if (!(betrag < kZweiHoch63)) return x;  // already whole, or not a number
  if (betrag < 1.0L) return x * 0.0L;
  if (x > 0.0L) {
    long double ganz = (x + kZweiHoch63) - kZweiHoch63;
    if (ganz > x) ganz -= 1.0L;
    return ganz;
  }
  long double ganz = (x - kZweiHoch63) + kZweiHoch63;
  if (ganz < x) ganz += 1.0L;
  return ganz;
}

// The first comma becomes a point; further commas stay.
std::string KommaZuPunkt(std::string_view text);
// DezimalLesen(KommaZuPunkt(text)), with the new text on the stack for a field's length.
TDezimalGelesen KommaDezimalLesen(std::string_view text);

// Never fails: an invalid text gives the value of the part before its error position, or 0.
long double TextZuZahl(std::string_view text);

// Cuts (toward zero) after `stellen` decimals of the value's 18-significant-digit decimal text.
//
// An amount in [1, 2^47) cut to at most 3 decimals is cut within the FPU, without its bits
// passing through memory. Its product with q = 10^stellen, rounded to y, is within y * 2^-64 of
// the exact one. The text is the value rounded at a digit u above x * 10^-18 that divides 1/q.
// Where y's fraction keeps y * 2^-56 from both whole numbers, the exact product has y's whole
// part n, and the text cannot reach (n + 1) / q: the cut is n / q. Where y lies within y * 2^-63
// of a whole number k, the value lies within u / 2 of k / q, which is then its text and its cut
// (amounts above the ceilings, a rate of a round sum, are such). Between the two the text
// decides.
inline long double AbschneidenStellen(long double wert, int stellen) {
  constexpr long double kZweiHoch47 = 140737488355328.0L;
  constexpr long double kZweiHochMinus56 = 1.0L / 72057594037927936.0L;
  constexpr long double kZweiHochMinus63 = kZweiHochMinus56 / 128.0L;
  if (wert == 0.0L) return wert;  // a zero of either sign is its own text
  const long double betrag = std::fabs(wert);
  if (stellen >= 0 && stellen <= 3 && betrag >= 1.0L && betrag < kZweiHoch47) {
    const long double q = x87::kZehnerL[static_cast<std::size_t>(stellen)];
    const long double y = betrag * q;
    long double n = Int(y);
    const long double bruch = y - n;
    bool schnitt = bruch > y * kZweiHochMinus56 && 1.0L - bruch > y * kZweiHochMinus56;
    if (!schnitt && bruch <= y * kZweiHochMinus63) schnitt = true;
    if (!schnitt && 1.0L - bruch <= y * kZweiHochMinus63) {
      n += 1.0L;
      schnitt = true;
    }
    if (schnitt) {
      // n and q are exact, so the one division is the nearest value of the cut text.
      const long double ergebnis = n / q;
      return wert < 0.0L ? -ergebnis : ergebnis;
    }
  }
  return detail::AbschneidenStellenText(wert, stellen);
}

// To a multiple of 0.5: fraction >= 0.75 up, < 0.25 down, otherwise .5.
long double AufHalbeRunden(long double wert);

// The integer reading of the tax class and the year: leading blanks, sign, decimal digits or
// "$" and hexadecimal digits, within the signed 32-bit range, nothing after.
std::optional<std::int32_t> GanzzahlLesen(std::string_view text);

}  // namespace salrix
