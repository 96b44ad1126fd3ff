/*
 * Defines Zahl, declared in the included header, as the constant 1.
 */
#include "calc/engine/zahlen.h"
int Zahl() { return 1; }
