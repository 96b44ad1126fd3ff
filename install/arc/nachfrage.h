#pragma once
// The overwrite question: a message box in the installer, a terminal prompt in the command
// line, a scripted answer in the tests.
#include <array>
#include <string>

namespace deplox {

enum class TArcAntwort { Nein, OK, Alles, Geschlossen };

struct TArcFrage {
  std::string Text;                    // target folder, member name and " überschreiben?" run together
  std::string Titel;                   // "Information", with the information icon
  std::array<std::string, 3> Knoepfe;  // left to right
  std::string Name;                    // the member's stored name
  std::string Zielpfad;
};

class TArcNachfrage {
 public:
  virtual ~TArcNachfrage() = default;
  virtual TArcAntwort Fragen(const TArcFrage& frage) = 0;
};

}  // namespace deplox
