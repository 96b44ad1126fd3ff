#include "platform/xdg/basisordner.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace plattform {
namespace {

std::filesystem::path Heimatordner() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* eintrag = ::getpwuid(::getuid()); eintrag != nullptr && eintrag->pw_dir != nullptr)
    return eintrag->pw_dir;
  return "/";
}

// A relative path in these variables counts as unset: the desktops ignore it too, and a folder
// that moved with the working directory would scatter the user's files.
std::filesystem::path Basisordner(const char* variable, const char* vorgabe) {
  if (const char* wert = std::getenv(variable); wert != nullptr && wert[0] == '/') return wert;
  return Heimatordner() / vorgabe;
}

}  // namespace

std::filesystem::path XdgDatenOrdner() { return Basisordner("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path XdgKonfigOrdner() { return Basisordner("XDG_CONFIG_HOME", ".config"); }

}  // namespace plattform
