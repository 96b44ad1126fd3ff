#pragma once
// The installer's program-wide state, one instance for the program: the script, the flag of a
// script error, and the state of the installation run. The window and the unattended mode each
// own one; tests make their own.
#include <cstdint>
#include <string>
#include <vector>

#include "install/install_optionen.h"

namespace deplox {

// The Windows version as major and minor: 3.10 is {3, 10}. This platform reports 3.95.
struct TWindowsVersion {
  unsigned Haupt = 3;
  unsigned Neben = 95;
};

class TInstallationsaufzeichnung;

struct TInstallerzustand {
  // Taken once at program start.
  TWindowsVersion WindowsVersion;
  TInstallOptionen Optionen;
  // A script error: the window closes the moment it is shown.
  bool StartAbbrechen = false;

  // The run, created or reset by each start.
  std::vector<std::string> ProgrammordnerInhalt;  // names in the program folder at the start
  std::vector<std::string> DatenordnerInhalt;
  bool UeberschreibenFragen = false;
  std::int16_t DiskettenNummer = 0;  // from 0, disk 1
  std::vector<std::string> Dateiliste;
  std::string Entpackordner;  // 100
  // A run is under way: a second start does nothing.
  bool LaufAktiv = false;
  // The window's closing work is done; a second close does not repeat it.
  bool SchliessenErledigt = false;
  // Where the run records what it creates and writes (aufzeichnung.h); none in most tests.
  TInstallationsaufzeichnung* Aufzeichnung = nullptr;
};

}  // namespace deplox
