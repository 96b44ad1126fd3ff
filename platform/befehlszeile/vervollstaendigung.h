#pragma once
// The shell's completion of a program's command line, made from the tables the program reads it
// with: a program describes its commands, options and arguments once, in a TBefehlsform, and
// BashVervollstaendigung turns that into the script that bash-completion loads for it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/befehlszeile/optionen.h"

namespace plattform {

// One command as the shell completes it, or the program itself (with an empty name).
struct TBefehlsform {
  std::string_view Name = {};
  std::vector<TOptionDefinition> Optionen = {};  // "--help" is added to every command's
  std::vector<TWortart> Argumente = {};          // the arguments in their order
  bool WeitereArgumente = false;                 // the last one may follow again and again
  std::vector<TBefehlsform> Befehle = {};        // commands chosen by the first argument
};

// The bash script (bash-completion's conventions: `_init_completion`, `_filedir`) that completes
// `programm`'s commands, options, their values and its arguments as `form` describes them.
std::string BashVervollstaendigung(std::string_view programm, const TBefehlsform& form);

}  // namespace plattform
