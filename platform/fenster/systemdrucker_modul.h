#pragma once
// The entry of the printers' module (systemdrucker.h), found by name when a printout first asks
// for a printer: one declaration for the module and the loader.
#include "platform/fenster/systemdrucker.h"

// The module's calls; they stay valid while the module is loaded, which is to the program's end.
extern "C" __attribute__((visibility("default"))) const plattform::TSystemdruckerModul* PlattformSystemdrucker();
