#pragma once
// An INI file with the meaning of Windows private profile strings, so that files written by
// the old programs read the same here and the other way round.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// A value could not be written. The text is the class library's own, in cp1252.
class EIniSchreibfehler : public std::runtime_error {
 public:
  explicit EIniSchreibfehler(const std::string& text) : std::runtime_error(text) {}
};

// Section names, key names and values are cp1252 byte strings. The object holds nothing but the
// path: every read looks at the file as it is now, every write replaces it at once, as the
// profile functions did.
class TIniDatei {
 public:
  // A text value is cut to this many characters when read, like the class library's strings.
  static constexpr std::size_t kHoechstlaenge = 255;

  explicit TIniDatei(std::filesystem::path datei);
  // A file that exists only in the program: read like one, never written (a write throws).
  static TIniDatei AusText(std::filesystem::path name, std::string inhalt);

  const std::filesystem::path& Dateiname() const { return datei_; }

  // A missing file, section or key gives the default; reading never creates or touches anything.
  std::string TextLesen(std::string_view abschnitt, std::string_view schluessel, std::string_view vorgabe) const;
  // Decimal, or hexadecimal after "0x"; any other text gives the default.
  std::int32_t GanzzahlLesen(std::string_view abschnitt, std::string_view schluessel, std::int32_t vorgabe) const;
  // A whole number; anything but 0 is true.
  bool WahrheitswertLesen(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const;
  // The key names of a section in file order, each once; empty when there is no such section.
  std::vector<std::string> SchluesselLesen(std::string_view abschnitt) const;

  // Each write keeps every other byte of the file. Throws EIniSchreibfehler when it fails; the
  // old file then stays as it was.
  void TextSchreiben(std::string_view abschnitt, std::string_view schluessel, std::string_view wert);
  void GanzzahlSchreiben(std::string_view abschnitt, std::string_view schluessel, std::int32_t wert);
  void WahrheitswertSchreiben(std::string_view abschnitt, std::string_view schluessel, bool wert);

 private:
  std::string Bytes() const;

  std::filesystem::path datei_;
  std::optional<std::string> text_;
};

// The whole-number reading of profile values on its own: trimmed text, optional sign and decimal
// digits, or "0x" / "0X" and hexadecimal digits, within 32 bits.
bool IniGanzzahl(std::string_view text, std::int32_t& wert);

}  // namespace plattform
