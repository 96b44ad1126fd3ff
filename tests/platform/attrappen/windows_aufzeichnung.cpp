/*
 * Replaces the program's Windows calls during its lifetime and restores the earlier ones
 * afterwards.
 */
#include "tests/platform/attrappen/windows_aufzeichnung.h"

namespace testhilfe {

TWindowsAufzeichnung::TWindowsAufzeichnung(std::uint32_t version)
    : vorher_(plattform::WindowsAufrufeSetzen(this)), version_(version) {}

TWindowsAufzeichnung::~TWindowsAufzeichnung() { plattform::WindowsAufrufeSetzen(vorher_); }

unsigned TWindowsAufzeichnung::SetErrorMode(unsigned modus) {
  fehlermodi_.push_back(modus);
  // Returns the mode set before, 0 at first, so a caller can restore it; restoring is recorded
  // too.
  const unsigned vorher = fehlermodus_;
  fehlermodus_ = modus;
  return vorher;
}

bool TWindowsAufzeichnung::ExitWindows(std::uint32_t rueckgabecode, unsigned reserviert) {
  beendigungen_.emplace_back(rueckgabecode, reserviert);
  return true;
}

}  // namespace testhilfe
