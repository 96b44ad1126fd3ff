/*
 * Keeps a table of 26 optional entries, one per drive letter, each with its host folders and the
 * number of the one in the drive. Texts and INI values are split into folder lists and end in the
 * list form of Setzen, which replaces the whole entry, so the drive starts again at its first
 * folder. A letter that Index rejects makes the setters do nothing and the queries answer as for
 * an unmapped drive.
 */
#include "platform/dos/laufwerke.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/ini/ini_datei.h"

namespace plattform {

// The result 26 means no drive: 'c' and 'C' give 2, '1' gives 26. Callers must compare it with the
// table size before indexing.
std::size_t TLaufwerke::Index(char laufwerk) {
  const char gross = (laufwerk >= 'a' && laufwerk <= 'z') ? static_cast<char>(laufwerk - 'a' + 'A') : laufwerk;
  return (gross >= 'A' && gross <= 'Z') ? static_cast<std::size_t>(gross - 'A') : 26;
}

namespace {

// A relative folder counts from the working directory at the time it is set.
std::filesystem::path Absolut(std::filesystem::path ordner) {
  std::error_code fehler;
  std::filesystem::path absolut = std::filesystem::absolute(ordner, fehler);
  // Without a usable working directory the folder stays relative instead of raising an error.
  if (fehler) absolut = std::move(ordner);
  return absolut.lexically_normal();
}

}  // namespace

void TLaufwerke::Setzen(char laufwerk, std::filesystem::path ordner, bool anlegen) {
  const std::size_t i = Index(laufwerk);
  if (i >= eintraege_.size()) return;
  eintraege_[i] = TEintrag{{Absolut(std::move(ordner))}, 0, anlegen};
}

void TLaufwerke::Setzen(char laufwerk, const std::vector<std::filesystem::path>& ordner) {
  const std::size_t i = Index(laufwerk);
  if (i >= eintraege_.size()) return;
  // A stored entry must hold at least one folder, since Ordner indexes the list without checking.
  if (ordner.empty()) return Entfernen(laufwerk);
  TEintrag e;
  for (const std::filesystem::path& o : ordner) e.ordner.push_back(Absolut(o));
  eintraege_[i] = std::move(e);
}

void TLaufwerke::TextSetzen(char laufwerk, std::string_view text) {
  std::vector<std::filesystem::path> ordner;
  while (!text.empty()) {
    const std::size_t ende = std::min(text.find('|'), text.size());
    if (ende > 0) ordner.emplace_back(std::string(text.substr(0, ende)));
    // Steps over the separator too, except at the end of the text, where one more would exceed its
    // length.
    text.remove_prefix(ende == text.size() ? ende : ende + 1);
  }
  Setzen(laufwerk, ordner);
}

std::size_t TLaufwerke::Ordnerzahl(char laufwerk) const {
  const std::size_t i = Index(laufwerk);
  return i < eintraege_.size() && eintraege_[i] ? eintraege_[i]->ordner.size() : 0;
}

std::size_t TLaufwerke::Eingelegt(char laufwerk) const {
  const std::size_t i = Index(laufwerk);
  return i < eintraege_.size() && eintraege_[i] ? eintraege_[i]->eingelegt : 0;
}

void TLaufwerke::Einlegen(char laufwerk, std::size_t nummer) {
  const std::size_t i = Index(laufwerk);
  if (i < eintraege_.size() && eintraege_[i] && nummer < eintraege_[i]->ordner.size())
    eintraege_[i]->eingelegt = nummer;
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
  // Creation is tried again on each call until it succeeds once. Only the single-folder Setzen
  // sets the flag, so front() is also the folder returned below.
  if (e.anlegen && !e.angelegt) {
    std::error_code fehler;
    std::filesystem::create_directories(e.ordner.front(), fehler);
    e.angelegt = !fehler;
  }
  return e.ordner[e.eingelegt];
}

void TLaufwerke::AusTextSetzen(std::string_view text) {
  while (!text.empty()) {
    const std::size_t ende = std::min(text.find(';'), text.size());
    const std::string_view eintrag = text.substr(0, ende);
    text.remove_prefix(ende == text.size() ? ende : ende + 1);
    // The length is tested before the second character is read. "C=" passes and unmaps C, while
    // "CD=/x" is skipped.
    if (eintrag.size() < 2 || eintrag[1] != '=' || Index(eintrag[0]) >= eintraege_.size()) continue;
    TextSetzen(eintrag[0], eintrag.substr(2));
  }
}

void TLaufwerke::AusIniSetzen(const std::filesystem::path& datei) {
  const TIniDatei ini(datei);
  for (const std::string& schluessel : ini.SchluesselLesen("Laufwerke")) {
    if (schluessel.size() != 1 || Index(schluessel[0]) >= eintraege_.size()) continue;
    // Unlike the scripts this file is the host's own: its folders are UTF-8 host paths, byte for byte.
    TextSetzen(schluessel[0], ini.TextLesen("Laufwerke", schluessel, ""));
  }
}

}  // namespace plattform
