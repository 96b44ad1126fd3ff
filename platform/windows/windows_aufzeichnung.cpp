#include "platform/windows/windows_aufzeichnung.h"

namespace plattform {

TWindowsAufzeichnung::TWindowsAufzeichnung(std::uint32_t version)
    : vorher_(intern::AufzeichnendeWindows()), version_(version) {
  intern::AufzeichnendeWindows() = this;
}

TWindowsAufzeichnung::~TWindowsAufzeichnung() { intern::AufzeichnendeWindows() = vorher_; }

std::uint16_t TWindowsAufzeichnung::SetErrorMode(std::uint16_t modus) {
  fehlermodi_.push_back(modus);
  const std::uint16_t vorher = fehlermodus_;
  fehlermodus_ = modus;
  return vorher;
}

bool TWindowsAufzeichnung::ExitWindows(std::uint32_t rueckgabecode, std::uint16_t reserviert) {
  beendigungen_.emplace_back(rueckgabecode, reserviert);
  return true;
}

}  // namespace plattform
