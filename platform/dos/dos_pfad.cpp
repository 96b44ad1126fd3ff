/*
 * Turns a DOS path text into a drive plus folder parts, and back again, and matches names against
 * masks. Splitting starts from the current folder of the drive in question, then applies the text
 * part by part, so the result is already free of "." and "..". No disk is touched, so a path that
 * parses need not exist.
 */
#include "platform/dos/dos_pfad.h"

#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

bool IstTrenner(char c) { return c == '\\' || c == '/'; }

char Gross(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A mismatch after a star lets that star swallow one more character and retries. "*AB" on "AAB":
// the star first takes nothing, B fails against the second A, the star then takes one A and "AB"
// fits the rest.
bool Passt(std::string_view maske, std::string_view name) {
  // Iterative glob with one backtrack point: linear in practice, never exponential.
  std::size_t m = 0, n = 0, stern = std::string_view::npos, nachStern = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a star in the mask stays a wildcard even where the
    // name itself has one.
    if (m < maske.size() && maske[m] == '*') {
      stern = m++;
      nachStern = n;
    } else if (m < maske.size() && (maske[m] == '?' || Cp1252Klein(maske[m]) == Cp1252Klein(name[n]))) {
      ++m;
      ++n;
    } else if (stern != std::string_view::npos) {
      m = stern + 1;
      n = ++nachStern;
    } else {
      return false;
    }
  }
  while (m < maske.size() && maske[m] == '*') ++m;
  // Mask left over after the name means no match: "A?" fails on "A".
  return m == maske.size();
}

}  // namespace

std::optional<TDosPfad> DosPfadZerlegen(std::string_view text, const TDosStandort& standort) {
  if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
  TDosPfad pfad;
  pfad.Laufwerk = standort.Laufwerk;
  if (text.size() >= 2 && text[1] == ':') {
    const char laufwerk = Gross(text[0]);
    if (laufwerk < 'A' || laufwerk > 'Z') return std::nullopt;
    pfad.Laufwerk = laufwerk;
    text.remove_prefix(2);
  }
  // The drive's own colon is already cut off here, so one found now is misplaced.
  if (text.find(':') != std::string_view::npos) return std::nullopt;
  // "D:TEXTE" continues from D's current folder, "D:\TEXTE" from its root. A drive taken from
  // `standort` indexes the array unchecked and must be 'A' to 'Z'.
  if (text.empty() || !IstTrenner(text.front())) pfad.Teile = standort.Ordner[pfad.Laufwerk - 'A'];
  while (!text.empty()) {
    std::size_t ende = 0;
    while (ende < text.size() && !IstTrenner(text[ende])) ++ende;
    const std::string_view teil = text.substr(0, ende);
    text.remove_prefix(ende < text.size() ? ende + 1 : ende);
    if (teil.empty() || teil == ".") continue;
    if (teil == "..") {
      if (!pfad.Teile.empty()) pfad.Teile.pop_back();
      continue;
    }
    pfad.Teile.emplace_back(teil);
  }
  return pfad;
}

std::string DosPfadText(const TDosPfad& pfad) {
  std::string text{pfad.Laufwerk, ':'};
  // Without the backslash the root would read "C:", which parses as the current folder of C.
  if (pfad.Teile.empty()) return text + '\\';
  for (const std::string& teil : pfad.Teile) text += '\\' + teil;
  return text;
}

bool DosMaskePasst(std::string_view maske, std::string_view name) {
  if (maske == "*.*") return true;
  return Passt(maske, name);
}

}  // namespace plattform
