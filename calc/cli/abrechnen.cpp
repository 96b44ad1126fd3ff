/*
 * Turns input texts into a computed pay slip and, the other way round, a wanted net into the gross
 * it needs. The Abrechnen overloads run reading and computation inside Berechnen, which catches
 * what the engine throws and hands it to EngineFehlertext, so callers get a text or nothing.
 * BruttoFuerNetto does not go through Berechnen: its exceptions reach the caller.
 */
#include "calc/cli/abrechnen.h"

#include <utility>

#include "calc/cli/ausgabe.h"
#include "calc/engine/bruttosuche.h"
#include "calc/engine/fehler.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/zahlen.h"
#include "calc/reports/abrechnungstexte.h"

namespace salrix::cli {

std::string EngineFehlertext(std::exception_ptr fehler) {
  // Throwing the stored exception again lets the catch clauses sort it by type; one that matches
  // none of them leaves the function.
  try {
    std::rethrow_exception(std::move(fehler));
  } catch (const ESteuerklasseUngueltig&) {
    return Utf8(kLabel2);
  } catch (const EKonvertierungsfehler&) {
    return Utf8(kLabel2);
  } catch (const EGleitkommaUeberlauf& f) {
    return Utf8(f.what());
  }
}

std::optional<std::string> Abrechnen(const TEingabeTexte& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis) {
  return Abrechnen(Sichten(texte), tabellenStart, eingabe, ergebnis);
}

std::optional<std::string> Abrechnen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis) {
  return Berechnen([&] {
    EingabeLesen(texte, tabellenStart, eingabe);
    // Assigned only once the computation has returned, so after an error ergebnis still holds its
    // former value.
    ergebnis = LohnabrechnungBerechnen(eingabe);
  });
}

std::optional<std::string> BruttoFuerNetto(const TLohnEingabe& eingabe, long double netto) {
  const std::optional<std::int64_t> brutto = BruttoSuchen(eingabe, PfennigAbBetrag(netto)).Brutto;
  if (!brutto) return std::nullopt;
  return FestkommaText(BruttoAusPfennig(*brutto), 0, 2);
}

std::string NettoText(long double netto) {
  const std::int64_t pfennig = PfennigAbBetrag(netto);
  // An amount is whole pfennigs when it survives the way there and back: 3000 returns as 3000 and
  // is written "3000.00", while 3000.005 cannot come back equal and gets its shortest text. The
  // limit is tested first, so larger amounts never rely on the conversion back.
  if (pfennig < kPfennigHoechstens && BruttoAusPfennig(pfennig) == netto) return FestkommaText(netto, 0, 2);
  return Zahl(netto);
}

std::string NettoUnerreichbar(long double netto) {
  return "Kein Bruttolohn bis " + FestkommaText(BruttoAusPfennig(kBruttoSucheBisPfennig), 0, 2) + " DM ergibt " +
         NettoText(netto) + " DM netto.";
}

std::optional<std::string> Abrechnen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& eingabe,
                                     TLohnErgebnis& ergebnis, TZahlfelder& zahlen) {
  return Berechnen([&] {
    try {
      EingabeLesen(texte, tabellenStart, eingabe, zahlen);
    } catch (const EAbrechnungsfehler&) {
      // Returning here makes Berechnen report no error although ergebnis was not computed. An
      // empty return therefore means success only if zahlen.Alle() holds, and the caller has to
      // ask.
      if (!zahlen.Alle()) return;
      throw;
    }
    if (zahlen.Alle()) ergebnis = LohnabrechnungBerechnen(eingabe);
  });
}

}  // namespace salrix::cli
