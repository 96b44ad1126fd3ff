#include "platform/windows/qt/qt_zeitgeber.h"

#include <cmath>
#include <utility>

namespace plattform {

TQtZeitgeber::TQtZeitgeber() {
  uhr_.start();
  zeitgeber_.setSingleShot(true);
  zeitgeber_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&zeitgeber_, &QTimer::timeout, [this] {
    if (std::function<void()> wecken = std::exchange(wecken_, nullptr)) wecken();
  });
}

// A day count that starts where Now would be today matters to nobody: only differences count.
double TQtZeitgeber::Jetzt() { return static_cast<double>(uhr_.nsecsElapsed()) / 1e6 / kMillisekundenJeTag; }

void TQtZeitgeber::Wecken(double zeitpunkt, std::function<void()> wecken) {
  wecken_ = std::move(wecken);
  // Rounded up, so that the time has passed when the timer fires.
  const double ms = std::ceil((zeitpunkt - Jetzt()) * kMillisekundenJeTag);
  zeitgeber_.start(ms > 0 ? static_cast<int>(ms) : 0);
}

void TQtZeitgeber::Abstellen() {
  zeitgeber_.stop();
  wecken_ = nullptr;
}

}  // namespace plattform
