/*
 * Settles the parameters the installer starts with, and opens a folder dialog just when neither
 * they nor the current folder lead to a script.
 */
#include "install/window/diskettenordner.h"

#include <QDir>

#include "platform/fenster/dialoge.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {

std::optional<std::vector<std::string>> DiskettenordnerWaehlen(const plattform::TDosDateisystem& dos,
                                                               const std::vector<std::string>& parameter) {
  if (!parameter.empty() || dos.DateiVorhanden("INSTALL.INI")) return parameter;
  const std::optional<QString> ordner =
      plattform::Ordnerwahl(QStringLiteral("Ordner der ersten Diskette (mit INSTALL.INI) wählen"), QDir::homePath());
  if (!ordner) return std::nullopt;
  // Given the form of a command line parameter, so that SkriptLesen enters the chosen folder like
  // one that was typed.
  return std::vector<std::string>{
      "PATH=" + plattform::Utf8ZuCp1252(ordner->toStdString(), plattform::TUngueltigesUtf8::Fragezeichen)};
}

}  // namespace deplox
