#include "calc/window/ressourcen.h"

#include <QtGlobal>

static void SalrixRessourcen() { Q_INIT_RESOURCE(salrix_fenster); }

namespace salrix {

void RessourcenLaden() {
  static const bool geladen = (SalrixRessourcen(), true);
  (void)geladen;
}

}  // namespace salrix
