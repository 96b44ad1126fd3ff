/*
 * Calculates a pay slip for a series of monthly grosses and collects the results as points,
 * stacked areas, ceilings and texts for drawing. LohnkurveBerechnen runs the payroll twice per
 * point, once at the gross and once 100 DM higher for the marginal rate. Aufteilen splits a slip
 * into amounts whose position in the array is the TFlaeche index, which also ties them to their
 * names and direction. Money is compared and subtracted in whole pfennigs and becomes DM only for
 * the picture.
 */
#include "calc/reports/lohnkurve.h"

#include <array>

#include "calc/engine/bruttosuche.h"
#include "calc/engine/jahresparameter.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/zahlen.h"
#include "calc/reports/abrechnungstexte.h"

namespace salrix {
namespace {

// A caption of the slip without its colon.
std::string Beschriftung(std::string_view label) {
  if (!label.empty() && label.back() == ':') label.remove_suffix(1);
  return std::string(label);
}

// A number as German text: a comma, no zeros after the last digit that counts ("13,5", "150").
std::string DeutscheZahl(long double wert) {
  // The two fixed decimals guarantee a point at which the removal of zeros stops: 150 goes
  // "150.00", "150.", "150" and keeps its own zero, while 13.5 goes "13.50", "13.5", "13,5".
  std::string text = FestkommaText(wert, 0, 2);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

constexpr std::array<const char*, 6> kRoemisch = {"I", "II", "III", "IV", "V", "VI"};

long double Dm(std::int64_t pfennig) { return static_cast<long double>(pfennig) / 100.0L; }

// Overwrites the gross in the caller's inputs, so the caller must set it again before it
// calculates its next point.
std::int64_t Auszahlung(TLohnEingabe& e, std::int64_t brutto) {
  e.BruttoMonat = BruttoAusPfennig(brutto);
  return BetragInPfennig(LohnabrechnungBerechnen(e).Auszahlung);
}

// The areas of one slip, in the order of TLohnkurve::Flaechen before the empty ones are left out.
enum TFlaeche { kAuszahlung, kLst, kSoli, kKiSt, kRv, kAv, kKv, kPv, kKvZuschuss, kPvZuschuss, kKindergeld, kFlaechen };

// The sign of the health and care amounts chooses the area: -200 DM is a contribution and gives
// 200 in kKv and 0 in kKvZuschuss, +200 DM is a subsidy and gives 0 and -200. The order of the
// list must match TFlaeche.
std::array<long double, kFlaechen> Aufteilen(const TLohnErgebnis& r) {
  const std::int64_t kv = BetragInPfennig(r.Krankenversicherung);
  const std::int64_t pv = BetragInPfennig(r.Pflegeversicherung);
  return {Dm(BetragInPfennig(r.Auszahlung)),
          Dm(BetragInPfennig(r.Lohnsteuer)),
          Dm(BetragInPfennig(r.Solidaritaetszuschlag)),
          Dm(BetragInPfennig(r.Kirchensteuer)),
          Dm(BetragInPfennig(r.Rentenversicherung)),
          Dm(BetragInPfennig(r.Arbeitslosenversicherung)),
          Dm(kv < 0 ? -kv : 0),
          Dm(pv < 0 ? -pv : 0),
          Dm(kv > 0 ? -kv : 0),
          Dm(pv > 0 ? -pv : 0),
          -Dm(BetragInPfennig(r.Kindergeld))};
}

}  // namespace

std::string KurvenUntertitel(const TLohnEingabe& e) {
  std::string t;
  if (!e.Empfaenger.empty()) t += e.Empfaenger + ": ";
  t += "Steuerklasse ";
  // The class must be 1 to 6, since it indexes the six numerals directly.
  t += kRoemisch[static_cast<std::size_t>(e.Steuerklasse - 1)];
  if (e.Kinder == 0.0L) {
    t += ", keine Kinder";
  } else {
    t += ", " + DeutscheZahl(e.Kinder) + (e.Kinder == 1.0L ? " Kind" : " Kinder");
  }
  if (e.FreibetragMonat != 0.0L) t += ", Freibetrag " + DeutscheZahl(e.FreibetragMonat) + " DM";
  t += ", KV " + DeutscheZahl(e.KVWert) + (e.KVProzent ? " %" : " DM");
  t += ", PV " + DeutscheZahl(e.PVWert) + (e.PVProzent ? " %" : " DM");
  if (e.Kirchensteuersatz != 0.0L) t += ", Kirchensteuer " + DeutscheZahl(e.Kirchensteuersatz) + " %";
  if (e.Beamter) t += ", Beamter";
  if (e.NeueBundeslaender) t += ", neue Bundesl\xE4nder";
  if (e.Kinder != 0.0L && !e.KindergeldDurchArbeitgeber) t += ", Kindergeld vom Arbeitsamt";
  t += ", " + std::to_string(e.Jahr);
  return t;
}

TLohnkurve LohnkurveBerechnen(const TLohnEingabe& eingabe, const TKurvenbereich& bereich) {
  TLohnkurve k;
  TLohnEingabe e = eingabe;
  const std::array<std::string, kFlaechen> namen = {
      Beschriftung(kLabel25),        Beschriftung(kLabel9),        Beschriftung(kLabel11),
      Beschriftung(kLabel13),        Beschriftung(kLabel17),       Beschriftung(kLabel21),
      std::string(kLabel15Beitrag),  std::string(kLabel19Beitrag), std::string(kLabel15Zuschuss),
      std::string(kLabel19Zuschuss), Beschriftung(kLabel28)};
  std::array<TKurvenflaeche, kFlaechen> flaechen;
  for (std::size_t i = 0; i < kFlaechen; ++i) {
    flaechen[i].Name = namen[i];
    // Relies on the enum listing the downward areas last, from kKvZuschuss on.
    flaechen[i].Unten = i >= kKvZuschuss;
  }

  const auto punkte = static_cast<std::size_t>(bereich.Punkte());
  k.Punkte.reserve(punkte);
  for (auto& f : flaechen) f.Werte.reserve(punkte);
  // Schritt must be positive: Punkte() divides by it and the loop advances by it. The default
  // range gives 1,500,000 / 1,000 + 1 = 1501 points; Bis itself is a point only if a whole number
  // of steps reaches it.
  for (std::int64_t p = bereich.Von; p <= bereich.Bis; p += bereich.Schritt) {
    e.BruttoMonat = BruttoAusPfennig(p);
    const TLohnErgebnis r = LohnabrechnungBerechnen(e);
    // If the payout grows by 5,500 of the 10,000 pfennigs, the deductions took 4,500, which is 45
    // percent. The rate exceeds 100 when the payout falls although the gross rises.
    const std::int64_t weiter = Auszahlung(e, p + kGrenzbelastungSchritt);
    // What of the next 100 DM the payout does not get, in percent of them.
    const std::int64_t abzuege = kGrenzbelastungSchritt - (weiter - BetragInPfennig(r.Auszahlung));
    k.Punkte.push_back(
        {p, r, static_cast<long double>(abzuege) * 100.0L / static_cast<long double>(kGrenzbelastungSchritt)});
    const auto teile = Aufteilen(r);
    for (std::size_t i = 0; i < kFlaechen; ++i) flaechen[i].Werte.push_back(teile[i]);
  }
  // An area is dropped only if it is exactly 0 at every point. The others are moved out in their
  // order, so the stacking stays as TFlaeche gives it.
  for (auto& f : flaechen) {
    bool leer = true;
    for (const long double w : f.Werte) leer = leer && w == 0.0L;
    if (!leer) k.Flaechen.push_back(std::move(f));
  }

  const TJahresParameter& parameter = JahresParameterFuer(e.Jahr);
  // The yearly ceiling becomes a monthly one here, and the health and care ceiling is a share of
  // it. A line is added only if it falls within the range, both ends included.
  const long double grenze = (e.NeueBundeslaender ? parameter.BBGOst : parameter.BBGWest) / 12.0L;
  const long double kvGrenze = grenze * parameter.KVBBGAnteil;
  const long double von = Dm(bereich.Von);
  const long double bis = Dm(bereich.Bis);
  if (kvGrenze >= von && kvGrenze <= bis) {
    k.Grenzen.push_back({kvGrenze, "Beitragsbemessungsgrenze KV/PV: " + DeutscheZahl(kvGrenze) + " DM"});
  }
  // For a Beamter the pension and unemployment ceiling is left out, the health and care ceiling
  // stays.
  if (!e.Beamter && grenze >= von && grenze <= bis) {
    k.Grenzen.push_back({grenze, "Beitragsbemessungsgrenze RV/AV: " + DeutscheZahl(grenze) + " DM"});
  }

  k.Fenstertitel = "SALRIX Lohnkurve";
  k.Titel = "Bruttolohn, Abz\xFCge und Auszahlung im Monat";
  // The working copy e holds the gross of the last calculation by now, which does no harm because
  // the subtitle does not use the gross.
  k.Untertitel = KurvenUntertitel(e);
  k.AchseBrutto = "Bruttolohn/gehalt im Monat (DM)";
  k.AchseBetrag = "Betrag im Monat (DM)";
  k.AchseGrenzbelastung = "Grenzbelastung (%)";
  k.NameGrenzbelastung = "Grenzbelastung: Abz\xFCge von den n\344chsten 100 DM";
  return k;
}

}  // namespace salrix
