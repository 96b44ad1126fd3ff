#pragma once
// The old programs name Windows fonts ("MS Sans Serif", "Courier New", settings files hold
// them too). Qt is told which fonts of this system stand in for them, in order of likeness.
#include <QString>
#include <thread>

namespace plattform {

void SchriftersatzEinrichten();

// The font of this system that Qt takes for an old name: the name itself where a font has it,
// else the first of its stand-ins that is installed, else the name. Asked for by the old name,
// Qt has fontconfig sort all fonts for that name before it tries the stand-ins; asked for by
// this name, the same font comes at once. (Its other fonts for missing characters are then
// those of the stand-in alone, not the stand-ins' list first.)
QString Ersatzschrift(const QString& name);

// Whether a font of that name, or the stand-in Ersatzschrift gives for it, is installed and has a
// fixed pitch: the font dialog's "fixed-pitch fonts only" for a name that comes from elsewhere.
bool FestbreitInstalliert(const QString& name);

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
