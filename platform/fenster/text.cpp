#include "platform/fenster/text.h"

#include "platform/zeichensatz/cp1252.h"

namespace plattform {

QString AusCp1252(std::string_view text) {
  const std::string utf8 = Cp1252ZuUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string NachCp1252(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // Qt's UTF-8 is always valid; a lone surrogate in the QString has become U+FFFD and then "?".
  return Utf8ZuCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                      TUngueltigesUtf8::Fragezeichen);
}

}  // namespace plattform
