// The module of systemdrucker.h: Qt's printers, and nothing of the platform's static libraries,
// so that no object of theirs exists twice.
#include "platform/fenster/systemdrucker_modul.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace {

// Qt's key for the CUPS options of a job (its print support's own, since Qt 5).
constexpr auto kCupsOptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);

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
  // Qt turns the pages and tells CUPS not to turn them again; the job's orientation is also its
  // IPP attribute, the per-job setting a printer and its queue read (3 portrait, 4 landscape).
  drucker->printEngine()->setProperty(
      kCupsOptionen, QStringList{QStringLiteral("orientation-requested"),
                                 ausrichtung == QPageLayout::Landscape ? QStringLiteral("4") : QStringLiteral("3")});
  return drucker;
}

void Abbrechen(QPagedPaintDevice* geraet) {
  if (auto* drucker = dynamic_cast<QPrinter*>(geraet)) drucker->abort();
}

constexpr plattform::TSystemdruckerModul kModul{Standarddrucker, Vorhanden, Oeffnen, Abbrechen};

}  // namespace

const plattform::TSystemdruckerModul* PlattformSystemdrucker() { return &kModul; }
