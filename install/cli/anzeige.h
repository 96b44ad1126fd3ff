#pragma once
// Texts of the archive unit for the terminal.
#include <cstdint>
#include <string>
#include <string_view>

namespace deplox {

// The unit's texts are UTF-8 with member names in code page 850 run into them: valid UTF-8
// stays, every other byte is taken as code page 850.
std::string AnzeigeText(std::string_view text);

// A DOS date and time as "20.12.1996" and "14:03:22".
std::string DosDatum(std::uint16_t datum);
std::string DosZeit(std::uint16_t zeit);

// Pads to `breite` characters (not bytes) on the right or, with `rechts`, on the left.
std::string Spalte(std::string_view text, std::size_t breite, bool rechts = false);

}  // namespace deplox
