/*
 * Builds the complete message text before the base class is constructed, and keeps code, operation
 * and path separately for callers.
 */
#include "platform/dos/ea_fehler.h"

#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

std::string Text(int fehlercode, std::string_view vorgang, std::string_view pfad, std::string_view grund) {
  // The system's text is converted from UTF-8 because the message is cp1252; a given reason is
  // taken over unchanged.
  const std::string g =
      grund.empty() ? Utf8ZuCp1252(SystemfehlerText(fehlercode), TUngueltigesUtf8::Fragezeichen) : std::string(grund);
  return std::string(vorgang) + ": " + std::string(pfad) + " (" + g + ")";
}

}  // namespace

EEAFehler::EEAFehler(int fehlercode, std::string_view vorgang, std::string_view pfad, std::string_view grund)
    : std::runtime_error(Text(fehlercode, vorgang, pfad, grund)),
      fehlercode_(fehlercode),
      vorgang_(vorgang),
      pfad_(pfad) {}

}  // namespace plattform
