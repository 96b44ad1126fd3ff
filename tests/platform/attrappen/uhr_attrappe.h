#pragma once
#include <functional>

#include "platform/windows/zeitgeber.h"

namespace testhilfe {

// A clock that stands still until a test moves it on, firing what falls due on the way.
class TUhrAttrappe : public plattform::TZeitgeber {
 public:
  double Jetzt() override { return jetzt_; }
  void Wecken(double zeitpunkt, std::function<void()> wecken) override;
  void Abstellen() override { wecken_ = nullptr; }

  // Moves the clock on by `millisekunden`, calling the timer at every moment it falls due.
  void Vorspulen(double millisekunden);
  // The moment the timer is set for, or a negative value when it is not set.
  double Weckzeit() const { return wecken_ ? zeitpunkt_ : -1.0; }

 private:
  double jetzt_ = 45000.0;  // some day in 2023; only differences count
  double zeitpunkt_ = 0.0;
  std::function<void()> wecken_;
};

}  // namespace testhilfe
