#include "platform/dde/dde_server.h"
