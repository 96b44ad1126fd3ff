#pragma once
// The printouts into a PDF file. The command line itself knows no Qt: the program hands it the
// printer that writes PDF files when it is built with its window.
#include <filesystem>
#include <functional>

#include "platform/druck/drucker.h"

namespace salrix::cli {

// Runs `drucken` on a printer whose every job goes into `datei`.
using TPdfDrucken = void (*)(const std::filesystem::path& datei,
                             const std::function<void(plattform::TDrucker&)>& drucken);

void PdfDruckenSetzen(TPdfDrucken drucken);

// EAufruf when the program was built without the means to write PDF files.
void InPdfDrucken(const std::filesystem::path& datei, const std::function<void(plattform::TDrucker&)>& drucken);

}  // namespace salrix::cli
