#include "calc/engine/zahlen.h"

#include <string>

namespace salrix {

std::string KommaZuPunkt(std::string_view text) {
  std::string ergebnis(text);
  if (const auto komma = ergebnis.find(','); komma != std::string::npos) ergebnis[komma] = '.';
  return ergebnis;
}

TDezimalGelesen KommaDezimalLesen(std::string_view text) {
  // A plain amount with a comma reads as the same with a point.
  long double wert;
  if (detail::SchlichtLesen(text, ',', wert)) return {wert, 0};
  // The texts of the fields hold at most 255 characters.
  constexpr std::size_t kStapelText = 256;
  const std::size_t komma = text.find(',');
  if (komma == std::string_view::npos) return DezimalLesen(text);
  if (text.size() > kStapelText) return DezimalLesen(KommaZuPunkt(text));
  char punkt[kStapelText];
  text.copy(punkt, text.size());
  punkt[komma] = '.';
  return DezimalLesen(std::string_view(punkt, text.size()));
}

long double TextZuZahl(std::string_view text) {
  const TDezimalGelesen gelesen = KommaDezimalLesen(text);
  if (gelesen.Fehlerposition == 0) return gelesen.Wert;
  // The part before the error position of the text after KommaZuPunkt: its first comma, if it
  // has one, is the text's first.
  const TDezimalGelesen teil = KommaDezimalLesen(text.substr(0, static_cast<std::size_t>(gelesen.Fehlerposition - 1)));
  return teil.Fehlerposition == 0 ? teil.Wert : 0.0L;
}

long double AufHalbeRunden(long double wert) {
  const long double ganz = Int(wert);
  const long double bruch = wert - ganz;
  if (bruch >= 0.75L) return ganz + 1.0L;
  if (bruch < 0.25L) return ganz + 0.0L;
  return ganz + 0.5L;
}

std::optional<std::int32_t> GanzzahlLesen(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negativ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negativ = text[i] == '-';
    ++i;
  }
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const std::uint64_t basis = hex ? 16 : 10;
  // The magnitude may reach 2^31 only for a negative number.
  const std::uint64_t grenze = negativ ? 2147483648ULL : 2147483647ULL;
  std::uint64_t betrag = 0;
  const std::size_t ersteZiffer = i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    std::uint64_t ziffer;
    if (c >= '0' && c <= '9') {
      ziffer = static_cast<std::uint64_t>(c - '0');
    } else if (hex && c >= 'a' && c <= 'f') {
      ziffer = static_cast<std::uint64_t>(c - 'a' + 10);
    } else if (hex && c >= 'A' && c <= 'F') {
      ziffer = static_cast<std::uint64_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    betrag = betrag * basis + ziffer;
    if (betrag > grenze) return std::nullopt;
  }
  if (i == ersteZiffer) return std::nullopt;
  const auto wert = static_cast<std::int64_t>(betrag);
  return static_cast<std::int32_t>(negativ ? -wert : wert);
}

}  // namespace salrix
