#include "calc/window/kurvenbild.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "calc/reports/abrechnungstexte.h"
#include "calc/window/ressourcen.h"
#include "platform/fenster/schriften.h"
#include "platform/fenster/text.h"

namespace salrix {
namespace {

// The colour of each area, by the slip's caption it carries: the payout green, the taxes warm,
// pension and unemployment blue, health and care teal, what the employer adds below the axis light.
struct TFarbe {
  std::string_view Name;
  QRgb Farbe;
};
constexpr TFarbe kFarben[] = {
    {"Auszahlungsbetrag", 0x4caf50},
    {"Lohnsteuer", 0xc62828},
    {"Solidarit\xE4tszuschlag", 0xef6c00},
    {"Kirchensteuer", 0x8e24aa},
    {"Rentenversicherungsbeitrag", 0x1565c0},
    {"Arbeitslosenversicherung", 0x64b5f6},
    {kLabel15Beitrag, 0x00897b},
    {kLabel19Beitrag, 0x80cbc4},
    {kLabel15Zuschuss, 0xaed581},
    {kLabel19Zuschuss, 0xdcedc8},
    {"Kindergeld", 0xfdd835},
};

QColor Farbe(const std::string& name) {
  for (const TFarbe& f : kFarben) {
    if (f.Name == name) return QColor(f.Farbe);
  }
  return QColor(Qt::gray);
}

QFont Schrift(int punkte, bool fett = false) {
  QFont schrift(plattform::Ersatzschrift(QStringLiteral("MS Sans Serif")));
  schrift.setPointSize(punkte);
  schrift.setBold(fett);
  return schrift;
}

// A tick every 1, 2, 2.5 or 5 times a power of ten, about `ziel` of them over `spanne`.
qreal Teilung(qreal spanne, int ziel) {
  const qreal roh = spanne / ziel;
  qreal zehner = 1.0;
  while (zehner * 10.0 <= roh) zehner *= 10.0;
  while (zehner > roh && zehner > 1e-9) zehner /= 10.0;
  for (const qreal faktor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (zehner * faktor >= roh) return zehner * faktor;
  }
  return zehner * 10.0;
}

// An axis from `von` to `bis`, widened to whole ticks, its ticks counted from 0.
QValueAxis* Achse(QChart& diagramm, const std::string& titel, qreal von, qreal bis, int teile, Qt::Alignment seite) {
  auto* achse = new QValueAxis(&diagramm);
  achse->setTitleText(plattform::AusCp1252(titel));
  achse->setTitleFont(Schrift(9));
  achse->setLabelsFont(Schrift(8));
  const qreal teilung = Teilung(bis - von, teile);
  achse->setRange(std::floor(von / teilung) * teilung, std::ceil(bis / teilung) * teilung);
  achse->setTickType(QValueAxis::TicksDynamic);
  achse->setTickAnchor(0.0);
  achse->setTickInterval(teilung);
  achse->setLabelFormat(QStringLiteral("%.0f"));
  diagramm.addAxis(achse, seite);
  return achse;
}

void Anhaengen(QAbstractSeries* reihe, QChart& diagramm, QValueAxis* x, QValueAxis* y) {
  diagramm.addSeries(reihe);
  reihe->attachAxis(x);
  reihe->attachAxis(y);
}

// The names of the ceilings run up along their lines, from the top of the plot area, and move
// with it.
void GrenzenBeschriften(QChart& diagramm, const TLohnkurve& kurve, QAbstractSeries* reihe) {
  // Each on a light ground, so that it stays legible where it crosses the areas and the line.
  std::vector<QGraphicsRectItem*> schilder;
  for (const TBeitragsgrenze& g : kurve.Grenzen) {
    auto* schild = new QGraphicsRectItem(&diagramm);
    auto* text = new QGraphicsSimpleTextItem(plattform::AusCp1252(g.Name), schild);
    text->setFont(Schrift(8));
    text->setBrush(QColor(0x42, 0x42, 0x42));
    schild->setRect(text->boundingRect().adjusted(-2.0, 0.0, 2.0, 0.0));
    schild->setBrush(QColor(255, 255, 255, 200));
    schild->setPen(Qt::NoPen);
    schild->setRotation(-90.0);
    schild->setZValue(1000.0);  // above the series
    schilder.push_back(schild);
  }
  // The chart outlives the curve it was built from: the lines' places are kept here.
  std::vector<qreal> stellen;
  for (const TBeitragsgrenze& g : kurve.Grenzen) stellen.push_back(static_cast<qreal>(g.Brutto));
  const auto setzen = [&diagramm, reihe, schilder, stellen] {
    for (std::size_t i = 0; i < schilder.size(); ++i) {
      const QRectF masse = schilder[i]->rect();
      const qreal x = diagramm.mapToPosition(QPointF(stellen[i], 0.0), reihe).x();
      schilder[i]->setPos(x - masse.height() - 1.0, diagramm.plotArea().top() + masse.right() + 6.0);
    }
  };
  QObject::connect(&diagramm, &QChart::plotAreaChanged, &diagramm, setzen);
}

}  // namespace

std::unique_ptr<QChart> KurvendiagrammBauen(const TLohnkurve& kurve) {
  auto diagramm = std::make_unique<QChart>();
  diagramm->setTitle(QStringLiteral("<span style=\"font-size:14pt; font-weight:bold\">%1</span><br>%2")
                         .arg(plattform::AusCp1252(kurve.Titel).toHtmlEscaped(),
                              plattform::AusCp1252(kurve.Untertitel).toHtmlEscaped()));
  diagramm->setTitleFont(Schrift(10));
  diagramm->setAnimationOptions(QChart::NoAnimation);
  diagramm->legend()->setAlignment(Qt::AlignRight);
  diagramm->legend()->setFont(Schrift(8));

  const std::size_t n = kurve.Punkte.size();
  std::vector<qreal> brutto(n);
  for (std::size_t i = 0; i < n; ++i) brutto[i] = static_cast<qreal>(kurve.Punkte[i].Brutto) / 100.0;

  // Each area lies on the sum of those before it on its side of the axis.
  std::vector<qreal> oben(n, 0.0);
  std::vector<qreal> unten(n, 0.0);
  std::vector<QAreaSeries*> flaechen;
  for (const TKurvenflaeche& f : kurve.Flaechen) {
    std::vector<qreal>& summe = f.Unten ? unten : oben;
    auto* untere = new QLineSeries(diagramm.get());
    auto* obere = new QLineSeries(diagramm.get());
    QList<QPointF> von;
    QList<QPointF> bis;
    von.reserve(static_cast<qsizetype>(n));
    bis.reserve(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i) {
      von.append({brutto[i], summe[i]});
      summe[i] += static_cast<qreal>(f.Werte[i]);
      bis.append({brutto[i], summe[i]});
    }
    untere->replace(von);
    obere->replace(bis);
    auto* flaeche = new QAreaSeries(obere, untere);
    flaeche->setName(plattform::AusCp1252(f.Name));
    const QColor farbe = Farbe(f.Name);
    flaeche->setBrush(farbe);
    flaeche->setPen(QPen(farbe.darker(115), 0.5));
    flaechen.push_back(flaeche);
  }

  const qreal xVon = n ? brutto.front() : 0.0;
  const qreal xBis = n > 1 ? brutto.back() : xVon + 1.0;
  const qreal yVon = n ? std::min(0.0, *std::min_element(unten.begin(), unten.end())) : 0.0;
  const qreal yBis = n ? std::max(1.0, *std::max_element(oben.begin(), oben.end())) : 1.0;
  QValueAxis* x = Achse(*diagramm, kurve.AchseBrutto, xVon, xBis, 10, Qt::AlignBottom);
  x->setRange(xVon, xBis);
  QValueAxis* y = Achse(*diagramm, kurve.AchseBetrag, yVon, yBis, 10, Qt::AlignLeft);
  // Shares of 0 to 100 % (more where the deductions take more than the next 100 DM); below 0 only
  // at the health ceiling, where the subsidies begin, which is cut off.
  qreal hoechste = 100.0;
  for (const TKurvenpunkt& p : kurve.Punkte) hoechste = std::max(hoechste, static_cast<qreal>(p.Grenzbelastung));
  QValueAxis* y2 = Achse(*diagramm, kurve.AchseGrenzbelastung, 0.0, std::min(hoechste, 200.0), 10, Qt::AlignRight);
  y2->setGridLineVisible(false);
  for (QAreaSeries* f : flaechen) Anhaengen(f, *diagramm, x, y);

  std::vector<QLineSeries*> grenzen;
  for (const TBeitragsgrenze& g : kurve.Grenzen) {
    auto* linie = new QLineSeries(diagramm.get());
    linie->append(static_cast<qreal>(g.Brutto), y->min());
    linie->append(static_cast<qreal>(g.Brutto), y->max());
    linie->setPen(QPen(QColor(0x42, 0x42, 0x42), 1.5, Qt::DashLine));
    Anhaengen(linie, *diagramm, x, y);
    grenzen.push_back(linie);
  }

  auto* grenzbelastung = new QLineSeries(diagramm.get());
  grenzbelastung->setName(plattform::AusCp1252(kurve.NameGrenzbelastung));
  QList<QPointF> punkte;
  punkte.reserve(static_cast<qsizetype>(n));
  // Held within the axis as the plot area would cut it off: SVG Tiny, as Qt writes it, cuts
  // nothing off.
  for (std::size_t i = 0; i < n; ++i) {
    punkte.append({brutto[i], std::clamp(static_cast<qreal>(kurve.Punkte[i].Grenzbelastung), y2->min(), y2->max())});
  }
  grenzbelastung->replace(punkte);
  grenzbelastung->setPen(QPen(QColor(0x21, 0x21, 0x21), 1.25));
  Anhaengen(grenzbelastung, *diagramm, x, y2);

  // The ceilings are named at their lines, not in the legend.
  for (QLineSeries* linie : grenzen) {
    for (QLegendMarker* marke : diagramm->legend()->markers(linie)) marke->setVisible(false);
  }
  if (!kurve.Grenzen.empty()) GrenzenBeschriften(*diagramm, kurve, grenzen.front());
  return diagramm;
}

QByteArray KurvenbildBilden(const TLohnkurve& kurve, TKurvenbildart art, int breite, int hoehe) {
  QGraphicsScene szene;
  QChart* diagramm = KurvendiagrammBauen(kurve).release();
  szene.addItem(diagramm);  // the scene owns it from here
  const QRectF flaeche(0, 0, breite, hoehe);
  diagramm->setGeometry(flaeche);
  szene.setSceneRect(flaeche);
  // The chart lays out its plot area and its series when its geometry's change is handled.
  QCoreApplication::processEvents();

  QByteArray bytes;
  QBuffer puffer(&bytes);
  puffer.open(QIODevice::WriteOnly);
  const auto zeichnen = [&](QPaintDevice& geraet, const QRectF& ziel) {
    QPainter maler(&geraet);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    szene.render(&maler, ziel, flaeche);
  };
  switch (art) {
    case TKurvenbildart::Png: {
      QImage bild(breite, hoehe, QImage::Format_RGB32);
      bild.fill(Qt::white);
      zeichnen(bild, flaeche);
      bild.save(&puffer, "PNG");
      break;
    }
    case TKurvenbildart::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&puffer);
      svg.setSize(QSize(breite, hoehe));
      // At 96 to the inch its size in mm is that many CSS pixels, as every SVG viewer counts them.
      svg.setResolution(96);
      svg.setViewBox(flaeche);
      svg.setTitle(plattform::AusCp1252(kurve.Titel));
      svg.setDescription(plattform::AusCp1252(kurve.Untertitel));
      zeichnen(svg, flaeche);
      break;
    }
    case TKurvenbildart::Pdf: {
      QPdfWriter pdf(&puffer);
      pdf.setTitle(plattform::AusCp1252(kurve.Titel));
      pdf.setCreator(QStringLiteral("SALRIX"));
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
      zeichnen(pdf, QRectF(0, 0, pdf.width(), pdf.height()));
      break;
    }
  }
  puffer.close();
  return bytes;
}

TKurvenfenster::TKurvenfenster(const TLohnkurve& kurve, int breite, int hoehe)
    : QChartView(KurvendiagrammBauen(kurve).release()) {
  setWindowTitle(plattform::AusCp1252(kurve.Fenstertitel));
  setWindowIcon(Programmsymbol());
  setRenderHint(QPainter::Antialiasing);
  resize(breite, hoehe);
}

void TKurvenfenster::keyPressEvent(QKeyEvent* ereignis) {
  if (ereignis->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QChartView::keyPressEvent(ereignis);
}

}  // namespace salrix
