#pragma once
// The window's resources (help topics, pictures) live in the static library, which Qt finds
// only after they are named once.
#include <QIcon>
#include <QStyle>

namespace salrix {

void RessourcenLaden();

// A picture of the desktop's icon theme (freedesktop names), or the style's own where the theme
// has none.
QIcon Symbol(const char* name, QStyle::StandardPixmap ersatz);

}  // namespace salrix
