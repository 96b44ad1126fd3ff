#include "platform/fenster/schriften.h"

#include <QFont>
#include <QStringList>

namespace plattform {

void SchriftersatzEinrichten() {
  const QStringList serifenlos = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                  QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
  const QStringList festbreit = {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                                 QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), serifenlos);
  QFont::insertSubstitutions(QStringLiteral("System"), serifenlos);
  QFont::insertSubstitutions(QStringLiteral("Arial"), serifenlos);
  QFont::insertSubstitutions(QStringLiteral("Courier New"), festbreit);
  QFont::insertSubstitutions(QStringLiteral("Courier"), festbreit);
}

}  // namespace plattform
