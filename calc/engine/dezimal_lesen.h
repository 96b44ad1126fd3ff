#pragma once
// Amounts read from their decimal text: the nearest 80-bit value, with the position of the first
// character that does not fit.
#include <string_view>

namespace salrix {

struct TDezimalGelesen {
  long double Wert = 0.0L;
  int Fehlerposition = 0;  // 0: valid; otherwise the 1-based position of the first misfit
};

// Leading blanks, optional sign, digits, optional point and digits, optional exponent below 4999.
// The value is the nearest 80-bit value of the text; the sign of zero is kept.
TDezimalGelesen DezimalLesen(std::string_view text);

namespace detail {
// Plain digits with at most one separator, '.' or `trenner`, and at most 19 digits: true and
// their value in `wert`, which is DezimalLesen's; false for any other text. Most cells are such.
bool SchlichtLesen(std::string_view text, char trenner, long double& wert);
// DezimalLesen without that quick way: its twin in the tests.
TDezimalGelesen DezimalLesenAllgemein(std::string_view text);
}  // namespace detail

}  // namespace salrix
