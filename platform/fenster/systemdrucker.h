#pragma once
// The system's printers (CUPS, through Qt's print support) in a module of their own, loaded when
// a printout first asks for a printer: Qt's print support library costs a window's start
// nothing, and PDF printouts never load it.
#include <QPageLayout>
#include <QString>
#include <string>

class QPagedPaintDevice;

namespace plattform {

// The module's calls, as it hands them over.
struct TSystemdruckerModul {
  // The default printer's name; empty when there is none.
  QString (*Standarddrucker)();
  bool (*Vorhanden)(const QString& name);
  // A job on the printer `name`, at `aufloesung` units to the inch; the caller owns the device.
  QPagedPaintDevice* (*Oeffnen)(const QString& name, int aufloesung, const QString& dokument,
                                QPageLayout::Orientation ausrichtung);
  // Ends a job of Oeffnen's without printing it.
  void (*Abbrechen)(QPagedPaintDevice* geraet);
};

// The module qt-drucker.so of the program `programm` (lib/PROGRAMM/ beside its bin/, ModulPfad),
// loaded at the first call; null when it cannot be loaded (then said once on standard error) or
// no program is named, and there is no system printer.
const TSystemdruckerModul* Systemdrucker(const std::string& programm);

}  // namespace plattform
