#pragma once
// The entries of the chart's module (lib/salrix/salrix-kurve.so), which only `salrix kurve` loads
// (calc/cli/fenster_laden.h): one declaration for the module and the loader.
#include <filesystem>

#include "calc/reports/lohnkurve.h"

// The chart as a picture of `art` (TKurvenbildart) in `datei`, written whole at the end through
// the one writer that replaces a file. Its exceptions pass through to the program.
extern "C" void SalrixKurveSchreiben(const salrix::TLohnkurve& kurve, int art, const std::filesystem::path& datei,
                                     int breite, int hoehe);

// The chart in a window of its own; the exit code. Nothing is thrown out.
extern "C" int SalrixKurveZeigen(const salrix::TLohnkurve& kurve, int breite, int hoehe, const char* ohneFenstersystem);
