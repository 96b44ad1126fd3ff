#include "install/arc/maske.h"

#include "platform/zeichensatz/cp850.h"

namespace deplox::arc {
namespace {

bool TeilPasst(std::string_view maske, std::string_view name) {
  std::size_t i = 0;
  for (; i < maske.size(); ++i) {
    if (maske[i] == '*') return true;
    if (i >= name.size()) {
      // Only "?" may stand for what the name lacks at the end of its part.
      if (maske[i] != '?') return false;
      continue;
    }
    if (maske[i] != '?' && plattform::Cp850Gross(maske[i]) != plattform::Cp850Gross(name[i])) return false;
  }
  return i >= name.size();
}

// The part before the first point, and the one after it ("" without a point).
std::pair<std::string_view, std::string_view> Teile(std::string_view text) {
  const std::size_t punkt = text.find('.');
  if (punkt == std::string_view::npos) return {text, {}};
  return {text.substr(0, punkt), text.substr(punkt + 1)};
}

}  // namespace

bool MaskePasst(std::string_view maske, std::string_view name) {
  if (maske == "*.*") return true;
  const auto [maskenName, maskenErweiterung] = Teile(maske);
  const auto [namensTeil, erweiterung] = Teile(name);
  return TeilPasst(maskenName, namensTeil) && TeilPasst(maskenErweiterung, erweiterung);
}

bool TArcAuswahl::Waehlt(std::string_view name) {
  if (masken_.empty()) return true;
  bool gewaehlt = false;
  for (std::size_t i = 0; i < masken_.size(); ++i) {
    if (!MaskePasst(masken_[i], name)) continue;
    getroffen_[i] = true;
    gewaehlt = true;
  }
  return gewaehlt;
}

std::vector<std::string> TArcAuswahl::Unbenutzt() const {
  std::vector<std::string> unbenutzt;
  for (std::size_t i = 0; i < masken_.size(); ++i)
    if (!getroffen_[i]) unbenutzt.push_back(masken_[i]);
  return unbenutzt;
}

}  // namespace deplox::arc
