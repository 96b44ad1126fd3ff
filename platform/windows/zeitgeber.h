#pragma once
// The clock and the timer of the platform: the class library's Now, in days as its date-time
// type counts them, and one timer that calls back from the event loop. The window program sets
// Qt's (platform/windows/qt/); tests steer a TUhrAttrappe.
#include <functional>

namespace plattform {

// A day in milliseconds.
inline constexpr double kMillisekundenJeTag = 86400000.0;

class TZeitgeber {
 public:
  virtual ~TZeitgeber() = default;
  // The current time in days, from a clock that is never set back.
  virtual double Jetzt() = 0;
  // Calls `wecken` once when Jetzt() reaches `zeitpunkt` (at once, from the event loop, when it
  // has passed already). A new call replaces the one before.
  virtual void Wecken(double zeitpunkt, std::function<void()> wecken) = 0;
  // Nothing is called any more.
  virtual void Abstellen() = 0;
};

// A clock that stands still until a test moves it on, firing what falls due on the way.
class TUhrAttrappe : public TZeitgeber {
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

}  // namespace plattform
