#pragma once
// Which members a command takes: DOS wildcard masks over the member names.
#include <string>
#include <string_view>
#include <vector>

namespace deplox::arc {

// A member name (code page 850) and a mask (the same) compared in DOS 8.3 form, without regard
// to case: each is split at its first point into a name part and an extension; a "*" matches the
// rest of its part, a "?" any one character or none at the end of the part; a part of the name may
// not be longer than the mask's part. "*.*" matches every name, one without a point included; a
// mask without a point matches only names without one ("README", "*").
bool MaskePasst(std::string_view maske, std::string_view name);

// The masks of one command; none means every member. Each mask remembers whether it took a
// member, so that a mask that took none can be told.
class TArcAuswahl {
 public:
  TArcAuswahl() = default;
  explicit TArcAuswahl(std::vector<std::string> masken) : masken_(std::move(masken)), getroffen_(masken_.size()) {}

  bool Alle() const { return masken_.empty(); }
  // True when any mask matches; marks the masks that do.
  bool Waehlt(std::string_view name);
  // The masks that matched no name so far.
  std::vector<std::string> Unbenutzt() const;

 private:
  std::vector<std::string> masken_;
  std::vector<bool> getroffen_;
};

}  // namespace deplox::arc
