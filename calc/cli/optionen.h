#pragma once
// A small reader for "--name WERT", "--name=WERT" and "--schalter" options.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace salrix::cli {

// A wrong command line: the message is shown with a hint to --help, exit code 2.
class EAufruf : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TOptionDefinition {
  std::string_view Name;  // without the leading "--"
  bool MitWert;
};

struct TOptionen {
  std::map<std::string, std::string, std::less<>> Werte;  // options with a value
  std::vector<std::string> Schalter;                       // options without a value, as given
  std::vector<std::string> Argumente;                      // everything that is no option
  bool Hilfe = false;

  bool Gesetzt(std::string_view schalter) const;
  const std::string* Wert(std::string_view name) const;
};

// Raises EAufruf for an unknown option, a missing value or a value given to a switch.
// "-" alone and everything after "--" are arguments.
TOptionen OptionenLesen(const std::vector<std::string>& argumente, const std::vector<TOptionDefinition>& erlaubt);

}  // namespace salrix::cli
