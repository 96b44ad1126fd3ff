/*
 * Takes the text of a transaction apart into commands with a name and values, without judging what
 * they mean. The outer pass finds each bracketed command, and BefehlZerlegen then reads its name
 * and parameters. Both passes follow the quotes, so brackets, commas and parentheses inside them
 * are plain text. One malformed command makes the whole text invalid. AddItemLesen afterwards
 * gives the values of an AddItem their names.
 */
#include "platform/progman/progman_befehle.h"

#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

// Line breaks count as blanks, so commands may stand on separate lines.
bool Leer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result points into the text passed in and is valid only as long as that text.
std::string_view Beschnitten(std::string_view s) {
  while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
  while (!s.empty() && Leer(s.back())) s.remove_suffix(1);
  return s;
}

// One command from just after its "[" to just before its "]".
std::optional<TProgmanBefehl> BefehlZerlegen(std::string_view text) {
  // The parentheses are required, even for a command without parameters.
  const std::size_t auf = text.find('(');
  if (auf == std::string_view::npos) return std::nullopt;
  TProgmanBefehl befehl;
  befehl.name = std::string(Beschnitten(text.substr(0, auf)));
  if (befehl.name.empty()) return std::nullopt;

  std::size_t i = auf + 1;
  std::string wert;
  bool in_anfuehrung = false;
  bool angefuehrt = false;  // the parameter so far was quoted
  for (;; ++i) {
    if (i >= text.size()) return std::nullopt;  // no closing parenthesis
    const char c = text[i];
    if (in_anfuehrung) {
      // There is no escape for a quote: the next one ends the quoted part, so a value cannot
      // contain any.
      if (c == '"')
        in_anfuehrung = false;
      else
        wert.push_back(c);
      continue;
    }
    if (c == '"') {
      // A quote opens only at the start of a parameter.
      if (!std::string_view(Beschnitten(wert)).empty() || angefuehrt) return std::nullopt;
      wert.clear();
      in_anfuehrung = angefuehrt = true;
    } else if (c == ',' || c == ')') {
      // A quoted value keeps its outer blanks, an unquoted one loses them: (" a ", b ) gives " a "
      // and "b".
      befehl.werte.push_back(angefuehrt ? wert : std::string(Beschnitten(wert)));
      wert.clear();
      angefuehrt = false;
      if (c == ')') break;
    } else if (c == '(') {
      return std::nullopt;
    } else {
      // After a closing quote only blanks may follow.
      if (angefuehrt && !Leer(c)) return std::nullopt;
      if (!angefuehrt) wert.push_back(c);
    }
  }
  // "()" is a command without parameters; "(\"\")" has one, empty.
  if (Beschnitten(text.substr(auf + 1, i - auf - 1)).empty()) befehl.werte.clear();
  if (!Beschnitten(text.substr(i + 1)).empty()) return std::nullopt;
  return befehl;
}

}  // namespace

std::optional<std::vector<TProgmanBefehl>> ProgmanBefehleZerlegen(std::string_view text) {
  std::vector<TProgmanBefehl> befehle;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && Leer(text[i])) ++i;
    if (i == text.size()) break;
    if (text[i] != '[') return std::nullopt;
    // The closing bracket is the first one outside quotes.
    std::size_t j = i + 1;
    bool in_anfuehrung = false;
    for (; j < text.size(); ++j) {
      // Skips a bracket inside quotes: in [DeleteItem("A]")] the second "]" closes the command.
      if (text[j] == '"') in_anfuehrung = !in_anfuehrung;
      if (text[j] == ']' && !in_anfuehrung) break;
      if (text[j] == '[' && !in_anfuehrung) return std::nullopt;
    }
    // Reached by a missing bracket and also by an unclosed quote, which hides the brackets after
    // it.
    if (j == text.size()) return std::nullopt;
    std::optional<TProgmanBefehl> befehl = BefehlZerlegen(text.substr(i + 1, j - i - 1));
    if (!befehl) return std::nullopt;
    befehle.push_back(std::move(*befehl));
    i = j + 1;
  }
  // A text of nothing but blanks is refused, not taken as a transaction that does nothing.
  if (befehle.empty()) return std::nullopt;
  return befehle;
}

// Returns nothing both for another command and for an AddItem with too few or too many values.
std::optional<TAddItem> AddItemLesen(const TProgmanBefehl& befehl) {
  if (!Cp1252GleichOhneFall(befehl.name, "AddItem")) return std::nullopt;
  const std::vector<std::string>& w = befehl.werte;
  if (w.size() < 2 || w.size() > kAddItemHoechstens) return std::nullopt;
  // Values left off at the end read as empty, just like values given empty.
  const auto wert = [&](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
  // Filled by position, so the order here must match the order of the members of TAddItem.
  return TAddItem{w[0], w[1], wert(2), wert(3), wert(4), wert(5), wert(6), wert(7), wert(8), wert(9)};
}

}  // namespace plattform
