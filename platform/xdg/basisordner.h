#pragma once
// The user's base folders of the XDG Base Directory Specification.
#include <filesystem>

namespace plattform {

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute.
std::filesystem::path XdgDatenOrdner();
// $XDG_CONFIG_HOME, or ~/.config likewise.
std::filesystem::path XdgKonfigOrdner();

}  // namespace plattform
