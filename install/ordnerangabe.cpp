#include "install/ordnerangabe.h"

#include "install/install_optionen.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {

std::string DosOrdner(const plattform::TDosDateisystem& dos, const std::string& ordner) {
  if (ordner.empty() || ordner.front() != '/') return ordner;
  const std::string form = dos.DosForm(plattform::Cp1252ZuUtf8(ordner));
  if (form.empty()) throw EOrdnerangabe("kein Laufwerk erreicht " + ordner);
  return form;
}

std::string DatenordnerDesLaufs(bool relativ, std::string_view programmordner, std::string_view datenordner) {
  if (!relativ) return std::string(datenordner);
  return Kurz(std::string(programmordner) + "\\" + std::string(datenordner), kOrdnerlaenge);
}

std::string Hostort(const plattform::TDosDateisystem& dos, std::string_view dosOrdner) {
  // The run leaves a drive's root as "C:", which would name the drive's current folder.
  std::string ordner(dosOrdner);
  if (ordner.size() == 2 && ordner[1] == ':') ordner += '\\';
  const auto host = dos.HostPfad(ordner);
  if (!host) return {};
  return plattform::Sichtbar(plattform::Cp1252ZuUtf8(ordner) + " = " + host->string());
}

}  // namespace deplox
