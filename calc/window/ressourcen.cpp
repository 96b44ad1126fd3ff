#include "calc/window/ressourcen.h"

#include <QApplication>
#include <QtGlobal>

static void SalrixRessourcen() { Q_INIT_RESOURCE(salrix_fenster); }

namespace salrix {
namespace {

void Einrichten() {
  SalrixRessourcen();
  // Without a desktop Qt knows only the empty theme hicolor; Debian's own theme then serves. Set
  // before the first icon is looked up, which Qt remembers.
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

}  // namespace

void RessourcenLaden() {
  static const bool geladen = (Einrichten(), true);
  (void)geladen;
}

QIcon Symbol(const char* name, QStyle::StandardPixmap ersatz) {
  RessourcenLaden();
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(ersatz));
}

}  // namespace salrix
