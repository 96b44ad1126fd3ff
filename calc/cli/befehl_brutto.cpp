/*
 * Finds the gross that yields a wanted net and prints its pay slip. Abrechnen runs twice: first to
 * turn the option texts into the input that BruttoFuerNetto searches with, then again with the
 * found gross put into the texts. The outputs use the second pass, so the slip matches what the
 * gross alone would give.
 */
#include <iostream>
#include <string>

#include "calc/cli/abrechnen.h"
#include "calc/cli/abrechnung_ausgabe.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehl.h"
#include "calc/engine/zahlen.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kKopf = R"(Aufruf: salrix brutto --netto BETRAG [OPTIONEN] [--json | --pdf DATEI]

Sucht den Bruttolohn zu einem gewünschten Nettolohn: den kleinsten Bruttolohn in ganzen
Pfennigen von 0 bis 1000000 DM, dessen Auszahlungsbetrag, wie die Abrechnung ihn zeigt,
mindestens BETRAG ist. Ausgegeben wird eine Zeile mit dem Ergebnis und dann die Abrechnung
dieses Bruttolohns, wie "salrix abrechnung --brutto" sie ausgibt.

Der Nettolohn steigt nicht überall mit dem Bruttolohn: an jeder Stufe der Lohnsteuertabelle
springt die Steuer, und ein höherer Bruttolohn kann weniger netto ergeben. Gesucht wird
darum nicht durch Halbieren, sondern genau über alle Bruttolöhne.

  --netto BETRAG             gewünschter Auszahlungsbetrag in DM ("3000" oder "3000,00")
)";

constexpr std::string_view kFuss =
    R"(  --json                     Ergebnis als JSON: wie "salrix abrechnung --json", dazu
                             "gesucht" (der Nettobetrag) und "brutto" (der Bruttolohn)
  --pdf DATEI                die Abrechnung des Bruttolohns gedruckt, wie das Fenster sie
                             druckt, als PDF-Datei (eine Seite, hochkant)
  --help                     diese Hilfe

Rückgabewert: 0 bei Erfolg, 2 bei falschem Aufruf, ungültigem oder unerreichbarem
Nettobetrag, ungültiger Steuerklasse oder wenn die PDF-Datei nicht geschrieben werden kann.
)";

long double NettoLesen(const TOptionen& o) {
  if (o.Wert("netto") == nullptr) throw EAufruf("Die Option --netto BETRAG fehlt.");
  // The empty default is not used here, since a missing --netto was refused one line earlier.
  const std::string text = OptionstextCp1252(o, "netto", "");
  const TDezimalGelesen netto = KommaDezimalLesen(text);
  // Fehlerposition is 0 when the text was read as an amount. The messages quote the option itself
  // rather than the cp1252 copy, because they go out as UTF-8.
  if (netto.Fehlerposition != 0) throw EAufruf("Der Nettobetrag ist kein Betrag: " + *o.Wert("netto"));
  if (netto.Wert < 0.0L) throw EAufruf("Der Nettobetrag darf nicht negativ sein: " + *o.Wert("netto"));
  return netto.Wert;
}

}  // namespace

std::vector<TOptionDefinition> BruttoOptionen() {
  std::vector<TOptionDefinition> o = kEingabeOptionen;
  o.insert(o.end(), {{"netto", true}, {"json", false}, {"pdf", true, 0, plattform::Datei("pdf")}});
  return o;
}

int Brutto(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, BruttoOptionen());
  if (o.Hilfe) {
    std::cout << kKopf << kEingabeHilfe << kFuss;
    return kErfolg;
  }
  ArgumenteHoechstens(o, 0);
  const std::string* pdf = o.Wert("pdf");
  if (pdf != nullptr && o.Gesetzt("json")) throw EAufruf("Die Optionen --json und --pdf schließen einander aus.");
  // Read ahead of the other fields, so a bad net amount is reported before a bad tax class.
  const long double netto = NettoLesen(o);

  TEingabeTexte texte = TexteAusOptionen(o);
  std::string tabellenStart;
  TLohnEingabe eingabe;
  TLohnErgebnis ergebnis;
  // Needed for eingabe only; the result of this pass is not printed and is computed anew below.
  if (const auto fehler = Abrechnen(texte, tabellenStart, eingabe, ergebnis)) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  std::optional<std::string> brutto;
  // Two outcomes are kept apart: Berechnen returns a message when the calculation fails, whereas
  // an empty brutto after a clean run means that no gross in the searched range reaches the net.
  if (const auto fehler = Berechnen([&] { brutto = BruttoFuerNetto(eingabe, netto); })) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  if (!brutto) {
    std::cerr << "salrix: " << NettoUnerreichbar(netto) << '\n';
    return kAufruffehler;
  }

  // The slip of the gross's text, read as `abrechnung --brutto` reads it.
  texte.BruttoMonat = *brutto;
  // Without this pass ergebnis would still belong to the gross of the first one. It also gives the
  // PDF texts, eingabe and ergebnis that agree with each other.
  if (const auto fehler = Abrechnen(texte, tabellenStart, eingabe, ergebnis)) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  if (pdf != nullptr) {
    AbrechnungPdfSchreiben(*pdf, texte, eingabe, ergebnis);
  } else if (o.Gesetzt("json")) {
    std::string aus;
    TJsonObjekt wurzel(aus);
    wurzel.Zahl("gesucht", netto);
    // Taken from the freshly read input, so it is the number the slip was computed with and not a
    // second reading of the text.
    wurzel.Zahl("brutto", eingabe.BruttoMonat);
    AbrechnungJsonAnhaengen(wurzel, eingabe, ergebnis);
    wurzel.Ende();
    std::cout << aus << '\n';
  } else {
    std::cout << "Bruttolohn für " << NettoText(netto) << " DM netto: " << texte.BruttoMonat << '\n'
              << AbrechnungAlsText(eingabe, ergebnis);
  }
  return kErfolg;
}

}  // namespace salrix::cli
