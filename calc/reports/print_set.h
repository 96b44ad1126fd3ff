#pragma once
// TPrintSet, the printer orientation component: before each print job it writes the orientation
// into the printer's settings record and hands the record to the printer's driver, which here is
// the printing backend behind plattform::TDrucker. Its names and messages are English.
#include <cstdint>
#include <string>

#include "platform/druck/drucker.h"

namespace salrix {

using plattform::EPrinter;

class TPrintSet {
 public:
  // Takes the printer's names and settings record once. Raises EPrinter "Error retrieving
  // DeviceMode" when the printer object has no record even after it was asked to load one.
  explicit TPrintSet(plattform::TDrucker& drucker);

  // 1 portrait, 2 landscape (dmOrientation); every other value is stored as given and makes the
  // printer object landscape.
  void ChangeOrientation(std::int16_t orientation);
  // Raises EPrinter "Error loading driver " + the driver's name, "Error ExtDevCaps ist NIL!!!!!"
  // or "Error updating printer driver.".
  void UpdatePrinterDriver();

 private:
  plattform::TDrucker& drucker_;
  std::string FDevice;
  std::string FDriver;
  std::string FPort;
  plattform::TGeraetemodus* FDevMode = nullptr;  // the printer object's, not ours
};

}  // namespace salrix
