#pragma once
// The operating system's error numbers (errno) as German texts for messages, so that no English
// text of the C library reaches the user. UTF-8.
#include <string>

namespace plattform {

// "Kein Speicherplatz mehr auf dem Datenträger" for ENOSPC and so on for the common numbers;
// any other number as "Systemfehler 1234". A phrase without a final full stop, to follow ": ".
std::string SystemfehlerText(int fehlernummer);

}  // namespace plattform
