#pragma once
// The calculator's window and its PDF printer live in a module beside the program
// (lib/salrix/salrix-fenster.so from its bin/), loaded only when one of them is needed; the
// chart of `kurve` in one of its own.
#include <filesystem>
#include <functional>

#include "calc/reports/lohnkurve.h"
#include "platform/druck/drucker.h"

namespace salrix::cli {

// Opens the window and returns its exit code; without a graphical session it prints
// `ohneFenstersystem` and ends with exit code 2. A module that is missing or cannot be loaded is
// told in German, exit code 2.
int FensterOeffnen(int argc, char** argv, const char* ohneFenstersystem);

// The PDF printer of the module (a TPdfDrucken); plattform::EModul when it cannot be loaded.
void ModulInPdfDrucken(const std::filesystem::path& datei, const std::function<void(plattform::TDrucker&)>& drucken);

// The chart's module lib/salrix/salrix-kurve.so, with Qt Charts: its picture writer and its window
// (a TKurvenzeichner); plattform::EModul when it cannot be loaded.
void ModulKurveSchreiben(const TLohnkurve& kurve, int art, const std::filesystem::path& datei, int breite, int hoehe);
int ModulKurveZeigen(const TLohnkurve& kurve, int breite, int hoehe, const char* ohneFenstersystem);

}  // namespace salrix::cli
