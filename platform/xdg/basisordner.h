#pragma once
// The user's base folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME and their defaults), where desktop
// programs keep their data and settings.
#include <filesystem>

namespace plattform {

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute.
std::filesystem::path XdgDatenOrdner();
// $XDG_CONFIG_HOME, or ~/.config likewise.
std::filesystem::path XdgKonfigOrdner();

}  // namespace plattform
