#pragma once
// The installer's drive map: C: is $XDG_DATA_HOME/deplox/c (created when first used) and Z: is
// the host's root, so every host path is reachable as "Z:\…"; $XDG_CONFIG_HOME/deplox/
// LAUFWERKE.INI (section "Laufwerke", keys "C", "D", …) sets other folders, and the environment
// variable DEPLOX_LAUFWERKE ("C=/tmp/x;D=/media/floppy") overrides both.
#include "platform/dos/laufwerke.h"

namespace deplox {

plattform::TLaufwerke DeploxLaufwerke();

}  // namespace deplox
