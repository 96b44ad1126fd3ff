#pragma once
// Number and text forms shared by the command line's inputs and outputs.
#include <string>
#include <string_view>

#include "calc/cli/kuerzeste_zahl.h"
#include "platform/befehlszeile/optionen.h"

namespace salrix::cli {

// The shortest decimal text that reads back to the same 80-bit value.
void ZahlAnhaengen(std::string& ziel, long double wert);
std::string Zahl(long double wert);

namespace detail {
// std::to_chars's text from `ziel` on, for the values beyond the shortest text's own range.
char* ZahlStandardSchreiben(char* ziel, const long double& wert);
}  // namespace detail

// The same text from `ziel` on, which has room for kMaxZahltext bytes; returns its end. The
// batch writes every amount of every row so, in place.
inline constexpr std::size_t kMaxZahltext = 64;
inline char* ZahlSchreiben(char* ziel, const long double& wert) {
  if (char* ende = KuerzesteZahlSchreiben(ziel, wert)) return ende;
  return detail::ZahlStandardSchreiben(ziel, wert);
}

namespace detail {
// std::to_chars itself, for the comparison with the fast form.
std::string ZahlStandard(long double wert);
}  // namespace detail

// A JSON string literal of UTF-8 text.
void JsonTextAnhaengen(std::string& ziel, std::string_view utf8);

// cp1252 bytes of the engine to the terminal's UTF-8 and back. A text the user gave that is not
// UTF-8 is refused with plattform::EUngueltigesUtf8.
std::string Utf8(std::string_view cp1252);
std::string Cp1252(std::string_view utf8);

// The value of option `name` as the engine's cp1252 text, or `vorgabe` when it is not given;
// EAufruf when it is not UTF-8.
std::string OptionstextCp1252(const plattform::TOptionen& optionen, std::string_view name, std::string_view vorgabe);

// The value of option `name` as a whole number in decimal digits within [von, bis], or `vorgabe`
// when it is not given; EAufruf otherwise.
int OptionGanzzahl(const plattform::TOptionen& optionen, std::string_view name, int von, int bis, int vorgabe);

}  // namespace salrix::cli
