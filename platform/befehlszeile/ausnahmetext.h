#pragma once
// The German text of an exception that no part of a program caught, for its last line.
#include <exception>
#include <optional>
#include <string>

namespace plattform {

// The platform's own texts for EStandardausgabe and ESchreibfehler,
// "Nicht genügend Arbeitsspeicher" for std::bad_alloc, the German system error and the path for
// std::filesystem::filesystem_error and std::system_error, the escaped text of any other
// std::exception after "Unerwarteter Fehler: ". UTF-8.
std::string AusnahmeText(std::exception_ptr ausnahme);

// The same for the platform's own exceptions whose texts are UTF-8 (they name host paths and
// system errors), nothing for any other.
std::optional<std::string> PlattformAusnahmeText(const std::exception& ausnahme);

}  // namespace plattform
