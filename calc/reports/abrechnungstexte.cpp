/*
 * Formats the payroll inputs and the engine's result into finished strings and visibility flags.
 * The heading part calls the engine itself for the gross, taxable and child benefit figures, while
 * the amounts part only formats what the result already holds. AbrechnungstexteBilden joins the
 * two; no state is kept between calls, so either part can be rebuilt alone.
 */
#include "calc/reports/abrechnungstexte.h"

#include "calc/engine/beitraege.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

// A text of nothing but spaces comes out empty: find_first_not_of then gives npos, and erase
// removes everything.
std::string OhneFuehrendeLeerzeichen(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace

std::string Betragstext(long double betrag) { return FestkommaText(betrag, 10, 2); }

TKopfzeile Kopfzeile(std::string_view empfaenger, std::string_view monat, int jahr) {
  TKopfzeile k{std::string(kKopfzeileVorn), std::string(empfaenger), ", "};
  k.Hinten.append(monat).append(" ").append(std::to_string(jahr));
  return k;
}

std::string SteuerbruttoText(long double steuerBrutto) {
  return "(Steuerbrutto: " + OhneFuehrendeLeerzeichen(FestkommaText(steuerBrutto, 12, 2)) + ")";
}

std::string SVBruttoText(long double svBrutto) {
  return "(SV-Brutto: " + OhneFuehrendeLeerzeichen(FestkommaText(svBrutto, 12, 2)) + ")";
}

std::string_view KrankenversicherungsText(long double krankenversicherung) {
  // Zero counts as a contribution; only an amount above 0 gets the subsidy caption.
  return krankenversicherung > 0.0L ? kLabel15Zuschuss : kLabel15Beitrag;
}

std::string_view PflegeversicherungsText(long double pflegeversicherung) {
  return pflegeversicherung > 0.0L ? kLabel19Zuschuss : kLabel19Beitrag;
}

TAbrechnungskopf AbrechnungskopfBilden(const TLohnEingabe& e) {
  TAbrechnungskopf k;
  k.Label30 = Kopfzeile(e.Empfaenger, e.Monat, e.Jahr);
  k.Label24 = Betragstext(SVBruttoBerechnen(e));
  k.Label41 = SteuerbruttoText(SteuerBruttoBerechnen(e));
  k.Label42 = SVBruttoText(SVBruttoBerechnen(e));
  k.KindergeldSichtbar = e.Kinder > 0.0L && e.KindergeldDurchArbeitgeber;
  // Built even when the flag above is false, so whoever shows the amount has to check the flag.
  k.Label29 = Betragstext(KindergeldBerechnen(e.Kinder, e.Jahr, e.KindergeldDurchArbeitgeber));
  return k;
}

TAbrechnungsbetraege AbrechnungsbetraegeBilden(const TLohnErgebnis& r) {
  TAbrechnungsbetraege b;
  // The sign is turned for display: a wage tax of 500 in the result reads as minus 500. The health
  // and care amounts below keep theirs, because it also picks their caption.
  b.Label10 = Betragstext(-r.Lohnsteuer);
  b.Label12 = Betragstext(-r.Solidaritaetszuschlag);
  b.Label14 = Betragstext(-r.Kirchensteuer);
  b.Label15 = KrankenversicherungsText(r.Krankenversicherung);
  b.Label16 = Betragstext(r.Krankenversicherung);
  b.Label19 = PflegeversicherungsText(r.Pflegeversicherung);
  b.Label18 = Betragstext(r.Pflegeversicherung);
  b.Label20 = Betragstext(-r.Rentenversicherung);
  b.Label22 = Betragstext(-r.Arbeitslosenversicherung);
  b.Label26 = Betragstext(r.Auszahlung);
  b.HinweisSichtbar = r.UeberBBG;
  return b;
}

TAbrechnungstexte AbrechnungstexteBilden(const TLohnEingabe& e, const TLohnErgebnis& r) {
  return {AbrechnungskopfBilden(e), AbrechnungsbetraegeBilden(r)};
}

}  // namespace salrix
