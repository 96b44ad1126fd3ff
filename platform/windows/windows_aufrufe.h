#pragma once
// The Windows calls of the installer that have no file or window behind them. The program sets
// the real ones (a window program's beep); without them the calls do nothing. Tests record them.
namespace plattform {

// MessageBeep's sound of the question box.
inline constexpr unsigned kMbIconQuestion = 0x20;

class TWindowsAufrufe {
 public:
  virtual ~TWindowsAufrufe() = default;
  virtual void MessageBeep(unsigned art) = 0;
};

// Returns the ones set before; nullptr restores the silent ones.
TWindowsAufrufe* WindowsAufrufeSetzen(TWindowsAufrufe* aufrufe);
TWindowsAufrufe& Windows();

}  // namespace plattform
