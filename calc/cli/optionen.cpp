/*
 * Sorts the words of a command line into values, switches and plain arguments in one pass from
 * left to right, checked against the list of permitted options. The first word that does not fit
 * throws, so a caller gets a complete result or none.
 */
#include "calc/cli/optionen.h"

#include <algorithm>

namespace salrix::cli {

bool TOptionen::Gesetzt(std::string_view schalter) const {
  return std::find(Schalter.begin(), Schalter.end(), schalter) != Schalter.end();
}

const std::string* TOptionen::Wert(std::string_view name) const {
  const auto it = Werte.find(name);
  return it == Werte.end() ? nullptr : &it->second;
}

TOptionen OptionenLesen(const std::vector<std::string>& argumente, const std::vector<TOptionDefinition>& erlaubt) {
  TOptionen o;
  bool nurNochArgumente = false;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string& a = argumente[i];
    if (nurNochArgumente || a.size() < 2 || a[0] != '-') {
      o.Argumente.push_back(a);
      continue;
    }
    if (a == "--") {
      nurNochArgumente = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.Hilfe = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) throw EAufruf("Unbekannte Option: " + a);
    const std::size_t gleich = a.find('=');
    // In "--jahr=2024" the '=' stands at 6, so 4 characters from position 2 give "jahr"; without
    // '=' the name runs to the end.
    const std::string name = a.substr(2, gleich == std::string::npos ? std::string::npos : gleich - 2);
    const auto def = std::find_if(erlaubt.begin(), erlaubt.end(),
                                  [&](const TOptionDefinition& d) { return d.Name == name; });
    if (def == erlaubt.end()) throw EAufruf("Unbekannte Option: --" + name);
    if (!def->MitWert) {
      if (gleich != std::string::npos) throw EAufruf("Die Option --" + name + " nimmt keinen Wert an.");
      o.Schalter.push_back(name);
      continue;
    }
    if (gleich != std::string::npos) {
      // A repeated option replaces its earlier value, while a repeated switch is listed twice.
      o.Werte[name] = a.substr(gleich + 1);
    } else if (i + 1 < argumente.size()) {
      // The next word is the value whatever it looks like, even "--" or "-5"; the increment keeps
      // the loop from reading it again as an option.
      o.Werte[name] = argumente[++i];
    } else {
      throw EAufruf("Die Option --" + name + " erwartet einen Wert.");
    }
  }
  return o;
}

}  // namespace salrix::cli
