/*
 * Computes one pay slip from the option texts and prints it. TexteAusOptionen gathers the texts,
 * Abrechnen turns them into input and result, and both then go to exactly one output: a PDF file,
 * a JSON object or plain text. A message returned by Abrechnen goes to standard error with exit
 * code 2, while a wrong call leaves as EAufruf.
 */
#include <iostream>
#include <string>

#include "calc/cli/abrechnen.h"
#include "calc/cli/abrechnung_ausgabe.h"
#include "calc/cli/befehl.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kKopf = R"(Aufruf: salrix abrechnung [OPTIONEN] [--json | --pdf DATEI]

Berechnet eine Gehaltsabrechnung, wie das Fenster sie zeigt. Jede Option nimmt den Text
eines Eingabefeldes und wird nach denselben Regeln gelesen (ungültige Beträge zählen als 0).

  --brutto TEXT              Bruttolohn/Gehalt im Monat (Vorgabe "4500")
)";

constexpr std::string_view kFuss = R"(  --json                     Eingabe und Ergebnis als JSON ausgeben
  --pdf DATEI                die Abrechnung gedruckt, wie das Fenster sie druckt, als
                             PDF-Datei (eine Seite, hochkant; ohne Fenster und Bildschirm).
                             Eine vorhandene Datei wird erst am Ende ersetzt.
  --help                     diese Hilfe

Werte auch als --brutto=4500, so auch leere Texte (--kinder=) und Texte mit "-" am Anfang.
Rückgabewert: 0 bei Erfolg, 2 bei ungültiger Steuerklasse, falschem Aufruf oder wenn die
PDF-Datei nicht geschrieben werden kann.
)";

}  // namespace

std::vector<TOptionDefinition> AbrechnungOptionen() {
  std::vector<TOptionDefinition> o = kEingabeOptionen;
  o.insert(o.end(), {{"brutto", true}, {"json", false}, {"pdf", true, 0, plattform::Datei("pdf")}});
  return o;
}

int Abrechnung(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, AbrechnungOptionen());
  // Help is answered before the plain arguments are counted, so a stray argument does not hide it.
  if (o.Hilfe) {
    std::cout << kKopf << kEingabeHilfe << kFuss;
    return kErfolg;
  }
  ArgumenteHoechstens(o, 0);

  const std::string* pdf = o.Wert("pdf");
  // Refused before anything is computed; the branches below test pdf first and would otherwise
  // drop --json silently.
  if (pdf != nullptr && o.Gesetzt("json")) throw EAufruf("Die Optionen --json und --pdf schließen einander aus.");

  std::string tabellenStart;
  TLohnEingabe eingabe;
  TLohnErgebnis ergebnis;
  const TEingabeTexte texte = TexteAusOptionen(o);
  if (const auto fehler = Abrechnen(texte, tabellenStart, eingabe, ergebnis)) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  if (pdf != nullptr) {
    AbrechnungPdfSchreiben(*pdf, texte, eingabe, ergebnis);
  } else if (o.Gesetzt("json")) {
    std::string aus;
    TJsonObjekt wurzel(aus);
    AbrechnungJsonAnhaengen(wurzel, eingabe, ergebnis);
    // The object was opened on aus, so it has to be ended before that string is printed.
    wurzel.Ende();
    std::cout << aus << '\n';
  } else {
    std::cout << AbrechnungAlsText(eingabe, ergebnis);
  }
  return kErfolg;
}

}  // namespace salrix::cli
