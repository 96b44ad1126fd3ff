#pragma once
// A picture compiled into the program as the pixels its file decodes to (bild_einbetten makes
// them at build time). Reading a picture file at run time finds Qt's image format plugins and
// decodes the file, which takes longer than building the rest of a window; a window's icon is
// needed before the window is on the screen.
#include <QIcon>
#include <QImage>

namespace plattform {

struct TRohbild {
  int Breite;
  int Hoehe;
  int Zeilenlaenge;
  // QImage::Format of the decoded file, kept so that every conversion after it is Qt's own.
  int Format;
  const unsigned char* Daten;
  // The file's colour space as an ICC profile (none: Laenge 0). Qt draws no differently for it,
  // but it belongs to what the file decodes to.
  const unsigned char* Farbraum;
  int FarbraumLaenge;
};

// The image refers to the program's own pixels.
QImage Rohbild(const TRohbild& bild);
// The icon that QIcon(file) gives for the picture's file.
QIcon RohbildSymbol(const TRohbild& bild);

}  // namespace plattform
