#pragma once
// Program groups and their items as entries of the freedesktop desktop menu, where the desktops
// look for them: a group is a submenu, made of a .directory file under desktop-directories/ and
// a .menu file under menus/applications-merged/; an item is a .desktop file under applications/.
// Every file name carries the program's prefix. Texts come in cp1252 and are written as UTF-8.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// Writing a menu file failed.
class EMenueFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TMenueOrdner {
  std::filesystem::path anwendungen;    // $XDG_DATA_HOME/applications
  std::filesystem::path verzeichnisse;  // $XDG_DATA_HOME/desktop-directories
  std::filesystem::path menues;         // $XDG_CONFIG_HOME/menus/applications-merged

  // The user's folders as the XDG base directories name them now.
  static TMenueOrdner DesBenutzers();
};

// The names by which one program's files are known in the menu folders, which that program's
// earlier menus and records rely on: the prefix of every file name ("NAME-") and the key by
// which an item names its group ("X-Name-Gruppe"). Texts that live as long as the program.
struct TMenuenamen {
  std::string_view praefix;
  std::string_view gruppenschluessel;
};

// What an item starts: the program and its arguments (host texts, UTF-8) and the folder it
// starts in, and its icon: the host path of a picture, or a name of the icon theme.
struct TAufruf {
  std::vector<std::string> argumente;
  std::filesystem::path ordner;
  std::string symbol;
};

class TDesktopMenue {
 public:
  TDesktopMenue(TMenueOrdner ordner, TMenuenamen namen);

  const TMenueOrdner& Ordner() const { return ordner_; }
  // Told every file written from now on, for whoever keeps a record of them.
  void GeschriebenMelden(std::function<void(const std::filesystem::path&)> melden) { melden_ = std::move(melden); }

  // Creates or renews the group's submenu.
  void GruppeAnlegen(std::string_view gruppe);
  // Creates or replaces the group's item of that title.
  void EintragAnlegen(std::string_view gruppe, std::string_view titel, const TAufruf& aufruf);
  // The same without writing the group's .menu file anew, for an item that the next write of it
  // lists; the item's file.
  std::filesystem::path EintragsdateiAnlegen(std::string_view gruppe, std::string_view titel, const TAufruf& aufruf);
  // Removes the group's item of that title; false when there was none.
  bool EintragEntfernen(std::string_view gruppe, std::string_view titel);
  // The file names of the group's items in the applications folder, sorted.
  std::vector<std::string> Gruppeneintraege(std::string_view gruppe) const;
  // Writes the group's .menu file anew with the items that are there now.
  void MenueErneuern(std::string_view gruppe) { MenueSchreiben(gruppe); }

  std::filesystem::path Verzeichnisdatei(std::string_view gruppe) const;
  std::filesystem::path Menuedatei(std::string_view gruppe) const;
  // The file of the group's item of that title, found by its keys; nothing when there is none.
  std::optional<std::filesystem::path> Eintragsdatei(std::string_view gruppe, std::string_view titel) const;
  // The file a new item of that title gets: "PRAEFIXG-T.desktop", or with "-2", "-3", … where
  // another title made the same safe name, so that both items stay.
  std::filesystem::path NeueEintragsdatei(std::string_view gruppe, std::string_view titel) const;

 private:
  // The .menu file lists the group's items by file name, as found in the applications folder.
  void MenueSchreiben(std::string_view gruppe);
  void Schreiben(const std::filesystem::path& datei, const std::string& inhalt);

  // A group's file name without its ending: the prefix and the group's safe name.
  std::string Dateiname(std::string_view gruppe) const;

  TMenueOrdner ordner_;
  std::string praefix_;
  // The key by which an item names its group, so that the group's menu finds its items; with "=".
  std::string gruppenschluessel_;
  std::function<void(const std::filesystem::path&)> melden_;
};

// A name as part of a file name (UTF-8): "/", "\", blanks and control characters become "_",
// so does a leading "."; cut to 80 bytes, never inside a character.
std::string SichererName(std::string_view utf8);

// A value of a desktop entry: backslash, line breaks and tabs escaped as \\, \n, \r and \t, the
// escapes desktop files know; other control characters become blanks.
std::string DesktopWert(std::string_view utf8);

// The Exec line of a command: each argument quoted by the desktop entry rules where it holds a
// reserved character, "%" doubled, then escaped as a value. Throws EMenueFehler where the rules
// cannot express it (an empty program, "=" in the program, a control character).
std::string ExecZeile(const std::vector<std::string>& argumente);

}  // namespace plattform
