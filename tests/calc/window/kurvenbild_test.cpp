// The pay's chart with Qt Charts, offscreen: what it draws, and its window.
#include "calc/window/kurvenbild.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

namespace salrix {
namespace {

TLohnkurve Kurve(std::uint8_t klasse = 1) {
  TLohnEingabe e;
  e.Steuerklasse = klasse;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  return LohnkurveBerechnen(e, TKurvenbereich{});
}

QStringList Legende(QChart& diagramm) {
  QStringList namen;
  for (QLegendMarker* marke : diagramm.legend()->markers()) {
    if (marke->isVisible()) namen << marke->label();
  }
  return namen;
}

TEST(Kurvenbild, FlaechenGrenzbelastungUndGrenzen) {
  const TLohnkurve kurve = Kurve();
  // The legend's markers are what it shows once the chart is laid out in its view.
  QChartView ansicht(KurvendiagrammBauen(kurve).release());
  ansicht.resize(1200, 800);
  ansicht.show();
  QCoreApplication::processEvents();
  QChart* diagramm = ansicht.chart();
  EXPECT_EQ(Legende(*diagramm),
            (QStringList{"Auszahlungsbetrag", "Lohnsteuer", "Solidaritätszuschlag", "Rentenversicherungsbeitrag",
                         "Arbeitslosenversicherung", "Krankenkassenbeitrag", "Pflegeversicherung",
                         "Arbeitgeberzuschuß freiw. Krankenkasse", "Arbeitgeberzuschuß Pflegeversicherung",
                         "Grenzbelastung: Abzüge von den nächsten 100 DM"}));
  EXPECT_TRUE(diagramm->title().contains("Steuerklasse I, keine Kinder, KV 13,5 %, PV 1,7 %, 1997"));

  // Each area lies on the one before it: the payout's top is the wage tax's bottom.
  const QList<QAbstractSeries*> reihen = diagramm->series();
  auto* auszahlung = qobject_cast<QAreaSeries*>(reihen[0]);
  auto* lohnsteuer = qobject_cast<QAreaSeries*>(reihen[1]);
  ASSERT_TRUE(auszahlung && lohnsteuer);
  EXPECT_EQ(auszahlung->upperSeries()->points(), lohnsteuer->lowerSeries()->points());
  EXPECT_EQ(auszahlung->upperSeries()->count(), 1501);
  EXPECT_EQ(auszahlung->upperSeries()->at(500), QPointF(5000.0, static_cast<qreal>(kurve.Flaechen[0].Werte[500])));
  // The subsidies hang below the axis.
  auto* zuschuss = qobject_cast<QAreaSeries*>(reihen[7]);
  EXPECT_EQ(zuschuss->lowerSeries()->at(1500).y(), 0.0);
  EXPECT_EQ(zuschuss->upperSeries()->at(1500).y(), -415.13);

  // Two ceilings, each a line from the bottom of the amounts' axis to its top.
  int grenzen = 0;
  for (QAbstractSeries* r : reihen) {
    auto* linie = qobject_cast<QLineSeries*>(r);
    if (linie && linie->count() == 2 && linie->at(0).x() == linie->at(1).x()) {
      ++grenzen;
      EXPECT_TRUE(linie->at(0).x() == 6150.0 || linie->at(0).x() == 8200.0) << linie->at(0).x();
    }
  }
  EXPECT_EQ(grenzen, 2);

  const auto achsen = diagramm->axes(Qt::Vertical);
  ASSERT_EQ(achsen.size(), 2);
  auto* prozent = qobject_cast<QValueAxis*>(achsen[1]);
  EXPECT_EQ(prozent->titleText(), "Grenzbelastung (%)");
  EXPECT_EQ(prozent->min(), 0.0);
  EXPECT_EQ(prozent->max(), 100.0);
}

TEST(Kurvenbild, PngInDerGewuenschtenGroesse) {
  QImage bild;
  ASSERT_TRUE(bild.loadFromData(KurvenbildBilden(Kurve(3), TKurvenbildart::Png, 777, 555), "PNG"));
  EXPECT_EQ(bild.size(), QSize(777, 555));
  // Drawn, not blank: the payout's green stands in the plot.
  bool gruen = false;
  for (int x = 0; x < bild.width() && !gruen; x += 3) {
    for (int y = 0; y < bild.height() && !gruen; y += 3) gruen = bild.pixel(x, y) == qRgb(0x4c, 0xaf, 0x50);
  }
  EXPECT_TRUE(gruen);
}

TEST(Kurvenfenster, DeutscherTitelGroesseVeraenderbarEscapeSchliesst) {
  TKurvenfenster fenster(Kurve(), 1000, 700);
  fenster.show();
  EXPECT_EQ(fenster.windowTitle(), "SALRIX Lohnkurve");
  EXPECT_EQ(fenster.size(), QSize(1000, 700));
  EXPECT_LT(fenster.minimumWidth(), 1000);
  EXPECT_EQ(fenster.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  fenster.resize(640, 400);
  EXPECT_EQ(fenster.size(), QSize(640, 400));
  QKeyEvent andere(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::sendEvent(&fenster, &andere);
  EXPECT_TRUE(fenster.isVisible());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&fenster, &escape);
  EXPECT_FALSE(fenster.isVisible());
}

}  // namespace
}  // namespace salrix
