#pragma once
// The drive map: each DOS drive letter stands for a host folder, as DOS compatibility layers on
// Linux do it. Install scripts speak of "C:\APPKIT"; the map says where that is on the host, and
// keeps long host paths short enough for the 100-character folders of the scripts.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace plattform {

class TLaufwerke {
 public:
  // `laufwerk` is a letter, either case. `anlegen`: the folder is created when first used.
  void Setzen(char laufwerk, std::filesystem::path ordner, bool anlegen = false);
  void Entfernen(char laufwerk);

  // The host folder of a drive; nothing for a drive that is not mapped. Creates it first when
  // it was set with `anlegen` (a failure shows later, when the folder is used).
  std::optional<std::filesystem::path> Ordner(char laufwerk) const;
  bool Belegt(char laufwerk) const;

  // "C=/tmp/x;D=/media/floppy": each entry maps a drive, an empty folder removes it. Entries
  // that are no drive letter and "=" are passed over.
  void AusTextSetzen(std::string_view text);
  // Section "Laufwerke" of an INI file, keys "A" to "Z", values UTF-8 host folders; a missing
  // file changes nothing.
  void AusIniSetzen(const std::filesystem::path& datei);

 private:
  struct TEintrag {
    std::filesystem::path ordner;
    bool anlegen = false;
    mutable bool angelegt = false;  // once is enough: every path is looked up through here
  };
  static std::size_t Index(char laufwerk);
  std::array<std::optional<TEintrag>, 26> eintraege_;
};

}  // namespace plattform
