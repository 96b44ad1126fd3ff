#pragma once
// The picture of the pay over a range of grosses (calc/reports/lohnkurve.h) drawn with Qt Charts:
// as a PNG, SVG or PDF file, drawn offscreen, and in a window of its own.
#include <QByteArray>
#include <QChartView>
#include <memory>

#include "calc/reports/lohnkurve.h"

class QChart;

namespace salrix {

// The chart with its stacked areas, the marginal rate on an axis of its own and the ceilings.
std::unique_ptr<QChart> KurvendiagrammBauen(const TLohnkurve& kurve);

// The file's bytes: PNG and SVG of `breite` x `hoehe` pixels; the PDF an A4 page in landscape
// with the chart laid out at that size. Needs the application object.
QByteArray KurvenbildBilden(const TLohnkurve& kurve, TKurvenbildart art, int breite, int hoehe);

// The chart in a window of its own: resizable, Escape closes it.
class TKurvenfenster : public QChartView {
 public:
  TKurvenfenster(const TLohnkurve& kurve, int breite, int hoehe);

 protected:
  void keyPressEvent(QKeyEvent* ereignis) override;
};

}  // namespace salrix
