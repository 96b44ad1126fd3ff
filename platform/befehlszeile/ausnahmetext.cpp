/*
 * Turns an exception into one line of German text: AusnahmeText rethrows it to learn its type and
 * asks PlattformAusnahmeText first, whose nullopt leads to the general wording.
 */
#include "platform/befehlszeile/ausnahmetext.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "platform/befehlszeile/standardkanaele.h"
#include "platform/datei/ersetzende_datei.h"
#include "platform/datei/systemfehler.h"
#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace plattform {

std::optional<std::string> PlattformAusnahmeText(const std::exception& ausnahme) {
  if (dynamic_cast<const EStandardausgabe*>(&ausnahme) || dynamic_cast<const ESchreibfehler*>(&ausnahme) ||
      dynamic_cast<const EModul*>(&ausnahme)) {
    return ausnahme.what();
  }
  if (dynamic_cast<const std::bad_alloc*>(&ausnahme)) return "Nicht gen\xC3\xBCgend Arbeitsspeicher";
  // Tested before std::system_error, its base class, whose branch would match too and lose the
  // path.
  if (const auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&ausnahme)) {
    std::string text = SystemfehlerText(f->code().value());
    if (!f->path1().empty()) text.append(": ").append(Sichtbar(f->path1().string()));
    return text;
  }
  if (const auto* f = dynamic_cast<const std::system_error*>(&ausnahme)) {
    // A number means a system error only within these categories; a std::ios_base::failure with
    // std::iostream_category, for example, falls through to nullopt.
    if (f->code().category() == std::generic_category() || f->code().category() == std::system_category()) {
      return SystemfehlerText(f->code().value());
    }
  }
  return std::nullopt;
}

std::string AusnahmeText(std::exception_ptr ausnahme) {
  // The pointer must not be null, as std::rethrow_exception requires; what is thrown without
  // deriving from std::exception has no text to add.
  try {
    std::rethrow_exception(std::move(ausnahme));
  } catch (const std::exception& f) {
    if (auto text = PlattformAusnahmeText(f)) return *std::move(text);
    return "Unerwarteter Fehler: " + Sichtbar(f.what());
  } catch (...) {
    return "Unerwarteter Fehler";
  }
}

}  // namespace plattform
