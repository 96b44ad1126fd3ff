/*
 * Keeps one optional host folder per drive letter, filled by direct calls, from a text list or
 * from an INI section. The text and INI readers both go through the same set and remove methods,
 * so a later entry for a drive replaces an earlier one and drives not mentioned keep theirs.
 * Folders are made absolute when set, but created only when looked up.
 */
#include "platform/dos/laufwerke.h"

#include <string>
#include <system_error>

#include "platform/ini/ini_datei.h"

namespace plattform {

// Gives 0 to 25 for a letter of either case and 26 for anything else. 26 is one past the array, so
// each caller must compare with its size before indexing.
std::size_t TLaufwerke::Index(char laufwerk) {
  const char gross = (laufwerk >= 'a' && laufwerk <= 'z') ? static_cast<char>(laufwerk - 'a' + 'A') : laufwerk;
  return (gross >= 'A' && gross <= 'Z') ? static_cast<std::size_t>(gross - 'A') : 26;
}

void TLaufwerke::Setzen(char laufwerk, std::filesystem::path ordner, bool anlegen) {
  const std::size_t i = Index(laufwerk);
  if (i >= eintraege_.size()) return;
  // A relative folder counts from the working directory at the time it is set.
  std::error_code fehler;
  std::filesystem::path absolut = std::filesystem::absolute(ordner, fehler);
  // absolute() only read `ordner`, so on failure the folder can still be stored as given.
  if (fehler) absolut = std::move(ordner);
  // A fresh entry also clears `angelegt`, so a drive mapped anew gets its folder created again on
  // first use.
  eintraege_[i] = TEintrag{absolut.lexically_normal(), anlegen};
}

void TLaufwerke::Entfernen(char laufwerk) {
  const std::size_t i = Index(laufwerk);
  if (i < eintraege_.size()) eintraege_[i].reset();
}

bool TLaufwerke::Belegt(char laufwerk) const {
  const std::size_t i = Index(laufwerk);
  return i < eintraege_.size() && eintraege_[i].has_value();
}

std::optional<std::filesystem::path> TLaufwerke::Ordner(char laufwerk) const {
  const std::size_t i = Index(laufwerk);
  if (i >= eintraege_.size() || !eintraege_[i]) return std::nullopt;
  const TEintrag& e = *eintraege_[i];
  // The flag is set only on success, so a failed creation is tried again at the next lookup; the
  // path is returned either way.
  if (e.anlegen && !e.angelegt) {
    std::error_code fehler;
    std::filesystem::create_directories(e.ordner, fehler);
    e.angelegt = !fehler;
  }
  return e.ordner;
}

void TLaufwerke::AusTextSetzen(std::string_view text) {
  while (!text.empty()) {
    // Without a further semicolon find() gives npos, and the minimum makes the rest of the text
    // the last entry.
    const std::size_t ende = std::min(text.find(';'), text.size());
    const std::string_view eintrag = text.substr(0, ende);
    text.remove_prefix(ende == text.size() ? ende : ende + 1);
    // The length is checked first, as both characters are read. An entry with a blank before its
    // letter is skipped too.
    if (eintrag.size() < 2 || eintrag[1] != '=' || Index(eintrag[0]) >= eintraege_.size()) continue;
    const std::string_view ordner = eintrag.substr(2);
    if (ordner.empty())
      Entfernen(eintrag[0]);
    else
      Setzen(eintrag[0], std::filesystem::path(std::string(ordner)));
  }
}

void TLaufwerke::AusIniSetzen(const std::filesystem::path& datei) {
  const TIniDatei ini(datei);
  for (const std::string& schluessel : ini.SchluesselLesen("Laufwerke")) {
    if (schluessel.size() != 1 || Index(schluessel[0]) >= eintraege_.size()) continue;
    // Unlike the scripts this file is the host's own: its folders are UTF-8 host paths, byte for byte.
    const std::string ordner = ini.TextLesen("Laufwerke", schluessel, "");
    if (ordner.empty())
      Entfernen(schluessel[0]);
    else
      Setzen(schluessel[0], std::filesystem::path(ordner));
  }
}

}  // namespace plattform
