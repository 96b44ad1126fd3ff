#include "platform/windows/windows_aufrufe.h"

namespace plattform {
namespace {

class TStill : public TWindowsAufrufe {
 public:
  void MessageBeep(unsigned) override {}
};

TWindowsAufrufe*& Gesetzt() {
  static TWindowsAufrufe* gesetzt = nullptr;
  return gesetzt;
}

}  // namespace

TWindowsAufrufe* WindowsAufrufeSetzen(TWindowsAufrufe* aufrufe) {
  TWindowsAufrufe* vorher = Gesetzt();
  Gesetzt() = aufrufe;
  return vorher;
}

TWindowsAufrufe& Windows() {
  static TStill still;
  return Gesetzt() ? *Gesetzt() : still;
}

}  // namespace plattform
