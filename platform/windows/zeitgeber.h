#pragma once
// The clock and the timer of the platform: the class library's Now, in days as its date-time
// type counts them, and one timer that calls back from the event loop. The window program sets
// Qt's (platform/windows/qt/); tests steer a clock of their own.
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

}  // namespace plattform
