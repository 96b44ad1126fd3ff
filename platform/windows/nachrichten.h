#pragma once
// The program's message queue, as far as the installer needs it: messages posted now are
// handled later, when pending messages are processed (the class library's ProcessMessages) or
// when the window program's event loop runs. DDE transactions and their confirmations travel
// through it, so that processing messages matters where the installer processes them.
#include <functional>

namespace plattform {

// How the window program takes part: Wecken is called after a message was posted, so that its
// event loop processes the queue soon (also inside a modal box); Ereignisse processes the
// window system's own pending events (repaints, clicks) when pending messages are processed.
class TEreignisschleife {
 public:
  virtual ~TEreignisschleife() = default;
  virtual void Wecken() = 0;
  virtual void Ereignisse() = 0;
};

// The window program's loop; nullptr: none (the queue is then processed only by
// NachrichtenVerarbeiten). Returns the one set before.
TEreignisschleife* EreignisschleifeSetzen(TEreignisschleife* schleife);

void NachrichtPosten(std::function<void()> nachricht);

// Processes pending messages: the window system's events, then every message that was pending
// when the call began, in order. A message posted while these are handled waits for the next
// call, as an answer from another program arrives a moment later.
void NachrichtenVerarbeiten();

// The same pass without the window system's events: what the event loop calls when woken. It
// does nothing while NachrichtenVerarbeiten is letting the window system run.
void WarteschlangeAbarbeiten();

// Messages waiting.
bool NachrichtenAnstehend();

}  // namespace plattform
