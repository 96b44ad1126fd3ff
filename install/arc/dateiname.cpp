/*
 * Tests a name without changing it: "a..b" passes, "a/b" and "C:x" do not.
 */
#include "install/arc/dateiname.h"

namespace deplox::arc {

bool DateinameZulaessig(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\:") == std::string_view::npos;
}

}  // namespace deplox::arc
