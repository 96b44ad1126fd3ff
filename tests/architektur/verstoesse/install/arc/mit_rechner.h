#include "platform/zeichensatz/cp850.h"
#include "calc/engine/zahlen.h"
