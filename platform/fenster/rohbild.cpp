/*
 * Wraps pixels compiled into the program as a QImage and turns that image into an icon by way of a
 * pixmap.
 */
#include "platform/fenster/rohbild.h"

#include <QByteArray>
#include <QColorSpace>
#include <QPixmap>

namespace plattform {

QImage Rohbild(const TRohbild& bild) {
  // This constructor copies nothing, so bild.Daten must outlive the image and its shared copies.
  QImage bildpunkte(bild.Daten, bild.Breite, bild.Hoehe, bild.Zeilenlaenge, static_cast<QImage::Format>(bild.Format));
  if (bild.FarbraumLaenge > 0) {
    bildpunkte.setColorSpace(QColorSpace::fromIccProfile(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bild.Farbraum), bild.FarbraumLaenge)));
  }
  return bildpunkte;
}

QIcon RohbildSymbol(const TRohbild& bild) { return QIcon(QPixmap::fromImage(Rohbild(bild))); }

}  // namespace plattform
