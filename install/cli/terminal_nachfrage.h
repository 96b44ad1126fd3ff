#pragma once
// The overwrite question on the terminal. Without a terminal nothing can be asked, and the
// answer is "&Nein".
#include <functional>
#include <iosfwd>
#include <string>

#include "install/arc/nachfrage.h"

namespace deplox {

class TTerminalNachfrage : public TArcNachfrage {
 public:
  // `anzeigePfad` turns the unit's target path into the path the user knows.
  TTerminalNachfrage(std::istream& ein, std::ostream& aus, bool terminal,
                     std::function<std::string(const std::string&)> anzeigePfad);
  TArcAntwort Fragen(const TArcFrage& frage) override;

 private:
  std::istream& ein_;
  std::ostream& aus_;
  bool terminal_;
  std::function<std::string(const std::string&)> anzeigePfad_;
};

}  // namespace deplox
