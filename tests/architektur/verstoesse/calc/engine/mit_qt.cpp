#include <vector>
#include <QString>
