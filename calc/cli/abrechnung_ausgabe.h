#pragma once
// The pay slip on the command line: the options that take the window's input fields, and the
// slip as text, as JSON and as the printed page. `abrechnung`, `brutto` and `kurve` share them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"
#include "platform/befehlszeile/optionen.h"

namespace salrix::cli {

// The options of the input fields but the gross, and their lines of the help.
extern const std::vector<plattform::TOptionDefinition> kEingabeOptionen;
extern const std::string_view kEingabeHilfe;

// The fields' texts from those options (and `--brutto`, where the table has it); the window's
// design values for the others.
TEingabeTexte TexteAusOptionen(const plattform::TOptionen& optionen);

// The slip as the window shows it, UTF-8, lines ending in "\n".
std::string AbrechnungAlsText(const TLohnEingabe& eingabe, const TLohnErgebnis& ergebnis);

// Members of one JSON object, written in the order they are added.
class TJsonObjekt {
 public:
  explicit TJsonObjekt(std::string& aus);
  void Ende();
  void Zahl(std::string_view name, long double wert);
  void Ganzzahl(std::string_view name, int wert);
  void Wahrheitswert(std::string_view name, bool wert);
  void Text(std::string_view name, std::string_view cp1252);
  // Writes the name; the value follows into the returned text.
  std::string& Name(std::string_view name);

 private:
  std::string& aus_;
  bool erstes_ = true;
};

// The members "eingabe" (every input field as read), "ergebnis" (every result field) and
// "anzeige" (every amount as the pay slip shows it).
void AbrechnungJsonAnhaengen(TJsonObjekt& objekt, const TLohnEingabe& eingabe, const TLohnErgebnis& ergebnis);

// The page the window's printer button prints, into `datei`.
void AbrechnungPdfSchreiben(const std::filesystem::path& datei, const TEingabeTexte& texte, const TLohnEingabe& eingabe,
                            const TLohnErgebnis& ergebnis);

}  // namespace salrix::cli
