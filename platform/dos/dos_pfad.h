#pragma once
// DOS paths as texts: "C:\APPKIT\LOHN.EXE", "\DATEN", "README.TXT", "D:TEXTE". Pure text work;
// what a path means on the host is the file system's (dos_dateisystem.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// A path made absolute: its drive and its folders and name from the root, without "." and "..".
struct TDosPfad {
  char Laufwerk = 'C';             // 'A' to 'Z'
  std::vector<std::string> Teile;  // cp1252, as written
  bool operator==(const TDosPfad&) const = default;
};

// Where a relative path starts: the current drive and the current folder of each drive.
struct TDosStandort {
  char Laufwerk = 'C';
  std::vector<std::string> Ordner[26];
};

// Both "\" and "/" separate, as DOS took both; empty parts are passed over and ".." stops at the
// root. Nothing for a text that names no path: empty, a NUL byte, a drive that is no letter, or a
// colon anywhere but after the drive letter.
std::optional<TDosPfad> DosPfadZerlegen(std::string_view text, const TDosStandort& standort);

// "C:\" for the root, otherwise "C:\APPKIT\DATEN".
std::string DosPfadText(const TDosPfad& pfad);

// A name matches a mask without regard to case: "?" is any one character, "*" any run of them,
// and "*.*" matches every name, one without a point included, as in DOS.
bool DosMaskePasst(std::string_view maske, std::string_view name);

}  // namespace plattform
