#include "calc/window/ressourcen.h"

#include <QApplication>
#include <QtGlobal>

#include "platform/fenster/spaetes_symbol.h"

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
  return plattform::SpaetesSymbol([name, ersatz] {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(ersatz));
  });
}

QIcon Stilsymbol(QStyle::StandardPixmap bild) {
  return plattform::SpaetesSymbol([bild] { return QApplication::style()->standardIcon(bild); });
}

QIcon Programmsymbol() { return plattform::RohbildSymbol(kProgrammsymbol); }

QIcon Bild(const char* pfad) {
  RessourcenLaden();
  return plattform::SpaetesSymbol([pfad] { return QIcon(QString::fromLatin1(pfad)); });
}

}  // namespace salrix
