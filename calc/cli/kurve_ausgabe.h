#pragma once
// The pay's chart as a picture file and in its window. The command line itself knows no Qt: the
// program hands it the chart's module when it is built with its window.
#include <filesystem>

#include "calc/reports/lohnkurve.h"

namespace salrix::cli {

struct TKurvenzeichner {
  // Writes the picture of `art` (a TKurvenbildart) into `datei`.
  void (*Schreiben)(const TLohnkurve& kurve, int art, const std::filesystem::path& datei, int breite, int hoehe);
  // Shows the window until it is closed; its exit code.
  int (*Zeigen)(const TLohnkurve& kurve, int breite, int hoehe, const char* ohneFenstersystem);
};

void KurvenzeichnerSetzen(const TKurvenzeichner& zeichner);

// EAufruf when the program was built without the means to draw.
void KurveSchreiben(const TLohnkurve& kurve, TKurvenbildart art, const std::filesystem::path& datei, int breite,
                    int hoehe);
int KurveZeigen(const TLohnkurve& kurve, int breite, int hoehe, const char* ohneFenstersystem);

}  // namespace salrix::cli
