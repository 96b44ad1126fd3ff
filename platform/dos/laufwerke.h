#pragma once
// The drive map: each DOS drive letter stands for a host folder, as DOS compatibility layers on
// Linux do it. Install scripts speak of "C:\APPKIT"; the map says where that is on the host, and
// keeps long host paths short enough for the 100-character folders of the scripts. A drive may
// name several folders, a disk changer with a set of disks: one of them is in the drive at a time
// (the first at the start), and the others can be put in.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace plattform {

class TLaufwerke {
 public:
  // `laufwerk` is a letter, either case. `anlegen`: the folder is created when first used.
  void Setzen(char laufwerk, std::filesystem::path ordner, bool anlegen = false);

  // A drive of several folders; an empty list removes it.
  void Setzen(char laufwerk, const std::vector<std::filesystem::path>& ordner);
  void Entfernen(char laufwerk);

  // The host folder of a drive (the one in it); nothing for a drive that is not mapped. Creates
  // it first when it was set with `anlegen` (a failure shows later, when the folder is used).
  std::optional<std::filesystem::path> Ordner(char laufwerk) const;
  bool Belegt(char laufwerk) const;
  // How many folders the drive names (0 when it is not mapped), which one is in it, and putting
  // another one in (a number beyond the list changes nothing).
  std::size_t Ordnerzahl(char laufwerk) const;
  std::size_t Eingelegt(char laufwerk) const;
  void Einlegen(char laufwerk, std::size_t nummer);

  // "C=/tmp/x;D=/media/floppy": each entry maps a drive, an empty folder removes it; a drive of
  // several folders lists them with "|" ("A=/x/DISK1|/x/DISK2"). Entries that are no drive letter
  // and "=" are passed over.
  void AusTextSetzen(std::string_view text);
  // Section "Laufwerke" of an INI file, keys "A" to "Z", values UTF-8 host folders, several
  // separated by "|"; a missing file changes nothing.
  void AusIniSetzen(const std::filesystem::path& datei);

 private:
  struct TEintrag {
    std::vector<std::filesystem::path> ordner;  // never empty
    std::size_t eingelegt = 0;
    bool anlegen = false;
    mutable bool angelegt = false;  // once is enough: every path is looked up through here
  };
  // The folders of a text ("/x|/y"), empty parts passed over.
  void TextSetzen(char laufwerk, std::string_view ordner);
  static std::size_t Index(char laufwerk);
  std::array<std::optional<TEintrag>, 26> eintraege_;
};

}  // namespace plattform
