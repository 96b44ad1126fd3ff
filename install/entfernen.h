#pragma once
// Taking an installation away again by its record: the files it wrote while they are still the
// ones it wrote, its menu files, the folders it created once they are empty. Nothing outside the
// folders the record names is touched, no symbolic link is followed, no folder that holds
// anything is removed; a record edited to name other files changes nothing there.
#include <cstddef>
#include <string>
#include <vector>

#include "install/installationsprotokoll.h"
#include "platform/progman/desktop_menue.h"

namespace deplox {

struct TEntfernbericht {
  struct TZeile {
    std::string Text;  // UTF-8
    bool Fehler = false;
  };
  // What the user must know, in order: files kept as changed, folders that stay, what failed.
  std::vector<TZeile> Zeilen;
  std::size_t DateienEntfernt = 0;
  std::size_t Geaendert = 0;
  std::size_t OrdnerEntfernt = 0;
  // A removal failed or the record named something it may not touch.
  bool Fehlgeschlagen = false;

  // "12 Dateien entfernt, 1 geändert und behalten, 3 Ordner entfernt"
  std::string Zusammenfassung() const;
};

// Removes what `protokoll` names, the record itself left to the caller. The menu files must lie
// in `menue`, the user's menu folders.
TEntfernbericht InstallationEntfernen(const TInstallationsprotokoll& protokoll, const plattform::TMenueOrdner& menue);

// The question before: "SALRIX Nettolohnrechner und seine Dateien entfernen?" and the program
// folder on the host (UTF-8, as message boxes take it).
std::string EntfernenFrage(const TInstallationsprotokoll& protokoll);

}  // namespace deplox
