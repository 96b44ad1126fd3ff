#pragma once
// Removing files and folders that a program once wrote, without following a symbolic link: each
// folder on the way from "/" is entered only when it is a real folder, and what stands in the
// last place is looked at, never through. A link where a file or folder was is removed itself;
// its target stays. Paths must be absolute and hold no "." or "..".
#include <filesystem>

#include "platform/datei/pruefsumme.h"

namespace plattform {

enum class TEntfernt {
  Entfernt,
  Fehlt,              // nothing of that name
  Verknuepfung,       // a symbolic link stood there and was removed; its target is untouched
  Geaendert,          // a file of another size or checksum: it stays
  NichtLeer,          // a folder that holds something: it stays
  AndereArt,          // a folder where a file was, a file where a folder was, a device: it stays
  UeberVerknuepfung,  // a folder on the way is a link or no folder: nothing is touched
  Ungueltig,          // not absolute, or with "." or ".."
  Fehler,             // the system refused; Fehlernummer says why
};

struct TEntfernergebnis {
  TEntfernt Art = TEntfernt::Fehler;
  int Fehlernummer = 0;
};

// The regular file at `pfad` when it still has the size and checksum given.
TEntfernergebnis DateiEntfernenWennGleich(const std::filesystem::path& pfad, const TPruefsumme& summe);
// The regular file at `pfad`, whatever it holds.
TEntfernergebnis DateiEntfernen(const std::filesystem::path& pfad);
// The folder at `pfad` when it is empty.
TEntfernergebnis OrdnerEntfernenWennLeer(const std::filesystem::path& pfad);

}  // namespace plattform
