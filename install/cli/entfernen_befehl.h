#pragma once
// `deplox --liste` and `deplox --entfernen GRUPPE [--ja]`: the installations DEPLOX recorded,
// and taking one away again.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "install/deplox_orte.h"
#include "platform/befehlszeile/optionen.h"

namespace deplox {

// The options of the list and the removal, for the shell's completion too.
const std::vector<plattform::TOptionDefinition>& EntfernenOptionen();

// True when the words ask for the list or a removal.
bool IstEntfernaufruf(const std::vector<std::string>& argumente);

// The boxes of a removal, when there is a display.
struct TEntfernfenster {
  // Shows `frage` (UTF-8) with "&Ja" and "&Nein"; after "&Ja" runs `entfernen` and shows the text
  // it gives (UTF-8). True for "&Ja", false for "&Nein", nothing when no window can be shown (the
  // question is then asked on the terminal).
  std::function<std::optional<bool>(const std::string& frage, const std::function<std::string()>& entfernen)> Fragen;
  // An error box (UTF-8): a group that is not recorded, a record that cannot be read.
  std::function<void(const std::string& text)> Fehler;
};

// Exit codes: 0 everything removed or kept as changed, 1 a removal failed or the answer was
// no, 2 an unknown group, a record that cannot be read or a wrong call. Without --ja the
// question goes to `fenster` when there is one (nullptr: none), else to the terminal (`fehler`,
// answered on `ein`; its end means no); so do the errors found before it. Raises
// plattform::EAufruf for a wrong command line.
int EntfernenBefehl(const std::vector<std::string>& argumente, const TDeploxOrte& orte, const TEntfernfenster* fenster,
                    std::istream& ein, std::ostream& aus, std::ostream& fehler);

}  // namespace deplox
