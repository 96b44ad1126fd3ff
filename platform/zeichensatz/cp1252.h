#pragma once
// The Windows ANSI code page (cp1252) is the byte encoding of every text the programs keep:
// the engine's inputs, the INI files, the table lines. The host speaks UTF-8.
#include <string>
#include <string_view>

#include "platform/zeichensatz/utf8.h"

namespace plattform {

// Every cp1252 byte has a character; the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// are kept as the C1 control of the same number so that nothing is lost on the way back.
std::string Cp1252ZuUtf8(std::string_view text);

// Whether every byte is one of cp1252's characters: none of the five unassigned ones, which a
// text in another encoding has and a cp1252 text does not.
bool Cp1252Belegt(std::string_view text);

// Characters that cp1252 cannot hold become '?'; bytes that are not UTF-8 by `regel`.
std::string Utf8ZuCp1252(std::string_view text, TUngueltigesUtf8 regel);

// The Unicode code point of one cp1252 byte.
char32_t Cp1252Zeichen(unsigned char byte);

// The small letter of a cp1252 byte; umlauts and the other Latin letters of the code page
// included (Windows compares profile names this way). Anything else comes back unchanged.
char Cp1252Klein(char byte);

// The capital letter of a cp1252 byte, the counterpart of Cp1252Klein; "ß" has none and stays.
char Cp1252Gross(char byte);
std::string Cp1252Gross(std::string_view text);

// Equal but for the case of letters, by Cp1252Klein.
bool Cp1252GleichOhneFall(std::string_view a, std::string_view b);

}  // namespace plattform
