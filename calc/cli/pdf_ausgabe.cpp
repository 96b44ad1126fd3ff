/*
 * Passes print jobs to the one function pointer registered through PdfDruckenSetzen; while it is
 * null, InPdfDrucken throws EAufruf and the caller's callback is not run.
 */
#include "calc/cli/pdf_ausgabe.h"

#include "platform/befehlszeile/optionen.h"

namespace salrix::cli {
namespace {

TPdfDrucken& Drucken() {
  static TPdfDrucken drucken = nullptr;
  return drucken;
}

}  // namespace

void PdfDruckenSetzen(TPdfDrucken drucken) { Drucken() = drucken; }

void InPdfDrucken(const std::filesystem::path& datei, const std::function<void(plattform::TDrucker&)>& drucken) {
  if (Drucken() == nullptr)
    throw plattform::EAufruf("Dieses SALRIX ist ohne Qt gebaut und schreibt keine PDF-Dateien.");
  Drucken()(datei, drucken);
}

}  // namespace salrix::cli
