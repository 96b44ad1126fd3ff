/*
 * Rethrows a stored exception so that the handlers sort it by type and turn it into a German
 * message. The first match wins, so derived types stand before their bases: filesystem_error
 * before system_error, and that before exception.
 */
#include "platform/befehlszeile/ausnahmetext.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "platform/befehlszeile/standardkanaele.h"
#include "platform/datei/ersetzende_datei.h"
#include "platform/datei/systemfehler.h"
#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace plattform {

std::string AusnahmeText(std::exception_ptr ausnahme) {
  try {
    // Rethrowing a null pointer is undefined, so the caller must pass a held exception.
    std::rethrow_exception(ausnahme);
  } catch (const EStandardausgabe& f) {
    return f.what();
  } catch (const ESchreibfehler& f) {
    return f.what();
  } catch (const EModul& f) {
    return f.what();
  } catch (const std::bad_alloc&) {
    return "Nicht gen\xC3\xBCgend Arbeitsspeicher";
  } catch (const std::filesystem::filesystem_error& f) {
    std::string text = SystemfehlerText(f.code().value());
    if (!f.path1().empty()) text.append(": ").append(Sichtbar(f.path1().string()));
    return text;
  } catch (const std::system_error& f) {
    // Only these two categories hold system error numbers; another category's code would get an
    // unrelated system text.
    if (f.code().category() == std::generic_category() || f.code().category() == std::system_category()) {
      return SystemfehlerText(f.code().value());
    }
    return "Unerwarteter Fehler: " + Sichtbar(f.what());
  } catch (const std::exception& f) {
    return "Unerwarteter Fehler: " + Sichtbar(f.what());
  } catch (...) {
    return "Unerwarteter Fehler";
  }
}

}  // namespace plattform
