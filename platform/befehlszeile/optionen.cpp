/*
 * Sorts a command line into values, switches and plain arguments by a table of allowed options.
 * OptionenLesen stores even a short form under its long name, so Gesetzt and Wert must be asked by
 * that. Mistakes leave as EAufruf, which AufrufFehlerText words for printing.
 */
#include "platform/befehlszeile/optionen.h"

#include <algorithm>

#include "platform/zeichensatz/utf8.h"

namespace plattform {

bool TOptionen::Gesetzt(std::string_view schalter) const {
  return std::find(Schalter.begin(), Schalter.end(), schalter) != Schalter.end();
}

const std::string* TOptionen::Wert(std::string_view name) const {
  const auto it = Werte.find(name);
  // Null means not given; "--name=" yields a pointer to an empty string.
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
    const bool lang = a.rfind("--", 0) == 0;
    // For "--ziel=a=b" gleich is 6, so the name is "ziel" and the value "a=b".
    const std::size_t gleich = lang ? a.find('=') : std::string::npos;
    const std::string name = lang ? a.substr(2, gleich == std::string::npos ? std::string::npos : gleich - 2) : "";
    const auto def = std::find_if(erlaubt.begin(), erlaubt.end(), [&](const TOptionDefinition& d) {
      // Short forms match at exactly two characters: "-ab" and "-o=x" are both unknown options.
      return lang ? d.Name == name : a.size() == 2 && d.Kurz != 0 && a[1] == d.Kurz;
    });
    if (def == erlaubt.end()) throw EAufruf("Unbekannte Option: " + (lang ? "--" + name : a));
    const std::string langname(def->Name);
    if (!def->MitWert) {
      if (gleich != std::string::npos) throw EAufruf("Die Option --" + langname + " nimmt keinen Wert an.");
      o.Schalter.push_back(langname);
      continue;
    }
    if (gleich != std::string::npos) {
      o.Werte[langname] = a.substr(gleich + 1);
    } else if (i + 1 < argumente.size()) {
      // The next argument is taken whatever it looks like, even "--" or "--help", and ++i keeps
      // the loop from reading it again.
      o.Werte[langname] = argumente[++i];
    } else {
      throw EAufruf("Die Option --" + langname + " erwartet einen Wert.");
    }
  }
  return o;
}

void ArgumenteHoechstens(const TOptionen& optionen, std::size_t anzahl) {
  // With anzahl 1 and the arguments "a b", index 1 names "b".
  if (optionen.Argumente.size() > anzahl) throw EAufruf("Unerwartetes Argument: " + optionen.Argumente[anzahl]);
}

void UnbekannterBefehl(std::string_view befehl) {
  throw EAufruf("Unbekannter Befehl: " + (befehl.empty() ? std::string("\"\"") : std::string(befehl)));
}

std::string AufrufFehlerText(std::string_view programm, std::string_view hilfe, const EAufruf& fehler) {
  std::string text(programm);
  text.append(": ").append(Sichtbar(fehler.what())).append("\nHilfe: ").append(hilfe).append("\n");
  return text;
}

}  // namespace plattform
