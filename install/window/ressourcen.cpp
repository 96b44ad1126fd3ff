/*
 * Registers the window's Qt resources on the first call and skips later ones.
 */
#include "install/window/ressourcen.h"

#include <QtGlobal>

static void DeploxRessourcen() { Q_INIT_RESOURCE(deplox_fenster); }

namespace deplox {

void RessourcenLaden() {
  static const bool geladen = (DeploxRessourcen(), true);
  (void)geladen;
}

}  // namespace deplox
