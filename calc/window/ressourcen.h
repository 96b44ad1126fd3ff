#pragma once
// The window's resources (help topics, pictures) live in the static library, which Qt finds
// only after they are named once.
#include <QIcon>
#include <QStyle>

#include "platform/fenster/rohbild.h"

namespace salrix {

void RessourcenLaden();

// The icons of the controls are found and decoded when first drawn (platform/fenster/
// spaetes_symbol.h): the theme's index and the pictures are not read before the window shows.

// A picture of the desktop's icon theme (freedesktop names), or the style's own where the theme
// has none.
QIcon Symbol(const char* name, QStyle::StandardPixmap ersatz);
// The style's own picture.
QIcon Stilsymbol(QStyle::StandardPixmap bild);
// A picture of the resources (":/salrix/symbol/…").
QIcon Bild(const char* pfad);

// symbol/salrix-64.png as compiled in: the window's icon is needed before the window shows.
extern const plattform::TRohbild kProgrammsymbol;
QIcon Programmsymbol();

}  // namespace salrix
