/*
 * Keeps a single timer, so setting it again replaces the earlier one; times are in days.
 */
#include "tests/platform/attrappen/uhr_attrappe.h"

#include <utility>

namespace testhilfe {

void TUhrAttrappe::Wecken(double zeitpunkt, std::function<void()> wecken) {
  zeitpunkt_ = zeitpunkt;
  wecken_ = std::move(wecken);
}

void TUhrAttrappe::Vorspulen(double millisekunden) {
  const double ziel = jetzt_ + millisekunden / plattform::kMillisekundenJeTag;
  while (wecken_ && zeitpunkt_ <= ziel) {
    if (zeitpunkt_ > jetzt_) jetzt_ = zeitpunkt_;
    // Cleared before the call, so the callback can set the timer anew.
    std::function<void()> wecken = std::exchange(wecken_, nullptr);
    wecken();
  }
  jetzt_ = ziel;
}

}  // namespace testhilfe
