#pragma once
// The keys of SALRIX.INI in the order in which they are read and written, with their defaults
// and the control or state each belongs to. A fresh file holds them in this order.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace salrix {

class TForm1;

// Text (cp1252), whole number or Boolean: the three forms of a value in the file.
using TEinstellungswert = std::variant<std::string, std::int32_t, bool>;

struct TEinstellung {
  const char* Abschnitt;
  const char* Schluessel;  // cp1252
  TEinstellungswert Vorgabe;
  std::function<void(TForm1&, const TEinstellungswert&)> Setzen;
  std::function<TEinstellungswert(const TForm1&)> Holen;
};

const std::vector<TEinstellung>& Einstellungen();

}  // namespace salrix
