/*
 * Simulates a single-shot timer on a clock that moves only when Vorspulen advances it.
 */
#include "platform/windows/zeitgeber.h"

#include <utility>

namespace plattform {

void TUhrAttrappe::Wecken(double zeitpunkt, std::function<void()> wecken) {
  zeitpunkt_ = zeitpunkt;
  wecken_ = std::move(wecken);
}

void TUhrAttrappe::Vorspulen(double millisekunden) {
  const double ziel = jetzt_ + millisekunden / kMillisekundenJeTag;
  while (wecken_ && zeitpunkt_ <= ziel) {
    if (zeitpunkt_ > jetzt_) jetzt_ = zeitpunkt_;
    // Emptied before the call, so that the callback can set the timer again and still fire within
    // this advance.
    std::function<void()> wecken = std::exchange(wecken_, nullptr);
    wecken();
  }
  jetzt_ = ziel;
}

}  // namespace plattform
