#include "calc/reports/print_set.h"

namespace salrix {

using plattform::DM_IN_BUFFER;
using plattform::DM_ORIENTATION;
using plattform::DM_OUT_BUFFER;
using plattform::DMORIENT_PORTRAIT;
using plattform::IDOK;
using plattform::TAusrichtung;

TPrintSet::TPrintSet(plattform::TDrucker& drucker) : drucker_(drucker) {
  FDevMode = drucker_.GeraetHolen(FDevice, FDriver, FPort);
  if (FDevMode == nullptr) {
    // Selecting the current printer again makes the printer object load its record.
    drucker_.DruckerindexSetzen(drucker_.Druckerindex());
    FDevMode = drucker_.GeraetHolen(FDevice, FDriver, FPort);
  }
  if (FDevMode == nullptr) throw EPrinter("Error retrieving DeviceMode");
  FDevMode->dmFields = 0;
}

void TPrintSet::ChangeOrientation(std::int16_t orientation) {
  FDevMode->dmOrientation = orientation;
  FDevMode->dmFields |= DM_ORIENTATION;
  drucker_.AusrichtungSetzen(orientation == DMORIENT_PORTRAIT ? TAusrichtung::Hochformat : TAusrichtung::Querformat);
}

void TPrintSet::UpdatePrinterDriver() {
  const auto treiber = drucker_.TreiberLaden(FDriver);
  if (!treiber) throw EPrinter("Error loading driver " + FDriver);
  if (!treiber->HatEinstellungen()) throw EPrinter("Error ExtDevCaps ist NIL!!!!!");
  // The driver merges the marked fields into the next job's settings and writes the whole
  // result back into the same record; its stored defaults stay as they are.
  if (treiber->Einstellungen(FDevice, FPort, *FDevMode, *FDevMode, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK) {
    throw EPrinter("Error updating printer driver.");
  }
}

}  // namespace salrix
