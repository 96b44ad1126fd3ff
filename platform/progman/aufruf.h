#pragma once
// A Program Manager item's command line (DOS, cp1252) as a command of this system.
#include <optional>
#include <string_view>

#include "platform/dos/host_pfade.h"
#include "platform/progman/desktop_menue.h"

namespace plattform {

// The command line is split at blanks (a part in double quotes may hold blanks); a part with a
// drive ("C:") or a backslash is a DOS path and becomes its host path. The old commands name
// paths unquoted, so a run of words that together name an existing file or folder is one part,
// the longest such run from where the part begins ("C:\Lohn Programme\lohn"). When the program is an
// executable file of this system (a host path, or a bare name found on $PATH), the item starts
// it with the rest as its arguments, in the program's folder. Otherwise the program is a
// Windows one (a viewer such as "NOTEPAD.EXE"), and the item opens its last argument (or, with
// none, the program's own file: a document) with xdg-open, in that file's folder. Nothing when a
// DOS path has no host path or there is nothing to open.
// The icon is the program's own, as a Windows program carries its icon in its file: a picture
// beside it of its name with ".svg" or ".png" (in any case), otherwise the theme's generic one of
// a program; a document opened with xdg-open gets the generic one of a document.
std::optional<TAufruf> AufrufBilden(std::string_view befehlszeile, const THostPfade& pfade);

// The icon file an AddItem names (a DOS path, cp1252, quotes removed) as the item's icon, when it is
// a picture the desktop shows (SVG, PNG or XPM) and there; nothing otherwise (a Windows program or
// icon file, a drive not mapped), and the item keeps its program's own.
std::optional<std::string> GenanntesSymbol(std::string_view symboldatei, const THostPfade& pfade);

}  // namespace plattform
