#pragma once
// Member names come from the archive and are appended to the target folder.
#include <string_view>

namespace deplox::arc {

// The one policy for member names: a name is a single plain file name inside the target
// folder. Empty, "." and "..", and any name with a path separator or a drive colon, are refused.
bool DateinameZulaessig(std::string_view name);

}  // namespace deplox::arc
