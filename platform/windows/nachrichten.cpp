#include "platform/windows/nachrichten.h"

#include <deque>
#include <utility>

namespace plattform {
namespace {

std::deque<std::function<void()>>& Warteschlange() {
  static std::deque<std::function<void()>> schlange;
  return schlange;
}

TEreignisschleife*& Schleife() {
  static TEreignisschleife* schleife = nullptr;
  return schleife;
}

// While NachrichtenVerarbeiten lets the window system run, a woken pass waits: the pass that
// follows is the one of this call, so that one call is one pass.
bool& InVerarbeitung() {
  static bool in = false;
  return in;
}

void Abarbeiten() {
  // Only what was pending at the start: a message may post its answer without it being handled
  // in the same pass.
  for (std::size_t anzahl = Warteschlange().size(); anzahl > 0 && !Warteschlange().empty(); --anzahl) {
    std::function<void()> nachricht = std::move(Warteschlange().front());
    Warteschlange().pop_front();
    nachricht();
  }
}

}  // namespace

TEreignisschleife* EreignisschleifeSetzen(TEreignisschleife* schleife) {
  TEreignisschleife* vorher = Schleife();
  Schleife() = schleife;
  return vorher;
}

void NachrichtPosten(std::function<void()> nachricht) {
  Warteschlange().push_back(std::move(nachricht));
  if (TEreignisschleife* schleife = Schleife()) schleife->Wecken();
}

void WarteschlangeAbarbeiten() {
  if (!InVerarbeitung()) Abarbeiten();
}

void NachrichtenVerarbeiten() {
  if (TEreignisschleife* schleife = Schleife()) {
    struct TZurueck {
      bool vorher = InVerarbeitung();
      ~TZurueck() { InVerarbeitung() = vorher; }
    } zurueck;
    InVerarbeitung() = true;
    schleife->Ereignisse();
  }
  Abarbeiten();
}

bool NachrichtenAnstehend() { return !Warteschlange().empty(); }

}  // namespace plattform
