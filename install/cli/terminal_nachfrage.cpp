/*
 * Asks on the streams whether a file may be overwritten and reads the reply by its first letter;
 * when no terminal is there, it prints the question with N and declines.
 */
#include "install/cli/terminal_nachfrage.h"

#include <istream>
#include <ostream>
#include <utility>

namespace deplox {

TTerminalNachfrage::TTerminalNachfrage(std::istream& ein, std::ostream& aus, bool terminal,
                                       std::function<std::string(const std::string&)> anzeigePfad)
    : ein_(ein), aus_(aus), terminal_(terminal), anzeigePfad_(std::move(anzeigePfad)) {}

TArcAntwort TTerminalNachfrage::Fragen(const TArcFrage& frage) {
  const std::string text = anzeigePfad_(frage.Zielpfad) + " überschreiben? [N]ein/[O]K/[A]lles ";
  if (!terminal_) {
    aus_ << text << "N\n" << std::flush;
    return TArcAntwort::Nein;
  }
  // Ends only with a valid letter or the end of the input.
  for (;;) {
    aus_ << text << std::flush;
    std::string zeile;
    if (!std::getline(ein_, zeile)) {
      aus_ << '\n';
      return TArcAntwort::Nein;  // input ended: nothing is overwritten
    }
    // Skips leading blanks, so "  ok" counts as O. An empty line gives '\0', which matches no case
    // and asks again.
    const auto anfang = zeile.find_first_not_of(" \t\r");
    const char c = anfang == std::string::npos ? '\0' : zeile[anfang];
    switch (c) {
      case 'n':
      case 'N': return TArcAntwort::Nein;
      case 'o':
      case 'O': return TArcAntwort::OK;
      case 'a':
      case 'A': return TArcAntwort::Alles;
      default: break;  // asked again
    }
  }
}

}  // namespace deplox
