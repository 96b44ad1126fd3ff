#include <QWidget>
#include "platform/zeichensatz/cp1252.h"
