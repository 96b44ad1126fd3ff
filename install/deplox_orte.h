#pragma once
// Where DEPLOX keeps what it makes of an installation outside the program's folders: the
// user's desktop menu and the installation records; and the program itself, which the item
// that removes an installation starts. Tests give folders of their own.
#include <filesystem>

#include "platform/progman/desktop_menue.h"

namespace deplox {

// The names of DEPLOX's files in the desktop menu ("deplox-SALRIX.menu", "X-Deplox-Gruppe=SALRIX"),
// by which the menus of earlier installations and their records are found.
inline constexpr plattform::TMenuenamen kDeploxMenuenamen{"deplox-", "X-Deplox-Gruppe"};

struct TDeploxOrte {
  plattform::TMenueOrdner Menue;
  std::filesystem::path Protokolle;
  std::filesystem::path Programm;

  // The user's folders as the XDG base directories name them now, and this very program.
  static TDeploxOrte DesBenutzers();
};

}  // namespace deplox
