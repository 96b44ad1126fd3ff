#include "calc/engine/zahlen.h"
#include "install/arc/arc_inhalt.h"
