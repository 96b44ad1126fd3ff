#include <cstdio>
#include <iostream>

#include "calc/cli/abrechnen.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehle.h"
#include "calc/cli/ergebnisfelder.h"
#include "calc/cli/ergebnisspalten.h"
#include "calc/cli/pdf_ausgabe.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/reports/abrechnungsdruck.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/reports/druckauftrag.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kHilfe = R"(Aufruf: salrix abrechnung [OPTIONEN] [--json | --pdf DATEI]

Berechnet eine Gehaltsabrechnung, wie das Fenster sie zeigt. Jede Option nimmt den Text
eines Eingabefeldes und wird nach denselben Regeln gelesen (ungültige Beträge zählen als 0).

  --steuerklasse TEXT        Steuerklasse 1 bis 6 (Vorgabe "1")
  --kinder TEXT              Kinderfreibeträge laut Lohnsteuerkarte (Vorgabe "0")
  --name TEXT                Gehaltsempfänger (Vorgabe leer)
  --freibetrag TEXT          Monatsfreibetrag (Vorgabe "0")
  --brutto TEXT              Bruttolohn/Gehalt im Monat (Vorgabe "4500")
  --kv TEXT                  Krankenkassenbeitrag in Prozent (Vorgabe "13.5")
  --kv-dm                    der Krankenkassenbeitrag ist ein Monatsbeitrag in DM
  --pv TEXT                  Pflegeversicherung in Prozent (Vorgabe "1.7")
  --pv-dm                    die Pflegeversicherung ist ein Monatsbeitrag in DM
  --kirchensteuer TEXT       Kirchensteuersatz 0, 8 oder 9 (Vorgabe "0")
  --jahr TEXT                Abrechnungsjahr, 1996 oder 1997 (Vorgabe "1997")
  --monat TEXT               Abrechnungsmonat (Vorgabe "Januar")
  --beamter                  Beamter (besondere Lohnsteuertabelle)
  --neue-bundeslaender       Beitragsbemessungsgrenzen der neuen Bundesländer
  --kindergeld-arbeitsamt    das Kindergeld zahlt das Arbeitsamt, nicht der Arbeitgeber
  --json                     Eingabe und Ergebnis als JSON ausgeben
  --pdf DATEI                die Abrechnung gedruckt, wie das Fenster sie druckt, als PDF-Datei
                             (eine Seite, hochkant; ohne Fenster und Bildschirm). Eine vorhandene
                             Datei wird erst am Ende ersetzt.
  --help                     diese Hilfe

Werte auch als --brutto=4500, so auch leere Texte (--kinder=) und Texte mit "-" am Anfang.
Rückgabewert: 0 bei Erfolg, 2 bei ungültiger Steuerklasse, falschem Aufruf oder wenn die
PDF-Datei nicht geschrieben werden kann.
)";

const std::vector<TOptionDefinition> kOptionen = {
    {"steuerklasse", true}, {"kinder", true},  {"name", true},     {"freibetrag", true},
    {"brutto", true},       {"kv", true},      {"kv-dm", false},   {"pv", true},
    {"pv-dm", false},       {"kirchensteuer", true}, {"jahr", true}, {"monat", true},
    {"beamter", false},     {"neue-bundeslaender", false}, {"kindergeld-arbeitsamt", false},
    {"json", false},        {"pdf", true},
};

void TextUebernehmen(const TOptionen& o, std::string_view name, std::string& feld) {
  if (o.Wert(name)) feld = OptionstextCp1252(o, name, "");
}

TEingabeTexte TexteAusOptionen(const TOptionen& o) {
  TEingabeTexte t;
  TextUebernehmen(o, "steuerklasse", t.Steuerklasse);
  TextUebernehmen(o, "kinder", t.Kinder);
  TextUebernehmen(o, "name", t.Empfaenger);
  TextUebernehmen(o, "freibetrag", t.FreibetragMonat);
  TextUebernehmen(o, "brutto", t.BruttoMonat);
  TextUebernehmen(o, "kv", t.KVWert);
  TextUebernehmen(o, "pv", t.PVWert);
  TextUebernehmen(o, "kirchensteuer", t.Kirchensteuersatz);
  TextUebernehmen(o, "jahr", t.Jahr);
  TextUebernehmen(o, "monat", t.Monat);
  t.KVProzent = !o.Gesetzt("kv-dm");
  t.PVProzent = !o.Gesetzt("pv-dm");
  t.Beamter = o.Gesetzt("beamter");
  t.NeueBundeslaender = o.Gesetzt("neue-bundeslaender");
  t.KindergeldDurchArbeitgeber = !o.Gesetzt("kindergeld-arbeitsamt");
  return t;
}

constexpr std::size_t kBeschriftungsBreite = 40;

void Zeile(std::string& aus, std::string_view beschriftung, std::string_view betrag, std::string_view bemerkung = {}) {
  std::string links(beschriftung);
  if (links.size() < kBeschriftungsBreite) links.append(kBeschriftungsBreite - links.size(), ' ');
  links.append(betrag);
  if (!bemerkung.empty()) links.append("  ").append(bemerkung);
  aus += Utf8(links);
  aus += '\n';
}

std::string AlsText(const TAbrechnungstexte& t) {
  std::string aus = Utf8(t.Label30.Text()) + "\n\n";
  Zeile(aus, kLabel23, t.Label24, t.Label41);
  Zeile(aus, kLabel9, t.Label10);
  Zeile(aus, kLabel11, t.Label12);
  Zeile(aus, kLabel13, t.Label14);
  Zeile(aus, t.Label15, t.Label16, t.Label42);
  Zeile(aus, t.Label19, t.Label18);
  Zeile(aus, kLabel17, t.Label20);
  Zeile(aus, kLabel21, t.Label22);
  if (t.KindergeldSichtbar) Zeile(aus, kLabel28, t.Label29);
  Zeile(aus, kLabel25, t.Label26);
  if (t.HinweisSichtbar) aus += "\n" + Utf8(kLabel27) + "\n";
  return aus;
}

// Members of one JSON object, written in the order they are added.
class TJsonObjekt {
 public:
  explicit TJsonObjekt(std::string& aus) : aus_(aus) { aus_ += '{'; }
  void Ende() { aus_ += '}'; }
  void Zahl(std::string_view name, long double wert) { ZahlAnhaengen(Name(name), wert); }
  void Ganzzahl(std::string_view name, int wert) { Name(name) += std::to_string(wert); }
  void Wahrheitswert(std::string_view name, bool wert) { Name(name) += wert ? "true" : "false"; }
  void Text(std::string_view name, std::string_view cp1252) { JsonTextAnhaengen(Name(name), Utf8(cp1252)); }
  std::string& Name(std::string_view name) {
    if (!erstes_) aus_ += ", ";
    erstes_ = false;
    JsonTextAnhaengen(aus_, name);
    aus_ += ": ";
    return aus_;
  }

 private:
  std::string& aus_;
  bool erstes_ = true;
};

std::string AlsJson(const TLohnEingabe& e, const TLohnErgebnis& r) {
  std::string aus;
  TJsonObjekt wurzel(aus);
  wurzel.Name("eingabe");
  TJsonObjekt ein(aus);
  ein.Ganzzahl("Steuerklasse", e.Steuerklasse);
  ein.Zahl("Kinder", e.Kinder);
  ein.Zahl("FreibetragMonat", e.FreibetragMonat);
  ein.Zahl("BruttoMonat", e.BruttoMonat);
  ein.Zahl("KVWert", e.KVWert);
  ein.Wahrheitswert("KVProzent", e.KVProzent);
  ein.Zahl("PVWert", e.PVWert);
  ein.Wahrheitswert("PVProzent", e.PVProzent);
  ein.Zahl("Kirchensteuersatz", e.Kirchensteuersatz);
  ein.Ganzzahl("Jahr", e.Jahr);
  ein.Wahrheitswert("Beamter", e.Beamter);
  ein.Wahrheitswert("NeueBundeslaender", e.NeueBundeslaender);
  ein.Wahrheitswert("KindergeldDurchArbeitgeber", e.KindergeldDurchArbeitgeber);
  ein.Text("Empfaenger", e.Empfaenger);
  ein.Text("Monat", e.Monat);
  ein.Ende();
  wurzel.Name("ergebnis");
  TJsonObjekt erg(aus);
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    if (f.Betrag) {
      erg.Zahl(f.Name, r.*f.Betrag);
    } else {
      erg.Wahrheitswert(f.Name, r.*f.Schalter);
    }
  }
  erg.Ende();
  // What the pay slip shows, as the batch writes it.
  wurzel.Name("anzeige");
  TJsonObjekt anzeige(aus);
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    if (f.Betrag) anzeige.Text(f.Name, Ergebnisfeldtext(f, r));
  }
  anzeige.Ende();
  wurzel.Ende();
  aus += '\n';
  return aus;
}

}  // namespace

int Abrechnung(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, kOptionen);
  if (o.Hilfe) {
    std::cout << kHilfe;
    return kErfolg;
  }
  ArgumenteHoechstens(o, 0);

  const std::string* pdf = o.Wert("pdf");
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
    const TAbrechnungstexte t = AbrechnungstexteBilden(eingabe, ergebnis);
    InPdfDrucken(*pdf, [&](plattform::TDrucker& drucker) {
      TPrintSet druckrichtung(drucker);
      AbrechnungDrucken(drucker, druckrichtung, kVersionstext, t.Label30.Text(),
                        AbrechnungszeilenBilden(texte, eingabe.Kinder, t));
    });
    return kErfolg;
  }
  std::cout << (o.Gesetzt("json") ? AlsJson(eingabe, ergebnis) : AlsText(AbrechnungstexteBilden(eingabe, ergebnis)));
  return kErfolg;
}

}  // namespace salrix::cli
