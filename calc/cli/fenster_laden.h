#pragma once
// The calculator's window and its PDF printer live in a module beside the program
// (lib/salrix/salrix-fenster.so from its bin/), loaded only when one of them is needed.
#include <filesystem>
#include <functional>

#include "platform/druck/drucker.h"

namespace salrix::cli {

// Opens the window and returns its exit code; without a graphical session it prints
// `ohneFenstersystem` and ends with exit code 2. A module that is missing or cannot be loaded is
// told in German, exit code 2.
int FensterOeffnen(int argc, char** argv, const char* ohneFenstersystem);

// The PDF printer of the module (a TPdfDrucken); plattform::EModul when it cannot be loaded.
void ModulInPdfDrucken(const std::filesystem::path& datei, const std::function<void(plattform::TDrucker&)>& drucken);

}  // namespace salrix::cli
