/*
 * Puts together a two-line version text whose second line is worded by the revision: empty, ending
 * in "+" or plain.
 */
#include "platform/befehlszeile/quellrevision.h"

namespace plattform {

std::string VersionText(std::string_view programm, std::string_view produkt, std::string_view version,
                        std::string_view revision) {
  std::string text = std::string(programm) + " (" + std::string(produkt) + ") " + std::string(version) + "\n";
  // Must come before the look at the last character: back() on an empty view is undefined.
  if (revision.empty()) return text + "Git-Revision: keine (ohne Git gebaut, etwa aus einem Quellarchiv)\n";
  if (revision.back() == '+') {
    revision.remove_suffix(1);
    return text + "Git-Revision: " + std::string(revision) + " (mit Änderungen, die nicht eingecheckt waren)\n";
  }
  return text + "Git-Revision: " + std::string(revision) + "\n";
}

}  // namespace plattform
