#pragma once
// The old programs name Windows fonts ("MS Sans Serif", "Courier New", settings files hold
// them too). Qt is told which fonts of this system stand in for them, in order of likeness.
#include <thread>

namespace plattform {

void SchriftersatzEinrichten();

// Fontconfig reads its configuration and the lists of the system's fonts once per process, at
// the first font, which takes longer than Qt needs to open the display. Made before the
// application object, this reads them on a thread of its own meanwhile; `Abwarten` once the
// application object exists, before the first font, so that Qt finds them read and does not
// read them a second time.
class TSchriftenVorlauf {
 public:
  TSchriftenVorlauf();
  ~TSchriftenVorlauf();
  TSchriftenVorlauf(const TSchriftenVorlauf&) = delete;
  TSchriftenVorlauf& operator=(const TSchriftenVorlauf&) = delete;

  void Abwarten();

 private:
  std::thread faden_;
};

}  // namespace plattform
