/*
 * Layers the drive map from built-in defaults, the INI file and the environment, in that order
 * because later settings override earlier ones.
 */
#include "install/laufwerke_einrichten.h"

#include <cstdlib>

#include "platform/xdg/basisordner.h"

namespace deplox {

plattform::TLaufwerke DeploxLaufwerke() {
  plattform::TLaufwerke laufwerke;
  laufwerke.Setzen('C', plattform::XdgDatenOrdner() / "deplox" / "c", true);
  laufwerke.Setzen('Z', "/");
  laufwerke.AusIniSetzen(plattform::XdgKonfigOrdner() / "deplox" / "LAUFWERKE.INI");
  // getenv gives null for an unset variable.
  if (const char* text = std::getenv("DEPLOX_LAUFWERKE")) laufwerke.AusTextSetzen(text);
  return laufwerke;
}

}  // namespace deplox
