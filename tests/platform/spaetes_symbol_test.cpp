// The late icon against the icon it stands for: the same pictures at every size, mode, state and
// scale, and made only when first asked for more than whether it is null.
#include "platform/fenster/spaetes_symbol.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Draws a filled circle with smooth edges on a transparent square, one pixel in from the border,
// so that scaling and blending differences show in the pixels.
QPixmap Flaeche(int groesse, QColor farbe) {
  QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing);
  maler.setBrush(farbe);
  maler.drawEllipse(1, 1, groesse - 2, groesse - 2);
  return QPixmap::fromImage(bild);
}

// Two sizes and an On state of their own, so that choosing and scaling both show.
QIcon Vorbild() {
  QIcon symbol;
  symbol.addPixmap(Flaeche(16, Qt::red));
  symbol.addPixmap(Flaeche(48, Qt::blue));
  symbol.addPixmap(Flaeche(24, Qt::green), QIcon::Normal, QIcon::On);
  return symbol;
}

// Paints onto an opaque white 64 by 64 image, so two icons can be compared pixel by pixel as they
// would appear on a widget.
QImage Gemalt(const QIcon& symbol, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) {
  QImage bild(64, 64, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::white);
  QPainter maler(&bild);
  symbol.paint(&maler, rechteck, Qt::AlignCenter, modus, zustand);
  return bild;
}

TEST(SpaetesSymbol, ErstGemachtWennMehrAlsNullGefragtIst) {
  // Counts how often the factory runs; the order of the checks below depends on it.
  int gemacht = 0;
  const QIcon spaet = plattform::SpaetesSymbol([&] {
    ++gemacht;
    return Vorbild();
  });
  QPushButton knopf;
  // The button stores a copy of the icon. Neither isNull nor the size hint may run the factory, so
  // a window can be laid out before any icon is made.
  knopf.setIcon(spaet);
  EXPECT_FALSE(knopf.icon().isNull());
  EXPECT_EQ(knopf.sizeHint(), [] {
    QPushButton mitVorbild;
    mitVorbild.setIcon(Vorbild());
    return mitVorbild.sizeHint();
  }()) << "a button lays out as with the icon itself";
  // Has to stand before the pixmap calls, as those make the icon.
  EXPECT_EQ(gemacht, 0);
  (void)spaet.pixmap(16);
  (void)spaet.pixmap(48);
  (void)knopf.icon().availableSizes();
  // Three requests, two to the original and one to the button's copy, lead to a single run, so
  // copies share the icon once it is made.
  EXPECT_EQ(gemacht, 1) << "made once, also for copies";
}

TEST(SpaetesSymbol, GleicheBilderWieDasSymbolSelbst) {
  const QIcon vorbild = Vorbild();
  const QIcon spaet = plattform::SpaetesSymbol(Vorbild);
  for (const QIcon::State zustand : {QIcon::Off, QIcon::On}) {
    for (const QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      EXPECT_EQ(spaet.availableSizes(modus, zustand), vorbild.availableSizes(modus, zustand));
      // 8 lies below the stored sizes, 16, 24 and 48 match one of them, 20 and 32 fall between and
      // 64 lies above, so picking, shrinking and the upper limit are all compared.
      for (const int groesse : {8, 16, 20, 24, 32, 48, 64}) {
        const QSize s(groesse, groesse);
        EXPECT_EQ(spaet.actualSize(s, modus, zustand), vorbild.actualSize(s, modus, zustand)) << groesse;
        // What styles draw: the pixmap at the scale of the screen.
        for (const qreal skala : {1.0, 1.25, 1.5, 2.0, 3.0}) {
          // Size 16 at scale 1.25, for example, asks for 20 device pixels, which no stored picture
          // has.
          const QPixmap a = spaet.pixmap(s, skala, modus, zustand);
          const QPixmap b = vorbild.pixmap(s, skala, modus, zustand);
          EXPECT_EQ(a.size(), b.size()) << groesse << " " << skala;
          EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << groesse << " " << skala;
          EXPECT_EQ(a.toImage(), b.toImage()) << groesse << " " << skala << " " << modus << " " << zustand;
        }
        // The offset of 3 and 5 shows a picture drawn at the wrong place. At size 64 the rectangle
        // runs over the image's edge and is clipped alike for both icons.
        const QRect rechteck(3, 5, groesse, groesse);
        EXPECT_EQ(Gemalt(spaet, rechteck, modus, zustand), Gemalt(vorbild, rechteck, modus, zustand)) << groesse;
      }
    }
  }
}

TEST(SpaetesSymbol, NameUndNullWieBeimSymbol) {
  // The theme has no icon of this name, so fromTheme falls back to Vorbild. The late icon must
  // report the same name as one made directly this way.
  const QIcon spaet =
      plattform::SpaetesSymbol([] { return QIcon::fromTheme(QStringLiteral("gibt-es-nicht"), Vorbild()); });
  EXPECT_FALSE(spaet.isNull());
  EXPECT_EQ(spaet.name(), QIcon::fromTheme(QStringLiteral("gibt-es-nicht"), Vorbild()).name());
  const QIcon leer = plattform::SpaetesSymbol([] { return QIcon(); });
  // isNull answers without running the factory, so it cannot know yet that the result is empty.
  // The availableSizes call below makes the icon, and from then on isNull gives the true answer.
  EXPECT_FALSE(leer.isNull()) << "before it is made";
  (void)leer.availableSizes();
  EXPECT_TRUE(leer.isNull()) << "once made, what the icon is";
}

}  // namespace
