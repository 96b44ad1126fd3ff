// The module of systemdrucker.h: Qt's printers, and nothing of the platform's static libraries,
// so that no object of theirs exists twice.
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/fenster/systemdrucker.h"

namespace {

QString Standarddrucker() {
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  return standard.isNull() ? QString() : standard.printerName();
}

bool Vorhanden(const QString& name) { return !QPrinterInfo::printerInfo(name).isNull(); }

QPagedPaintDevice* Oeffnen(const QString& name, int aufloesung, const QString& dokument,
                           QPageLayout::Orientation ausrichtung) {
  auto* drucker = new QPrinter(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
  drucker->setResolution(aufloesung);
  drucker->setDocName(dokument);
  drucker->setPageOrientation(ausrichtung);
  return drucker;
}

void Abbrechen(QPagedPaintDevice* geraet) {
  if (auto* drucker = dynamic_cast<QPrinter*>(geraet)) drucker->abort();
}

constexpr plattform::TSystemdruckerModul kModul{Standarddrucker, Vorhanden, Oeffnen, Abbrechen};

}  // namespace

extern "C" __attribute__((visibility("default"))) const plattform::TSystemdruckerModul* PlattformSystemdrucker() {
  return &kModul;
}
