#include "platform/fenster/text.h"
#include <QWidget>
