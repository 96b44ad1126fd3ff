#pragma once
// The Program Manager group after the last disk: the group, the program's item and the readme
// item, sent as commands through a DDE conversation, each tried twice.
#include <cstddef>
#include <string>
#include <vector>

#include "install/installerzustand.h"
#include "install/oberflaeche.h"
#include "platform/dde/dde_client_conv.h"

namespace deplox {

// The environment variable that makes the installer take another version than GetVersion's, for
// example "3.10": the older shell's path on a desktop that behaves like the newer one.
inline constexpr const char* kWindowsVersionVariable = "DEPLOX_WINDOWS_VERSION";

// The version kWindowsVersionVariable names, else the one GetVersion reports (a text that is no
// version is passed over).
TWindowsVersion WindowsVersionNehmen();
// Below 3.95: the older shell's command forms, its DDE service and its waiting, and the end of
// Windows at the close.
bool VorWindows95(const TWindowsVersion& version);

// The commands in their order and forms, each parameter one the program manager reads back
// whole (in quotes where it must be). The readme's viewer command takes its folder here, as the
// design does it in the options themselves.
std::vector<std::string> ProgrammanagerBefehle(TInstallOptionen& optionen, bool vorWindows95);

// What the conversation saw: commands that failed twice, and commands that the server confirmed
// as refused; each had its error box.
struct TGruppenergebnis {
  std::size_t Fehlgeschlagen = 0;
  std::size_t Abgelehnt = 0;
};

// Links to the shell's service (older Windows) or "ProgMan", sends every command with the
// message processing the design has between them, and closes the link. A command that fails
// twice, or that the program manager refuses, brings the window to the front and the error box
// "Fehler! Programmgruppe kann nicht angelegt werden!"; the next command follows anyway. The
// list lives in the run's Dateiliste while it is sent.
TGruppenergebnis ProgrammgruppeAnlegen(TInstallerzustand& zustand, plattform::TDdeClientConv& conv,
                                       TInstallOberflaeche& oberflaeche);

}  // namespace deplox
