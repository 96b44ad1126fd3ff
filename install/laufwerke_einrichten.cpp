#include "install/laufwerke_einrichten.h"

#include <cstdlib>
#include <filesystem>

namespace deplox {
namespace {

namespace fs = std::filesystem;

// An XDG base folder: the variable when it holds an absolute path, else the default below HOME.
fs::path XdgOrdner(const char* variable, const char* vorgabe) {
  const char* wert = std::getenv(variable);
  if (wert && *wert == '/') return wert;
  const char* heim = std::getenv("HOME");
  return fs::path(heim ? heim : "/") / vorgabe;
}

}  // namespace

plattform::TLaufwerke DeploxLaufwerke() {
  plattform::TLaufwerke laufwerke;
  laufwerke.Setzen('C', XdgOrdner("XDG_DATA_HOME", ".local/share") / "deplox" / "c", true);
  laufwerke.Setzen('Z', "/");
  laufwerke.AusIniSetzen(XdgOrdner("XDG_CONFIG_HOME", ".config") / "deplox" / "LAUFWERKE.INI");
  if (const char* text = std::getenv("DEPLOX_LAUFWERKE")) laufwerke.AusTextSetzen(text);
  return laufwerke;
}

}  // namespace deplox
