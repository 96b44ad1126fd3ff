/*
 * Makes itself the answerer of the Windows calls when constructed and reinstates its predecessor
 * when destroyed, so nested recordings must end in reverse order.
 */
#include "platform/windows/windows_aufzeichnung.h"

namespace plattform {

TWindowsAufzeichnung::TWindowsAufzeichnung(std::uint32_t version)
    : vorher_(WindowsAufrufeSetzen(this)), version_(version) {}

TWindowsAufzeichnung::~TWindowsAufzeichnung() { WindowsAufrufeSetzen(vorher_); }

unsigned TWindowsAufzeichnung::SetErrorMode(unsigned modus) {
  fehlermodi_.push_back(modus);
  // The mode is this object's own, so each recording starts from 0.
  const unsigned vorher = fehlermodus_;
  fehlermodus_ = modus;
  return vorher;
}

bool TWindowsAufzeichnung::ExitWindows(std::uint32_t rueckgabecode, unsigned reserviert) {
  beendigungen_.emplace_back(rueckgabecode, reserviert);
  return true;
}

}  // namespace plattform
