#include "calc/window/fenster_starten.h"
#include "tests/platform/programmlauf.h"
