/*
 * Turns a host path into the name its archive member is stored under, or throws with the path in
 * the message. The base name is cut off, converted to code page 850, put in capitals and only then
 * checked; nothing is shortened or replaced to make it fit.
 */
#include "install/arc/mitgliedsname.h"

#include <algorithm>

#include "install/arc/dateiname.h"
#include "install/arc/schreib_fehler.h"
#include "platform/zeichensatz/cp850.h"

namespace deplox::arc {
namespace {

constexpr std::size_t kNamensteil = 8;
constexpr std::size_t kErweiterung = 3;

// Bytes from 0x80 up pass, so code page 850 letters such as umlauts are allowed. The point passes
// too; its place is the caller's concern.
bool DosZeichen(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return false;
  return std::string_view("\"*+,/:;<=>?[\\]|").find(static_cast<char>(c)) == std::string_view::npos;
}

bool Passt83(std::string_view name) {
  const std::size_t punkt = name.find('.');
  const std::string_view teil = name.substr(0, punkt);
  if (teil.empty() || teil.size() > kNamensteil) return false;
  if (punkt != std::string_view::npos) {
    const std::string_view erweiterung = name.substr(punkt + 1);
    // An extension once begun may not be empty: "A." fails, while "A" passes.
    if (erweiterung.empty() || erweiterung.size() > kErweiterung) return false;
    // The length test alone would let "A.B.C" through, as "B.C" has three characters.
    if (erweiterung.find('.') != std::string_view::npos) return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i)
    if (i != punkt && !DosZeichen(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

std::string MitgliedsnameBilden(std::string_view dateiname) {
  const std::size_t schraegstrich = dateiname.rfind('/');
  const std::string_view basis =
      schraegstrich == std::string_view::npos ? dateiname : dateiname.substr(schraegstrich + 1);
  const std::string ausserhalb = "Name mit Zeichen außerhalb der Codepage 850: " + std::string(dateiname);
  std::string name;
  try {
    name = plattform::Utf8ZuCp850(basis, plattform::TUngueltigesUtf8::Fehler);
  } catch (const plattform::EUngueltigesUtf8&) {
    throw EArcSchreibfehler(ausserhalb);
  }
  // A character the code page lacks comes back as '?', which no DOS name holds either.
  if (std::count(name.begin(), name.end(), '?') != std::count(basis.begin(), basis.end(), '?'))
    throw EArcSchreibfehler(ausserhalb);
  for (char& c : name) c = plattform::Cp850Gross(c);
  if (!DateinameZulaessig(name))
    throw EArcSchreibfehler("Unzulässiger Dateiname für das Archiv: " + std::string(dateiname));
  // Counted after the conversion, where each character is one byte; in UTF-8 an umlaut would count
  // twice.
  if (!Passt83(name))
    throw EArcSchreibfehler("Name passt nicht ins Archiv (höchstens 8 Zeichen, Punkt, 3 Zeichen): " +
                            std::string(dateiname));
  return name;
}

}  // namespace deplox::arc
