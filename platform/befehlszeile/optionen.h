#pragma once
// The one reader of both programs' command lines: "--name WERT", "--name=WERT", "--schalter"
// and one-letter forms such as "-o", with the same German messages for every mistake.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// A wrong command line. The text is German (UTF-8); the program shows it with AufrufFehlerText
// and ends with its exit code for a wrong call.
class EAufruf : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a value or an argument names, for the shell's completion (vervollstaendigung.h): a text of
// the user's, a file (of one extension, or any), a folder, perhaps after a fixed beginning, or
// one of the names the program itself lists.
struct TWortart {
  enum class TArt : std::uint8_t { Text, Datei, Ordner, Ausgabe };
  TArt Art = TArt::Text;
  std::string_view Endung = {};   // "pdf": only such files (and folders) are offered
  std::string_view Vorsatz = {};  // "PATH=": the word is this followed by the path
  std::string_view Aufruf = {};   // "--liste": the program with these arguments prints the names,
                                  // each the first tab-separated field of a line
};
constexpr TWortart Datei(std::string_view endung = {}) { return {TWortart::TArt::Datei, endung, {}}; }
constexpr TWortart Ordner(std::string_view vorsatz = {}) { return {TWortart::TArt::Ordner, {}, vorsatz}; }
constexpr TWortart Ausgabe(std::string_view aufruf) { return {TWortart::TArt::Ausgabe, {}, {}, aufruf}; }

struct TOptionDefinition {
  std::string_view Name;  // without the leading "--"
  bool MitWert;
  char Kurz = 0;       // the one-letter form ("-o"), or 0
  TWortart Wert = {};  // what the value names
};

struct TOptionen {
  std::map<std::string, std::string, std::less<>> Werte;  // options with a value, by long name
  std::vector<std::string> Schalter;                      // options without a value, by long name
  std::vector<std::string> Argumente;                     // everything that is no option
  bool Hilfe = false;                                     // "--help" or "-h"

  bool Gesetzt(std::string_view schalter) const;
  const std::string* Wert(std::string_view name) const;
};

// Raises EAufruf for an unknown option, a missing value or a value given to a switch. "-" alone
// and everything after "--" are arguments; options may stand before, between and after them.
TOptionen OptionenLesen(const std::vector<std::string>& argumente, const std::vector<TOptionDefinition>& erlaubt);

// Raises EAufruf("Unerwartetes Argument: …") for the first argument beyond the first `anzahl`.
void ArgumenteHoechstens(const TOptionen& optionen, std::size_t anzahl);

// Raises EAufruf("Unbekannter Befehl: …").
[[noreturn]] void UnbekannterBefehl(std::string_view befehl);

// The two lines a wrong call writes to standard error: "programm: TEXT" and "Hilfe: HILFE",
// where `hilfe` is a call that works ("lohn --help", "lohn tabelle --help"). Whatever the text
// quotes from the command line is shown escaped.
std::string AufrufFehlerText(std::string_view programm, std::string_view hilfe, const EAufruf& fehler);

}  // namespace plattform
