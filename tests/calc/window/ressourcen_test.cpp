// The program's icon compiled in against the picture file it was made from: what Qt makes of
// either is the same at every size, mode and scale.
#include "calc/window/ressourcen.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

TEST(Programmsymbol, GleichtDemBildAusDerDatei) {
  salrix::RessourcenLaden();
  const QIcon datei(QStringLiteral(":/salrix/symbol/salrix-64.png"));
  const QIcon eingebaut = salrix::Programmsymbol();
  ASSERT_FALSE(datei.isNull());
  EXPECT_EQ(eingebaut.availableSizes(), datei.availableSizes());
  for (const int groesse : {16, 24, 32, 48, 64, 96, 128}) {
    for (const qreal skala : {1.0, 1.25, 2.0}) {
      for (const QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        const QImage soll = datei.pixmap(QSize(groesse, groesse), skala, modus).toImage();
        const QImage ist = eingebaut.pixmap(QSize(groesse, groesse), skala, modus).toImage();
        ASSERT_FALSE(soll.isNull());
        EXPECT_EQ(ist, soll) << groesse << " px at scale " << skala << ", mode " << modus;
        EXPECT_EQ(ist.format(), soll.format());
        EXPECT_EQ(ist.devicePixelRatio(), soll.devicePixelRatio());
      }
    }
  }
}

}  // namespace
