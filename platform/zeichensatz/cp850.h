#pragma once
// DOS file names (the member names of ARC archives) are bytes in the DOS code page 850;
// the host's file names are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace plattform {

// Bytes below 0x80 are ASCII and stay as they are; every byte above has a character.
std::string Cp850ZuUtf8(std::string_view text);

// The Unicode code point of one code page 850 byte.
char32_t Cp850Zeichen(unsigned char byte);

// Nothing when a character has no cp850 byte or the UTF-8 is malformed: a DOS name must
// stand exactly as given or not at all.
std::optional<std::string> Utf8ZuCp850(std::string_view text);

// The capital of a cp850 letter where the code page holds one (as DOS upper-cases file
// names: ä gives Ä); every other byte comes back unchanged.
char Cp850Gross(char byte);

}  // namespace plattform
