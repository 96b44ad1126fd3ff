/*
 * Turns folder texts into DOS paths, checks their length, joins them and shows their host
 * location, without keeping state between calls.
 */
#include "install/ordnerangabe.h"

#include "install/install_optionen.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {

std::string DosOrdner(const plattform::TDosDateisystem& dos, const std::string& ordner) {
  // An empty text also comes back unchanged.
  if (ordner.empty() || ordner.front() != '/') return ordner;
  std::string form = dos.DosForm(plattform::Cp1252ZuUtf8(ordner));
  if (form.empty()) throw EOrdnerangabe("kein Laufwerk erreicht " + ordner);
  return form;
}

void OrdnerlaengePruefen(std::string_view ordner) {
  // In cp1252 a byte is a character, so size() counts characters; a second trailing backslash
  // would count too.
  if (!ordner.empty() && ordner.back() == '\\') ordner.remove_suffix(1);
  if (ordner.size() > kOrdnerlaenge)
    throw EOrdnerangabe("der Pfad ist " + std::to_string(ordner.size()) +
                        " Zeichen lang, m\xF6glich sind h\366chstens " + std::to_string(kOrdnerlaenge) + ": " +
                        std::string(ordner));
}

std::string DatenordnerDesLaufs(bool relativ, std::string_view programmordner, std::string_view datenordner) {
  if (!relativ) return std::string(datenordner);
  // "C:" and "DATEN" give "C:\DATEN"; a backslash left on the first would be doubled.
  return std::string(programmordner) + "\\" + std::string(datenordner);
}

std::string Hostort(const plattform::TDosDateisystem& dos, std::string_view dosOrdner) {
  // The run leaves a drive's root as "C:", which would name the drive's current folder.
  std::string ordner(dosOrdner);
  if (ordner.size() == 2 && ordner[1] == ':') ordner += '\\';
  const auto host = dos.HostPfad(ordner);
  // Unlike DosOrdner, an unreachable folder gives an empty text here, not an exception.
  if (!host) return {};
  return plattform::Sichtbar(plattform::Cp1252ZuUtf8(ordner) + " = " + host->string());
}

}  // namespace deplox
