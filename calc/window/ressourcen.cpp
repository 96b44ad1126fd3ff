#include "calc/window/ressourcen.h"

#include <QApplication>
#include <QtGlobal>

static void SalrixRessourcen() { Q_INIT_RESOURCE(salrix_fenster); }

namespace salrix {

void RessourcenLaden() {
  static const bool geladen = (SalrixRessourcen(), true);
  (void)geladen;
}

QIcon Symbol(const char* name, QStyle::StandardPixmap ersatz) {
  // Without a desktop the theme is unset; Debian's own theme then serves.
  static const bool eingerichtet = (QIcon::setFallbackThemeName(QStringLiteral("Adwaita")), true);
  (void)eingerichtet;
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(ersatz));
}

}  // namespace salrix
