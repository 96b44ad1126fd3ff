#pragma once
// The install script as the installer holds it, read once by SkriptLesen; the run, the Program
// Manager commands and the window take every setting from here. Texts are cp1252 and cut to
// their lengths when they are stored, as the old length-prefixed strings were.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace deplox {

inline constexpr std::size_t kOrdnerlaenge = 100;
inline constexpr std::size_t kLiesmichlaenge = 80;
inline constexpr std::size_t kShelllaenge = 12;
inline constexpr std::size_t kTextlaenge = 255;

// The first `laenge` characters.
inline std::string Kurz(std::string_view text, std::size_t laenge) { return std::string(text.substr(0, laenge)); }

struct TInstallOptionen {
  std::string ProgrammAnzeige;  // 100: the program's title ("Programdisplay")
  std::string ProgrammDatei;    // 100: its file name in the program folder ("Programname")
  std::string Arbeitsordner;    // 100: where the script lies, always with a final backslash
  std::string Quellordner;      // 100: the source folder, as the file system reports it
  std::string Programmordner;   // 100: "Programdir"
  std::string Datenordner;      // 100: "Path" of "database"; empty: no data folder
  std::string LiesmichOrt;      // 100: "progradirectory" in capitals
  std::string StartOrdner;      // 100: the current folder before a "PATH" parameter was entered
  std::string LiesmichTitel;    // 80: "readdisplay"
  std::string LiesmichBefehl;   // 80: "readorder" up to and including its first blank
  std::string LiesmichDatei;    // 80: "readorder" after its first blank
  std::string ShellName;        // 12: the shell's name from SYSTEM.INI, without its extension
  // The lists hold their entries in capitals, as the line scanner raises them.
  std::vector<std::string> NichtKopieren;  // "[NOCOPY]", then every archive
  std::vector<std::string> Programmdateien;
  std::vector<std::string> Diskettenkennungen;  // line 1: the file on disk 2, and so on
  std::vector<std::string> Archive;
  std::vector<std::string> ArchivZiele;  // parallel to Archive
  std::string Gruppenname;               // 255: "Groupname"
  bool LiesmichAnlegen = false;
  bool ProgrammordnerWaehlbar = false;
  bool DatenordnerWaehlbar = false;
  bool DatenordnerRelativ = false;
  bool WindowsBeenden = false;
  bool ArchivUeberschreiben = false;
  bool AlteSymboleLoeschen = false;
};

}  // namespace deplox
