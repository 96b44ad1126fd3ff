#pragma once
// The platform's clock and timer on Qt: a monotonic clock and a precise single-shot timer, so
// that a second counted down is a second.
#include <QElapsedTimer>
#include <QTimer>

#include "platform/windows/zeitgeber.h"

namespace plattform {

class TQtZeitgeber : public TZeitgeber {
 public:
  TQtZeitgeber();
  double Jetzt() override;
  void Wecken(double zeitpunkt, std::function<void()> wecken) override;
  void Abstellen() override;

 private:
  QElapsedTimer uhr_;
  QTimer zeitgeber_;
  std::function<void()> wecken_;
};

}  // namespace plattform
