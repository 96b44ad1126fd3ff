/*
 * Carries a pay slip between the command line and the engine: options become the input texts, and
 * a finished slip becomes plain text, JSON or a PDF page. The plain text and the page both take
 * their wording from AbrechnungstexteBilden; the JSON is built from the input and result fields
 * themselves. Inside, texts are CP1252 and are turned into UTF-8 only when they are appended to
 * the output. The JSON objects all write into one shared string, so they must be opened and closed
 * strictly nested.
 */
#include "calc/cli/abrechnung_ausgabe.h"

#include "calc/cli/ausgabe.h"
#include "calc/cli/ergebnisfelder.h"
#include "calc/cli/ergebnisspalten.h"
#include "calc/cli/pdf_ausgabe.h"
#include "calc/reports/abrechnungsdruck.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/reports/druckauftrag.h"

namespace salrix::cli {

using plattform::TOptionDefinition;
using plattform::TOptionen;

// clang-format off
const std::vector<TOptionDefinition> kEingabeOptionen = {
    {"steuerklasse", true}, {"kinder", true},  {"name", true},     {"freibetrag", true},
    {"kv", true},           {"kv-dm", false},  {"pv", true},       {"pv-dm", false},
    {"kirchensteuer", true}, {"jahr", true},   {"monat", true},    {"beamter", false},
    {"neue-bundeslaender", false}, {"kindergeld-arbeitsamt", false},
};
// clang-format on

const std::string_view kEingabeHilfe = R"(  --steuerklasse TEXT        Steuerklasse 1 bis 6 (Vorgabe "1")
  --kinder TEXT              Kinderfreibeträge laut Lohnsteuerkarte (Vorgabe "0")
  --name TEXT                Gehaltsempfänger (Vorgabe leer)
  --freibetrag TEXT          Monatsfreibetrag (Vorgabe "0")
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
)";

namespace {

void TextUebernehmen(const TOptionen& o, std::string_view name, std::string& feld) {
  // An option that was not given leaves the field alone, which keeps the default TEingabeTexte
  // started with. An option given with an empty text does overwrite it.
  if (o.Wert(name)) feld = OptionstextCp1252(o, name, "");
}

constexpr std::size_t kBeschriftungsBreite = 40;

// Pads the label to 40 places, then adds the amount and, after two spaces, the remark if there is
// one. A label of 10 characters gets 30 spaces; one of 40 or more gets none, and the amount
// follows it directly.
void Zeile(std::string& aus, std::string_view beschriftung, std::string_view betrag, std::string_view bemerkung = {}) {
  std::string links(beschriftung);
  if (links.size() < kBeschriftungsBreite) links.append(kBeschriftungsBreite - links.size(), ' ');
  links.append(betrag);
  if (!bemerkung.empty()) links.append("  ").append(bemerkung);
  // Converted only after padding: in CP1252 a character is one byte, so size() counts columns. In
  // UTF-8 an umlaut takes two bytes and would pull the amount one place to the left.
  aus += Utf8(links);
  aus += '\n';
}

}  // namespace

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
  // These switches name the departure from the default, so the field is the opposite of the
  // switch: without --kv-dm the value is a percentage. The same holds for pv-dm and
  // kindergeld-arbeitsamt, but not for beamter and neue-bundeslaender.
  t.KVProzent = !o.Gesetzt("kv-dm");
  t.PVProzent = !o.Gesetzt("pv-dm");
  t.Beamter = o.Gesetzt("beamter");
  t.NeueBundeslaender = o.Gesetzt("neue-bundeslaender");
  t.KindergeldDurchArbeitgeber = !o.Gesetzt("kindergeld-arbeitsamt");
  return t;
}

// Labels with fixed wording come from the constants, the others from the texts built for this
// slip. The order of the calls is the order of the lines.
std::string AbrechnungAlsText(const TLohnEingabe& eingabe, const TLohnErgebnis& ergebnis) {
  const TAbrechnungstexte t = AbrechnungstexteBilden(eingabe, ergebnis);
  std::string aus = Utf8(t.Label30.Text()) + "\n\n";
  Zeile(aus, kLabel23, t.Label24, t.Label41);
  Zeile(aus, kLabel9, t.Label10);
  Zeile(aus, kLabel11, t.Label12);
  Zeile(aus, kLabel13, t.Label14);
  Zeile(aus, t.Label15, t.Label16, t.Label42);
  Zeile(aus, t.Label19, t.Label18);
  Zeile(aus, kLabel17, t.Label20);
  Zeile(aus, kLabel21, t.Label22);
  // The child benefit line is left out altogether when the slip does not show it, rather than
  // printed with an empty amount.
  if (t.KindergeldSichtbar) Zeile(aus, kLabel28, t.Label29);
  Zeile(aus, kLabel25, t.Label26);
  if (t.HinweisSichtbar) aus += "\n" + Utf8(kLabel27) + "\n";
  return aus;
}

// Writes the opening brace at once and keeps a reference to the text, which must outlive the
// object. No destructor closes the object: Ende has to be called exactly once, after the last
// member.
TJsonObjekt::TJsonObjekt(std::string& aus) : aus_(aus) { aus_ += '{'; }
void TJsonObjekt::Ende() { aus_ += '}'; }
// This and the next three methods work alike: Name writes the separator and the name and returns
// the shared text, to which the value is appended directly.
void TJsonObjekt::Zahl(std::string_view name, long double wert) { ZahlAnhaengen(Name(name), wert); }
void TJsonObjekt::Ganzzahl(std::string_view name, int wert) { Name(name) += std::to_string(wert); }
void TJsonObjekt::Wahrheitswert(std::string_view name, bool wert) { Name(name) += wert ? "true" : "false"; }
// Only the value is converted from CP1252; the name goes out as it is and must already be valid
// UTF-8.
void TJsonObjekt::Text(std::string_view name, std::string_view cp1252) { JsonTextAnhaengen(Name(name), Utf8(cp1252)); }
// A caller that uses this directly must append exactly one value before the next member. On a new
// object, Ganzzahl("Jahr", 1997) and then Wahrheitswert("Beamter", false) give {"Jahr": 1997,
// "Beamter": false once the braces and names are written; Ende adds the last brace.
std::string& TJsonObjekt::Name(std::string_view name) {
  // The comma goes in front of each member but the first, so nobody needs to know which member is
  // the last.
  if (!erstes_) aus_ += ", ";
  erstes_ = false;
  JsonTextAnhaengen(aus_, name);
  aus_ += ": ";
  return aus_;
}

void AbrechnungJsonAnhaengen(TJsonObjekt& objekt, const TLohnEingabe& e, const TLohnErgebnis& r) {
  // The returned reference is the text objekt itself writes to, and it serves all three inner
  // objects. Each of them must be ended before objekt takes its next name, or that name would land
  // inside the inner object.
  std::string& aus = objekt.Name("eingabe");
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
  // The return value can be dropped here, as aus already refers to the same text.
  objekt.Name("ergebnis");
  TJsonObjekt erg(aus);
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    // Each table entry points to a member of the result: Betrag to an amount or, when that is
    // null, Schalter to a yes-or-no value. A new entry needs one of the two, since Schalter is
    // followed without a test.
    if (f.Betrag) {
      erg.Zahl(f.Name, r.*f.Betrag);
    } else {
      erg.Wahrheitswert(f.Name, r.*f.Schalter);
    }
  }
  erg.Ende();
  // What the pay slip shows, as the batch writes it.
  objekt.Name("anzeige");
  TJsonObjekt anzeige(aus);
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    // Yes-or-no fields have no displayed amount and are skipped, so this object can have fewer
    // members than "ergebnis". The amounts are written as JSON strings, not numbers, to keep them
    // exactly as displayed.
    if (f.Betrag) anzeige.Text(f.Name, Ergebnisfeldtext(f, r));
  }
  anzeige.Ende();
}

void AbrechnungPdfSchreiben(const std::filesystem::path& datei, const TEingabeTexte& texte, const TLohnEingabe& eingabe,
                            const TLohnErgebnis& ergebnis) {
  // Built before printing starts; the lambda below uses it, like the parameters, by reference
  // while InPdfDrucken runs.
  const TAbrechnungstexte t = AbrechnungstexteBilden(eingabe, ergebnis);
  InPdfDrucken(datei, [&](plattform::TDrucker& drucker) {
    TPrintSet druckrichtung(drucker);
    AbrechnungDrucken(drucker, druckrichtung, kVersionstext,
                      Abrechnungsdokument(kVersionstext, texte.Empfaenger, texte.Monat, eingabe.Jahr), t.Label30.Text(),
                      AbrechnungszeilenBilden(texte, eingabe.Kinder, t));
  });
}

}  // namespace salrix::cli
