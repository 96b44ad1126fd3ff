// Opening the image plugins on a thread of their own while the main thread reads pictures: each
// picture comes out as it was written, during that and after it.
#include "platform/fenster/bildformate.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

QByteArray AlsPng(const QImage& bild) {
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  bild.save(&puffer, "PNG");
  return daten;
}

TEST(BildformateVorlauf, BilderKommenWieGeschrieben) {
  QImage bild(24, 16, QImage::Format_ARGB32);
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) bild.setPixel(x, y, qRgba(x * 10, y * 15, 200, 255 - x));
  }
  const QByteArray png = AlsPng(bild);
  const auto lesen = [&png] {
    QBuffer puffer;
    puffer.setData(png);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, "png");
    return leser.read().convertToFormat(QImage::Format_ARGB32);
  };
  {
    const plattform::TBildformateVorlauf vorlauf;
    for (int i = 0; i < 20; ++i) ASSERT_EQ(lesen(), bild) << "beim " << i << ". Lesen";
  }
  { const plattform::TBildformateVorlauf nochEinmal; }
  EXPECT_EQ(lesen(), bild);
}

}  // namespace
