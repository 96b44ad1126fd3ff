/*
 * Finds the SYSTEM.INI to work with and takes the shell's name from it. The first candidate that
 * exists is used whole: its keys are not merged with those of a later one.
 */
#include "install/system_ini.h"

#include <system_error>

#include "install/programm_ende.h"
#include "platform/meldung/meldung.h"
#include "platform/xdg/basisordner.h"

namespace deplox {
namespace fs = std::filesystem;

plattform::TIniDatei SystemIniOeffnen(const fs::path& programm) {
  // Both file tests report through this code instead of throwing, so an unreadable folder counts
  // as a missing file and the search goes on.
  std::error_code fehler;
  const fs::path eigene = plattform::XdgKonfigOrdner() / "deplox" / "SYSTEM.INI";
  if (fs::is_regular_file(eigene, fehler)) return plattform::TIniDatei(eigene);
  const fs::path selbst = programm.empty() ? fs::read_symlink("/proc/self/exe", fehler) : programm;
  if (!selbst.empty()) {
    // Two steps up from the program: /usr/bin/deplox gives /usr, then
    // /usr/share/deplox/SYSTEM.INI.
    const fs::path installiert = selbst.parent_path().parent_path() / "share" / "deplox" / "SYSTEM.INI";
    if (fs::is_regular_file(installiert, fehler)) return plattform::TIniDatei(installiert);
  }
  return plattform::TIniDatei::AusText("SYSTEM.INI", kSystemIniText);
}

void ShellNameLesen(const plattform::TIniDatei& systemIni, TInstallOptionen& optionen) {
  if (systemIni.SchluesselLesen("boot").empty()) {
    plattform::Meldung("Fehler! Programmanager nicht gefunden!", plattform::TMeldungsart::Fehler,
                       {plattform::TKnopf::Abbruch});
    throw EProgrammEnde(1);
  }
  const std::string shell = Kurz(systemIni.TextLesen("boot", "shell", ""), kShelllaenge);
  // "progman.exe" gives "progman"; a value without a dot gives an empty name. The cut to
  // kShelllaenge comes first, so a dot beyond that length is not found.
  const auto punkt = shell.find('.');
  optionen.ShellName = punkt == std::string::npos ? std::string() : shell.substr(0, punkt);
}

}  // namespace deplox
