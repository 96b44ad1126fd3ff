#pragma once
// DOS file names (the member names of ARC archives) are bytes in the DOS code page 850;
// the host's file names are UTF-8.
#include <string>
#include <string_view>

#include "platform/zeichensatz/utf8.h"

namespace plattform {

// Bytes below 0x80 are ASCII and stay as they are; every byte above has a character.
std::string Cp850ZuUtf8(std::string_view text);

// Characters that code page 850 cannot hold become '?'; bytes that are not UTF-8 by `regel`.
std::string Utf8ZuCp850(std::string_view text, TUngueltigesUtf8 regel);

// The Unicode code point of one code page 850 byte.
char32_t Cp850Zeichen(unsigned char byte);

// The capital of a cp850 letter where the code page holds one (as DOS upper-cases file
// names: ä gives Ä); every other byte comes back unchanged.
char Cp850Gross(char byte);

}  // namespace plattform
