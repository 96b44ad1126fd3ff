/*
 * Turns the texts of one slip into input and result, or into the message for the user. Both forms
 * of Abrechnen end in the same computation, run by Berechnen, which hands any exception to
 * EngineFehlertext.
 */
#include "calc/cli/abrechnen.h"

#include "calc/cli/ausgabe.h"
#include "calc/engine/fehler.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/reports/abrechnungstexte.h"

namespace salrix::cli {

std::string EngineFehlertext(std::exception_ptr fehler) {
  try {
    std::rethrow_exception(fehler);
  } catch (const ESteuerklasseUngueltig&) {
    return Utf8(kLabel2);
  } catch (const EKonvertierungsfehler&) {
    return Utf8(kLabel2);
  } catch (const EGleitkommaUeberlauf& f) {
    // The exception carries its text in cp1252, like the label above.
    return Utf8(f.what());
  }
}

std::optional<std::string> Abrechnen(const TEingabeTexte& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis) {
  return Abrechnen(Sichten(texte), tabellenStart, eingabe, ergebnis);
}

std::optional<std::string> Abrechnen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis) {
  // If the computation throws, eingabe is already filled, but ergebnis keeps its old value.
  return Berechnen([&] {
    EingabeLesen(texte, tabellenStart, eingabe);
    ergebnis = LohnabrechnungBerechnen(eingabe);
  });
}

}  // namespace salrix::cli
