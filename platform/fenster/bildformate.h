#pragma once
// Qt opens its image format plugins at the first picture it reads, all of them, to ask each
// whether it reads the format: the menu bar's own arrow does so while the window is built.
// Made once the application object exists, this opens them on a thread of its own meanwhile;
// a picture read before the thread is done waits for it inside Qt, which opens each plugin once.
#include <thread>

namespace plattform {

// Its end waits for the thread.
class TBildformateVorlauf {
 public:
  TBildformateVorlauf();

 private:
  std::jthread faden_;
};

}  // namespace plattform
