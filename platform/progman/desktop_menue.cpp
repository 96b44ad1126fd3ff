/*
 * Keeps a program's groups and items as files in the desktop menu folders, and those files are the
 * only record of what exists. A cp1252 name is turned into UTF-8 and then used twice: as a safe
 * part of a file name and as an escaped key value. Different names can give the same file name, so
 * items are found by their key values. An item's file is written or removed before the .menu file,
 * because the menu is built from a fresh scan of the applications folder. Failed writes and
 * removals surface as EMenueFehler.
 */
#include "platform/progman/desktop_menue.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/datei/ersetzende_datei.h"
#include "platform/xdg/basisordner.h"
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/utf8.h"

namespace plattform {
namespace {

namespace fs = std::filesystem;

// In bytes, and for each safe part alone: an item's file name holds two such parts, group and
// title, besides the prefix, a number and the ending.
constexpr std::size_t kNamenslaenge = 80;

// Fit for element content only: quotes pass unchanged, so the result must not go into an attribute
// value.
std::string XmlText(std::string_view text) {
  std::string aus;
  for (char c : text) {
    switch (c) {
      case '&': aus += "&amp;"; break;
      case '<': aus += "&lt;"; break;
      case '>': aus += "&gt;"; break;
      default: aus.push_back(c);
    }
  }
  return aus;
}

void DateiSchreiben(const fs::path& datei, const std::string& inhalt) {
  std::error_code fehler;
  fs::create_directories(datei.parent_path(), fehler);
  try {
    // A new entry has nothing to lose; flushing each one would cost more than the files it installs.
    DateiErsetzen(datei, inhalt, TSicherung::NurErsetzte);
  } catch (const ESchreibfehler& schreibfehler) {
    throw EMenueFehler(schreibfehler.what());
  }
}

// A file that cannot be opened reads as empty text, which SchluesselWert treats like an entry
// without keys.
std::string DateiLesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// The value of one key of a desktop entry as written, or nothing.
std::string SchluesselWert(const std::string& inhalt, std::string_view schluessel) {
  // The key is passed with its "=", so that "Name=" does not match a line "Name[de]=". The first
  // matching line wins, whatever section it stands in. A missing key and an empty value both give
  // an empty string.
  std::size_t anfang = 0;
  while (anfang < inhalt.size()) {
    // A last line without a line break ends at the end of the text; the next start then lies past
    // the size and ends the loop.
    const std::size_t ende = std::min(inhalt.find('\n', anfang), inhalt.size());
    const std::string_view zeile(inhalt.data() + anfang, ende - anfang);
    if (zeile.substr(0, schluessel.size()) == schluessel) return std::string(zeile.substr(schluessel.size()));
    anfang = ende + 1;
  }
  return {};
}

// The characters that force an argument of an Exec line into quotes. "%" is not among them:
// ExecZeile doubles it instead, quoted or not.
bool Reserviert(char c) { return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos; }

}  // namespace

TMenueOrdner TMenueOrdner::DesBenutzers() {
  const fs::path daten = XdgDatenOrdner();
  return TMenueOrdner{daten / "applications", daten / "desktop-directories",
                      XdgKonfigOrdner() / "menus" / "applications-merged"};
}

// Distinct names may come out equal: "a b" and "a/b" both give "a_b". Callers that need to tell
// them apart must compare the key values.
std::string SichererName(std::string_view utf8) {
  std::string aus;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t z = 0;
    std::size_t laenge = Utf8Lesen(utf8, i, z);
    const bool gueltig = laenge != 0;
    // An invalid byte is stepped over singly and becomes one "_"; with a length of 0 the loop
    // would not advance.
    if (!gueltig) laenge = 1;
    const std::string_view zeichen = utf8.substr(i, laenge);
    i += laenge;
    const bool steuer = z < 0x20 || (z >= 0x7F && z < 0xA0);  // C0, DEL and C1
    const bool ersetzen = !gueltig || steuer || z == '/' || z == '\\' || z == ' ' || (aus.empty() && z == '.');
    const std::string_view teil = ersetzen ? std::string_view("_") : zeichen;
    // Tested before appending, so a character is taken whole or not at all: after 79 bytes a
    // two-byte "ü" would make 81, and the name ends at 79.
    if (aus.size() + teil.size() > kNamenslaenge) break;
    aus += teil;
  }
  return aus.empty() ? "_" : aus;
}

std::string DesktopWert(std::string_view utf8) {
  std::string aus;
  for (char c : utf8) {
    switch (c) {
      case '\\': aus += "\\\\"; break;
      case '\n': aus += "\\n"; break;
      case '\t': aus += "\\t"; break;
      case '\r': aus += "\\r"; break;
      // Without the cast, the bytes of a UTF-8 character could be negative where char is signed,
      // and would be turned into blanks.
      default: aus.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    }
  }
  return aus;
}

// Escaping happens in two layers, and their order matters. The argument $5 is first quoted as
// "\$5", then DesktopWert doubles the backslash, giving "\\$5" in the file. A reader undoes the
// value escapes first and the quoting second.
std::string ExecZeile(const std::vector<std::string>& argumente) {
  if (argumente.empty() || argumente.front().empty()) throw EMenueFehler("Kein Programm angegeben");
  if (argumente.front().find('=') != std::string::npos)
    throw EMenueFehler("Programmpfad mit Gleichheitszeichen: " + argumente.front());
  std::string zeile;
  for (const std::string& argument : argumente) {
    if (!zeile.empty()) zeile.push_back(' ');
    // An empty argument needs its quotes, or it would vanish between two blanks.
    const bool quoten = argument.empty() || std::any_of(argument.begin(), argument.end(), Reserviert);
    std::string teil;
    if (quoten) teil.push_back('"');
    for (char c : argument) {
      // DesktopWert would turn such a character into a blank and so change the argument unnoticed;
      // tab and line feed pass, because it has escapes for them.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
        throw EMenueFehler("Steuerzeichen im Aufruf: " + argument);
      if (quoten && (c == '"' || c == '`' || c == '$' || c == '\\')) teil.push_back('\\');
      teil.push_back(c);
      // A single "%" begins a field code in an Exec line, so "50%" is written "50%%".
      if (c == '%') teil.push_back('%');
    }
    if (quoten) teil.push_back('"');
    zeile += teil;
  }
  // The escapes of a value come on top of the quoting: a quoted backslash is written "\\\\".
  return DesktopWert(zeile);
}

TDesktopMenue::TDesktopMenue(TMenueOrdner ordner, TMenuenamen namen)
    : ordner_(std::move(ordner)),
      praefix_(namen.praefix),
      gruppenschluessel_(std::string(namen.gruppenschluessel) + "=") {}

// The conversion comes first because SichererName reads UTF-8. The prefix is added afterwards and
// does not count towards the 80 bytes.
std::string TDesktopMenue::Dateiname(std::string_view gruppe) const {
  return praefix_ + SichererName(Cp1252ZuUtf8(gruppe));
}

// The report follows a successful write only, since a failed one throws before it. Removals are
// not reported.
void TDesktopMenue::Schreiben(const fs::path& datei, const std::string& inhalt) {
  DateiSchreiben(datei, inhalt);
  if (melden_) melden_(datei);
}

fs::path TDesktopMenue::Verzeichnisdatei(std::string_view gruppe) const {
  return ordner_.verzeichnisse / (Dateiname(gruppe) + ".directory");
}

fs::path TDesktopMenue::Menuedatei(std::string_view gruppe) const {
  return ordner_.menues / (Dateiname(gruppe) + ".menu");
}

std::optional<fs::path> TDesktopMenue::Eintragsdatei(std::string_view gruppe, std::string_view titel) const {
  const std::string basis = Dateiname(gruppe) + "-" + SichererName(Cp1252ZuUtf8(titel));
  const std::string gruppenwert = DesktopWert(Cp1252ZuUtf8(gruppe));
  const std::string titelwert = DesktopWert(Cp1252ZuUtf8(titel));
  std::error_code fehler;
  // A missing or unreadable folder sets the error code and ends the loop, so it counts as holding
  // no item.
  for (fs::directory_iterator it(ordner_.anwendungen, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
    const std::string name = it->path().filename().string();
    // 8 is the length of ".desktop". The length test keeps the base and the ending from
    // overlapping, which the subtraction below relies on.
    if (name.size() < basis.size() + 8 || name.rfind(basis, 0) != 0 || !name.ends_with(".desktop")) continue;
    // The name itself or the name with a number: "PRAEFIXG-T.desktop", "PRAEFIXG-T-2.desktop".
    const std::string_view rest = std::string_view(name).substr(basis.size(), name.size() - basis.size() - 8);
    // For the base "P-G-T" the rest of "P-G-T-2.desktop" is "-2" and passes; "-2a" and "-" do not.
    if (!rest.empty() &&
        (rest.size() < 2 || rest[0] != '-' || rest.find_first_not_of("0123456789", 1) != std::string_view::npos))
      continue;
    const std::string inhalt = DateiLesen(it->path());
    // The file name alone cannot decide: group "A" with title "B-C" and group "A-B" with title "C"
    // share one base. Both sides are compared in escaped form, as SchluesselWert returns the value
    // as written.
    if (SchluesselWert(inhalt, "Name=") == titelwert && SchluesselWert(inhalt, gruppenschluessel_) == gruppenwert)
      return it->path();
  }
  return std::nullopt;
}

fs::path TDesktopMenue::NeueEintragsdatei(std::string_view gruppe, std::string_view titel) const {
  const std::string basis =
      (ordner_.anwendungen / (Dateiname(gruppe) + "-" + SichererName(Cp1252ZuUtf8(titel)))).string();
  std::error_code fehler;
  for (int nummer = 1;; ++nummer) {
    fs::path datei = basis + (nummer == 1 ? std::string() : "-" + std::to_string(nummer)) + ".desktop";
    // The link itself is looked at, not its target, so a dangling link also counts as a taken
    // name. The name is only chosen here; nothing is created or reserved.
    if (!fs::exists(fs::symlink_status(datei, fehler))) return datei;
  }
}

void TDesktopMenue::GruppeAnlegen(std::string_view gruppe) {
  Schreiben(Verzeichnisdatei(gruppe), "[Desktop Entry]\n"
                                      "Type=Directory\n"
                                      "Name=" +
                                          DesktopWert(Cp1252ZuUtf8(gruppe)) +
                                          "\n"
                                          "Icon=folder\n");
  // Lists the items found in the folder, so renewing an existing group keeps them in its menu.
  MenueSchreiben(gruppe);
}

// The item's file must be there first: MenueSchreiben lists only what it finds in the folder.
void TDesktopMenue::EintragAnlegen(std::string_view gruppe, std::string_view titel, const TAufruf& aufruf) {
  EintragsdateiAnlegen(gruppe, titel, aufruf);
  MenueSchreiben(gruppe);
}

fs::path TDesktopMenue::EintragsdateiAnlegen(std::string_view gruppe, std::string_view titel, const TAufruf& aufruf) {
  // ExecZeile may throw while this text is built, before any file is touched.
  std::string inhalt = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=" +
                       DesktopWert(Cp1252ZuUtf8(titel)) +
                       "\n"
                       "Exec=" +
                       ExecZeile(aufruf.argumente) + "\n";
  if (!aufruf.ordner.empty()) inhalt += "Path=" + DesktopWert(aufruf.ordner.string()) + "\n";
  if (!aufruf.symbol.empty()) inhalt += "Icon=" + DesktopWert(aufruf.symbol) + "\n";
  inhalt += "Terminal=false\n";
  // This key ties the item to its group; Eintragsdatei and Gruppeneintraege both search for
  // exactly this value.
  inhalt += gruppenschluessel_ + DesktopWert(Cp1252ZuUtf8(gruppe)) + "\n";
  // An item with the same group and title keeps its file name and is overwritten. The new name is
  // worked out in either case, which does no harm as that only looks.
  fs::path datei = Eintragsdatei(gruppe, titel).value_or(NeueEintragsdatei(gruppe, titel));
  Schreiben(datei, inhalt);
  return datei;
}

bool TDesktopMenue::EintragEntfernen(std::string_view gruppe, std::string_view titel) {
  const std::optional<fs::path> datei = Eintragsdatei(gruppe, titel);
  std::error_code fehler;
  // A file that has vanished since the search is no error: remove then returns false and leaves
  // the code clear. The code can only be set when there was a file, so the message below may use
  // it.
  const bool entfernt = datei && fs::remove(*datei, fehler);
  if (fehler) throw EMenueFehler("Kann " + datei->string() + " nicht entfernen: " + fehler.message());
  // Written even when nothing was removed, which drops names whose files have gone in the
  // meantime.
  MenueSchreiben(gruppe);
  return entfernt;
}

std::vector<std::string> TDesktopMenue::Gruppeneintraege(std::string_view gruppe) const {
  const std::string wert = DesktopWert(Cp1252ZuUtf8(gruppe));
  std::vector<std::string> eintraege;
  std::error_code fehler;
  for (fs::directory_iterator it(ordner_.anwendungen, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(praefix_, 0) != 0 || !name.ends_with(".desktop")) continue;
    // The group is read from the key, as the name does not show where the group ends and the title
    // begins.
    if (SchluesselWert(DateiLesen(it->path()), gruppenschluessel_) == wert) eintraege.push_back(name);
  }
  // A directory is read in no fixed order; sorting gives the same .menu text for the same items.
  std::sort(eintraege.begin(), eintraege.end());
  return eintraege;
}

// The outer menu bears the name of the root menu it is merged into. The inner one is named by the
// prefixed file name, while the title shown to the user comes from the .directory file.
void TDesktopMenue::MenueSchreiben(std::string_view gruppe) {
  const std::vector<std::string> eintraege = Gruppeneintraege(gruppe);
  const std::string menuename = Dateiname(gruppe);
  std::string inhalt = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n"
                       "    <Name>" +
                       XmlText(menuename) +
                       "</Name>\n"
                       "    <Directory>" +
                       XmlText(Verzeichnisdatei(gruppe).filename().string()) +
                       "</Directory>\n"
                       "    <Include>\n";
  for (const std::string& eintrag : eintraege) inhalt += "      <Filename>" + XmlText(eintrag) + "</Filename>\n";
  inhalt += "    </Include>\n"
            "  </Menu>\n"
            "</Menu>\n";
  Schreiben(Menuedatei(gruppe), inhalt);
}

}  // namespace plattform
