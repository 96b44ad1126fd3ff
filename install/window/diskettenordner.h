#pragma once
// The folder of the first disk when nobody named one: the desktop's menu item starts DEPLOX
// without PATH= in the home folder, where no install script lies.
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_dateisystem.h"

namespace deplox {

// Without "PATH" parameters and without INSTALL.INI in the current folder the folder dialog asks
// for the first disk's folder, which becomes the one "PATH=" parameter (cp1252). Otherwise the
// parameters stay as they are. Nothing when the user cancels: then there is nothing to install.
std::optional<std::vector<std::string>> DiskettenordnerWaehlen(const plattform::TDosDateisystem& dos,
                                                               const std::vector<std::string>& parameter);

}  // namespace deplox
