#pragma once
// The text of a program manager execute transaction: one or more commands in square brackets,
// each a name and its parameters in parentheses ("[AddItem(C:\APPKIT\LOHN.EXE,Gehalt)]").
// Blanks and line breaks may stand between and after the commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

struct TProgmanBefehl {
  std::string name;                // as written; compared without regard to case
  std::vector<std::string> werte;  // parameters, quotes removed
  bool operator==(const TProgmanBefehl&) const = default;
};

// Parameters are separated by commas. A parameter in double quotes may hold commas and
// parentheses; outside quotes blanks around a parameter are dropped. Nothing for a text that is
// not such a sequence: no command at all, text outside the brackets, a bracket or quote not
// closed, a command without its parentheses.
std::optional<std::vector<TProgmanBefehl>> ProgmanBefehleZerlegen(std::string_view text);

// AddItem's parameters by their place: the command line and the title, then what the command may
// add (each empty where it is left out). The desktop menu uses the icon file (aufruf.h) and
// none of the others.
struct TAddItem {
  std::string befehlszeile;
  std::string titel;
  std::string symboldatei;      // icon path
  std::string symbolnummer;     // icon index
  std::string x, y;             // the item's place in the group
  std::string arbeitsordner;    // default folder
  std::string tastenkuerzel;    // hot key
  std::string minimiert;        // start minimised
  std::string eigenerSpeicher;  // separate memory space
};
inline constexpr std::size_t kAddItemHoechstens = 10;

// Nothing for another command, or one with fewer than two or more than ten parameters.
std::optional<TAddItem> AddItemLesen(const TProgmanBefehl& befehl);

}  // namespace plattform
