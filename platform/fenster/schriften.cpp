#include "platform/fenster/schriften.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <system_error>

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

namespace {

// The database's spelling of an installed family, empty when none has that name.
QString Installiert(const QString& gesucht) {
  for (const QString& familie : QFontDatabase::families()) {
    if (familie.compare(gesucht, Qt::CaseInsensitive) == 0) return familie;
  }
  return QString();
}

}  // namespace

bool FestbreitInstalliert(const QString& name) {
  const QString familie = Installiert(Ersatzschrift(name));
  return !familie.isEmpty() && QFontDatabase::isFixedPitch(familie);
}

QString Ersatzschrift(const QString& name) {
  const auto installiert = [](const QString& gesucht) { return Installiert(gesucht); };
  if (!installiert(name).isEmpty()) return name;
  // Qt keeps the stand-ins in lower case; the font's own spelling is the database's.
  for (const QString& ersatz : QFont::substitutes(name)) {
    QString familie = installiert(ersatz);
    if (!familie.isEmpty()) return familie;
  }
  return name;
}

// FcInit is the call Qt makes first; fontconfig keeps what it read for the whole process, and a
// later caller finds it done. Without a thread, or when fontconfig fails here, Qt reads as before.
TSchriftenVorlauf::TSchriftenVorlauf() {
  try {
    faden_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

TSchriftenVorlauf::~TSchriftenVorlauf() { Abwarten(); }

void TSchriftenVorlauf::Abwarten() {
  if (faden_.joinable()) faden_.join();
}

}  // namespace plattform
