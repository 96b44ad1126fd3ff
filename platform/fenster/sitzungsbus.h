#pragma once
// Qt's bridge for assistive technology is made at the first question whether one listens, which
// the first control with a text asks while the window is built. The bridge then connects to the
// session bus and waits for it; without a bus address libdbus even starts a program to find one.
// Made once the application object exists, this connects on a thread of its own meanwhile, so
// that the bridge finds the connection made (or known to fail). The bridge, and what it tells
// assistive technology, is the same.
#include <thread>

namespace plattform {

class TSitzungsbusVorlauf {
 public:
  TSitzungsbusVorlauf();
  ~TSitzungsbusVorlauf();
  TSitzungsbusVorlauf(const TSitzungsbusVorlauf&) = delete;
  TSitzungsbusVorlauf& operator=(const TSitzungsbusVorlauf&) = delete;

 private:
  std::thread faden_;
};

}  // namespace plattform
