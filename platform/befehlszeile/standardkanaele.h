#pragma once
// Standard input, output and error of a command-line program.
#include <stdexcept>

namespace plattform {

// What a program wrote to standard output did not arrive (a full disk, a closed output).
class EStandardausgabe : public std::runtime_error {
 public:
  EStandardausgabe() : std::runtime_error("Kann nicht nach der Standardausgabe schreiben") {}
};

// Gives each of the descriptors 0, 1 and 2 that is closed at the start /dev/null, so that no
// file the program opens later takes its number and receives what is meant for the terminal.
// A closed standard output is opened for reading only: writing to it still fails and is told.
void StandardkanaeleSichern();

// Flushes std::cout and stdout; throws EStandardausgabe when anything written to them was lost.
void StandardausgabeLeeren();

}  // namespace plattform
