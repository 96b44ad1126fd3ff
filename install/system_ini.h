#pragma once
// SYSTEM.INI, the Windows system's own settings, of which the installer reads the shell's name.
#include <filesystem>
#include <optional>

#include "install/install_optionen.h"
#include "platform/ini/ini_datei.h"

namespace deplox {

// The Windows folder's SYSTEM.INI: $XDG_CONFIG_HOME/deplox/SYSTEM.INI when it exists, otherwise
// the one installed with the program (share/deplox/ beside its bin/), otherwise (a program run
// from its build folder) the same text built into the program. `programm` is the running
// program's file; empty asks the system.
plattform::TIniDatei SystemIniOeffnen(const std::filesystem::path& programm = {});

// The text installed as share/deplox/SYSTEM.INI.
extern const char* const kSystemIniText;

// The last step of SkriptLesen: the shell's name from section "boot". Without keys in that
// section: the error box "Fehler! Programmanager nicht gefunden!", and the program ends with
// exit code 1 (EProgrammEnde).
void ShellNameLesen(const plattform::TIniDatei& systemIni, TInstallOptionen& optionen);

}  // namespace deplox
