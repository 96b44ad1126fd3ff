#include "calc/reports/abrechnungstexte.h"

#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

std::string OhneFuehrendeLeerzeichen(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace

std::string Betragstext(long double betrag) { return FestkommaText(betrag, 10, 2); }

std::string Kopfzeile(std::string_view empfaenger, std::string_view monat, int jahr) {
  std::string text = "Gehaltsabrechnung f\xFCr ";
  text.append(empfaenger).append(", ").append(monat).append(" ").append(std::to_string(jahr));
  return text;
}

std::string SteuerbruttoText(long double steuerBrutto) {
  return "(Steuerbrutto: " + OhneFuehrendeLeerzeichen(FestkommaText(steuerBrutto, 12, 2)) + ")";
}

std::string SVBruttoText(long double svBrutto) {
  return "(SV-Brutto: " + OhneFuehrendeLeerzeichen(FestkommaText(svBrutto, 12, 2)) + ")";
}

std::string_view KrankenversicherungsText(long double krankenversicherung) {
  return krankenversicherung > 0.0L ? "Arbeitgeberzuschu\xDF freiw. Krankenkasse" : "Krankenkassenbeitrag";
}

std::string_view PflegeversicherungsText(long double pflegeversicherung) {
  return pflegeversicherung > 0.0L ? "Arbeitgeberzuschu\xDF Pflegeversicherung" : "Pflegeversicherung";
}

TAbrechnungstexte AbrechnungstexteBilden(const TLohnEingabe& e, const TLohnErgebnis& r) {
  TAbrechnungstexte t;
  t.Label30 = Kopfzeile(e.Empfaenger, e.Monat, e.Jahr);
  t.Label24 = Betragstext(r.SVBrutto);
  t.Label41 = SteuerbruttoText(r.SteuerBrutto);
  t.Label42 = SVBruttoText(r.SVBrutto);
  t.Label10 = Betragstext(-r.Lohnsteuer);
  t.Label12 = Betragstext(-r.Solidaritaetszuschlag);
  t.Label14 = Betragstext(-r.Kirchensteuer);
  t.Label15 = KrankenversicherungsText(r.Krankenversicherung);
  t.Label16 = Betragstext(r.Krankenversicherung);
  t.Label19 = PflegeversicherungsText(r.Pflegeversicherung);
  t.Label18 = Betragstext(r.Pflegeversicherung);
  t.Label20 = Betragstext(-r.Rentenversicherung);
  t.Label22 = Betragstext(-r.Arbeitslosenversicherung);
  t.KindergeldSichtbar = e.Kinder > 0.0L && e.KindergeldDurchArbeitgeber;
  t.Label29 = Betragstext(r.Kindergeld);
  t.Label26 = Betragstext(r.Auszahlung);
  t.HinweisSichtbar = r.UeberBBG;
  return t;
}

}  // namespace salrix
