#include "calc/cli/ausgabe.h"

#include <charconv>

#include "calc/cli/kuerzeste_zahl.h"
#include "platform/zeichensatz/cp1252.h"

namespace salrix::cli {

void ZahlAnhaengen(std::string& ziel, long double wert) {
  if (KuerzesteZahlAnhaengen(ziel, wert)) return;
  char puffer[64];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
  ziel.append(puffer, ergebnis.ptr);
}

namespace detail {
std::string ZahlStandard(long double wert) {
  char puffer[64];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return std::string(puffer, ergebnis.ptr);
}
}  // namespace detail

std::string Zahl(long double wert) {
  std::string text;
  ZahlAnhaengen(text, wert);
  return text;
}

void JsonTextAnhaengen(std::string& ziel, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  ziel.push_back('"');
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      ziel.push_back('\\');
      ziel.push_back(c);
    } else if (b < 0x20) {
      ziel.append("\\u00");
      ziel.push_back(kHex[b >> 4]);
      ziel.push_back(kHex[b & 0xF]);
    } else {
      ziel.push_back(c);
    }
  }
  ziel.push_back('"');
}

std::string Utf8(std::string_view cp1252) { return plattform::Cp1252ZuUtf8(cp1252); }
std::string Cp1252(std::string_view utf8) {
  return plattform::Utf8ZuCp1252(utf8, plattform::TUngueltigesUtf8::Fehler);
}

std::string OptionstextCp1252(const plattform::TOptionen& optionen, std::string_view name, std::string_view vorgabe) {
  const std::string* wert = optionen.Wert(name);
  try {
    return Cp1252(wert ? std::string_view(*wert) : vorgabe);
  } catch (const plattform::EUngueltigesUtf8& f) {
    throw plattform::EAufruf("Die Option --" + std::string(name) + " ist " + f.what() + ".");
  }
}

}  // namespace salrix::cli
