/*
 * Converts between values and text for the command line. Numbers share one path: Zahl calls
 * ZahlAnhaengen, which fills a stack buffer through ZahlSchreiben, and std::to_chars steps in
 * where the fast form returns null. Text crosses between UTF-8 and cp1252 through the platform
 * converters, and the two option readers turn unusable input into EAufruf naming the option.
 */
#include "calc/cli/ausgabe.h"

#include <charconv>

#include "platform/zeichensatz/cp1252.h"

namespace salrix::cli {

char* detail::ZahlStandardSchreiben(char* ziel, const long double& wert) {
  return std::to_chars(ziel, ziel + kMaxZahltext, wert).ptr;
}

void ZahlAnhaengen(std::string& ziel, long double wert) {
  char text[kMaxZahltext];
  ziel.append(text, ZahlSchreiben(text, wert));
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
std::string Cp1252(std::string_view utf8) { return plattform::Utf8ZuCp1252(utf8, plattform::TUngueltigesUtf8::Fehler); }

std::string OptionstextCp1252(const plattform::TOptionen& optionen, std::string_view name, std::string_view vorgabe) {
  const std::string* wert = optionen.Wert(name);
  try {
    return Cp1252(wert ? std::string_view(*wert) : vorgabe);
  } catch (const plattform::EUngueltigesUtf8& f) {
    throw plattform::EAufruf("Die Option --" + std::string(name) + " ist " + f.what() + ".");
  }
}

int OptionGanzzahl(const plattform::TOptionen& o, std::string_view name, int von, int bis, int vorgabe) {
  const std::string* text = o.Wert(name);
  if (text == nullptr) return vorgabe;
  int wert = 0;
  const auto [ende, fehler] = std::from_chars(text->data(), text->data() + text->size(), wert);
  // from_chars stops at the first character it cannot use without reporting an error, so "12x" is
  // caught only by comparing the end. Overflow sets fehler.
  if (fehler != std::errc() || ende != text->data() + text->size() || text->empty() || wert < von || wert > bis) {
    throw plattform::EAufruf("Die Option --" + std::string(name) + " erwartet eine ganze Zahl von " +
                             std::to_string(von) + " bis " + std::to_string(bis) + ": " + *text);
  }
  return wert;
}

}  // namespace salrix::cli
