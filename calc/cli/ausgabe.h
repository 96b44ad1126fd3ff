#pragma once
// Number and text forms shared by the command line's outputs.
#include <string>
#include <string_view>

namespace salrix::cli {

// The shortest decimal text that reads back to the same 80-bit value.
void ZahlAnhaengen(std::string& ziel, long double wert);
std::string Zahl(long double wert);

namespace detail {
// std::to_chars itself, for the comparison with the fast form.
std::string ZahlStandard(long double wert);
}  // namespace detail

// A JSON string literal of UTF-8 text.
void JsonTextAnhaengen(std::string& ziel, std::string_view utf8);

// cp1252 bytes of the engine to the terminal's UTF-8 and back.
std::string Utf8(std::string_view cp1252);
std::string Cp1252(std::string_view utf8);

}  // namespace salrix::cli
