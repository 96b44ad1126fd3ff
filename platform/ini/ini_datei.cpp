#include "platform/ini/ini_datei.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "platform/datei/ersetzende_datei.h"
#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

bool IstLeer(char c) { return c == ' ' || c == '\t'; }

std::string_view Getrimmt(std::string_view s) {
  while (!s.empty() && IstLeer(s.front())) s.remove_prefix(1);
  while (!s.empty() && IstLeer(s.back())) s.remove_suffix(1);
  return s;
}

// One line of the file, as offsets into its bytes; the line break is not part of [anfang, ende).
struct TZeile {
  enum class Art { Sonstige, Abschnitt, Eintrag };
  Art art = Art::Sonstige;
  std::size_t anfang = 0;
  std::size_t ende = 0;
  std::size_t umbruchEnde = 0;  // past "\n" or "\r\n"; == ende on a last line without a break
  std::string_view name;        // section or key name, trimmed
  std::size_t wertAnfang = 0;   // first byte after "=" and its blanks (Eintrag only)
  std::string_view wert;        // trimmed value (Eintrag only)
};

// The file's bytes cut into classified lines. Section lines begin with "[" after blanks; entries
// hold an "="; comments (";") and everything else are kept but never looked at.
class TInhalt {
 public:
  explicit TInhalt(std::string bytes) : bytes_(std::move(bytes)) { Zerlegen(); }

  const std::string& Bytes() const { return bytes_; }
  const std::vector<TZeile>& Zeilen() const { return zeilen_; }

  // Index of the first section line with this name; the first occurrence wins.
  std::optional<std::size_t> Abschnitt(std::string_view name) const {
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
      if (zeilen_[i].art == TZeile::Art::Abschnitt && Cp1252GleichOhneFall(zeilen_[i].name, name)) {
        return i;
      }
    }
    return std::nullopt;
  }

  // One past the last line of the section that starts at line index abschnitt.
  std::size_t AbschnittEnde(std::size_t abschnitt) const {
    std::size_t i = abschnitt + 1;
    while (i < zeilen_.size() && zeilen_[i].art != TZeile::Art::Abschnitt) ++i;
    return i;
  }

  std::optional<std::size_t> Eintrag(std::size_t abschnitt, std::string_view schluessel) const {
    const std::size_t ende = AbschnittEnde(abschnitt);
    for (std::size_t i = abschnitt + 1; i < ende; ++i) {
      if (zeilen_[i].art == TZeile::Art::Eintrag && Cp1252GleichOhneFall(zeilen_[i].name, schluessel)) {
        return i;
      }
    }
    return std::nullopt;
  }

  std::optional<std::string_view> Wert(std::string_view abschnitt, std::string_view schluessel) const {
    const auto a = Abschnitt(abschnitt);
    if (!a) return std::nullopt;
    const auto e = Eintrag(*a, schluessel);
    if (!e) return std::nullopt;
    return zeilen_[*e].wert;
  }

  // The break the file already uses, so that added lines match; Windows' own for a new file.
  std::string Umbruch() const {
    const auto lf = bytes_.find('\n');
    if (lf == std::string::npos || (lf > 0 && bytes_[lf - 1] == '\r')) return "\r\n";
    return "\n";
  }

 private:
  void Zerlegen() {
    std::size_t pos = 0;
    while (pos < bytes_.size()) {
      TZeile z;
      z.anfang = pos;
      const auto lf = bytes_.find('\n', pos);
      z.umbruchEnde = lf == std::string::npos ? bytes_.size() : lf + 1;
      z.ende = lf == std::string::npos ? bytes_.size() : lf;
      if (z.ende > z.anfang && bytes_[z.ende - 1] == '\r') --z.ende;
      Einordnen(z);
      zeilen_.push_back(z);
      pos = z.umbruchEnde;
    }
  }

  void Einordnen(TZeile& z) const {
    const std::string_view zeile(bytes_.data() + z.anfang, z.ende - z.anfang);
    const std::string_view inhalt = Getrimmt(zeile);
    if (inhalt.empty() || inhalt.front() == ';') return;
    if (inhalt.front() == '[') {
      auto name = inhalt.substr(1);
      name = name.substr(0, name.find(']'));
      z.art = TZeile::Art::Abschnitt;
      z.name = Getrimmt(name);
      return;
    }
    const auto gleich = zeile.find('=');
    if (gleich == std::string_view::npos) return;
    z.art = TZeile::Art::Eintrag;
    z.name = Getrimmt(zeile.substr(0, gleich));
    std::size_t w = gleich + 1;
    while (w < zeile.size() && IstLeer(zeile[w])) ++w;
    z.wertAnfang = z.anfang + w;
    z.wert = Getrimmt(zeile.substr(w));
  }

  std::string bytes_;
  std::vector<TZeile> zeilen_;
};

enum class Lesbar { Ja, Fehlt, Nein };

Lesbar DateiLesen(const std::filesystem::path& datei, std::string& bytes) {
  std::error_code fehler;
  if (!std::filesystem::exists(datei, fehler)) return Lesbar::Fehlt;
  if (!std::filesystem::is_regular_file(datei, fehler)) return Lesbar::Nein;
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return Lesbar::Nein;
  std::ostringstream puffer;
  puffer << ein.rdbuf();
  if (ein.bad()) return Lesbar::Nein;
  bytes = std::move(puffer).str();
  return Lesbar::Ja;
}

// A file that cannot be read counts as missing for every reading, as in Windows.
std::string BytesZumLesen(const std::filesystem::path& datei) {
  std::string bytes;
  if (DateiLesen(datei, bytes) != Lesbar::Ja) bytes.clear();
  return bytes;
}

// A break inside a name or value would split it into lines of its own and let it forge other
// keys or sections; it is written as a blank instead.
std::string Einzeilig(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

[[noreturn]] void Schreibfehler(const std::filesystem::path& datei) {
  std::string text = "Kann nicht nach ";
  text.append(Utf8ZuCp1252(datei.string(), TUngueltigesUtf8::Fragezeichen)).append(" schreiben");
  throw EIniSchreibfehler(text);
}

}  // namespace

bool IniGanzzahl(std::string_view text, std::int32_t& wert) {
  text = Getrimmt(text);
  int basis = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    basis = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);  // from_chars takes "-" but not "+"
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty() || (basis == 16 && text.front() == '-')) return false;
  std::int32_t gelesen = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), gelesen, basis);
  if (fehler != std::errc() || ende != text.data() + text.size()) return false;
  wert = gelesen;
  return true;
}

TIniDatei::TIniDatei(std::filesystem::path datei) : datei_(std::move(datei)) {}

TIniDatei TIniDatei::AusText(std::filesystem::path name, std::string inhalt) {
  TIniDatei ini(std::move(name));
  ini.text_ = std::move(inhalt);
  return ini;
}

std::string TIniDatei::Bytes() const { return text_ ? *text_ : BytesZumLesen(datei_); }

std::string TIniDatei::TextLesen(std::string_view abschnitt, std::string_view schluessel,
                                 std::string_view vorgabe) const {
  const TInhalt inhalt(Bytes());
  const auto wert = inhalt.Wert(abschnitt, schluessel);
  return std::string(wert.value_or(vorgabe).substr(0, kHoechstlaenge));
}

std::int32_t TIniDatei::GanzzahlLesen(std::string_view abschnitt, std::string_view schluessel,
                                      std::int32_t vorgabe) const {
  std::int32_t wert = vorgabe;
  return IniGanzzahl(TextLesen(abschnitt, schluessel, ""), wert) ? wert : vorgabe;
}

bool TIniDatei::WahrheitswertLesen(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const {
  return GanzzahlLesen(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

std::vector<std::string> TIniDatei::SchluesselLesen(std::string_view abschnitt) const {
  const TInhalt inhalt(Bytes());
  std::vector<std::string> namen;
  const auto a = inhalt.Abschnitt(abschnitt);
  if (!a) return namen;
  // Each name once, compared as Cp1252GleichOhneFall compares: by its small letters.
  std::unordered_set<std::string> gesehen;
  const std::size_t ende = inhalt.AbschnittEnde(*a);
  for (std::size_t i = *a + 1; i < ende; ++i) {
    const TZeile& z = inhalt.Zeilen()[i];
    if (z.art != TZeile::Art::Eintrag) continue;
    std::string klein(z.name);
    for (char& c : klein) c = Cp1252Klein(c);
    if (gesehen.insert(std::move(klein)).second) namen.emplace_back(z.name);
  }
  return namen;
}

void TIniDatei::TextSchreiben(std::string_view abschnitt, std::string_view schluessel, std::string_view wert) {
  std::string bytes;
  if (text_ || DateiLesen(datei_, bytes) == Lesbar::Nein) Schreibfehler(datei_);  // would lose the file
  const TInhalt inhalt(std::move(bytes));
  const std::string& alt = inhalt.Bytes();
  const std::string umbruch = inhalt.Umbruch();
  const std::string name = Einzeilig(schluessel);
  const std::string text = Einzeilig(wert);

  std::string neu;
  const auto a = inhalt.Abschnitt(abschnitt);
  if (!a) {
    neu = alt;
    if (!neu.empty() && neu.back() != '\n') neu += umbruch;
    if (!neu.empty()) neu += umbruch;
    neu.append("[").append(Einzeilig(abschnitt)).append("]").append(umbruch);
    neu.append(name).append("=").append(text).append(umbruch);
  } else if (const auto e = inhalt.Eintrag(*a, schluessel)) {
    const TZeile& z = inhalt.Zeilen()[*e];
    neu = alt.substr(0, z.wertAnfang) + text + alt.substr(z.ende);
  } else {
    // After the last line of the section that is not blank, so that the blank lines in front
    // of the next section stay there.
    std::size_t letzte = *a;
    const std::size_t ende = inhalt.AbschnittEnde(*a);
    for (std::size_t i = *a + 1; i < ende; ++i) {
      const TZeile& z = inhalt.Zeilen()[i];
      if (!Getrimmt(std::string_view(alt).substr(z.anfang, z.ende - z.anfang)).empty()) letzte = i;
    }
    const TZeile& z = inhalt.Zeilen()[letzte];
    neu = alt.substr(0, z.umbruchEnde);
    if (z.umbruchEnde == z.ende) neu += umbruch;  // the file ended without a break
    neu += name + "=" + text + umbruch + alt.substr(z.umbruchEnde);
  }
  try {
    DateiErsetzen(datei_, neu);
  } catch (const ESchreibfehler&) {
    Schreibfehler(datei_);
  }
}

void TIniDatei::GanzzahlSchreiben(std::string_view abschnitt, std::string_view schluessel, std::int32_t wert) {
  TextSchreiben(abschnitt, schluessel, std::to_string(wert));
}

void TIniDatei::WahrheitswertSchreiben(std::string_view abschnitt, std::string_view schluessel, bool wert) {
  TextSchreiben(abschnitt, schluessel, wert ? "1" : "0");
}

}  // namespace plattform
