// The picture's figures: the slips of the range, areas that add up to the gross, the marginal
// rate, the ceilings and the line of inputs under the title.
#include "calc/reports/lohnkurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/engine/bruttosuche.h"
#include "calc/engine/lohnabrechnung.h"

namespace salrix {
namespace {

// The rates are percentages unless a test clears KVProzent; every field not set here keeps the
// default of TLohnEingabe, so a changed default shifts the expected figures below.
TLohnEingabe Eingabe(std::uint8_t klasse = 1, std::int16_t jahr = 1997) {
  TLohnEingabe e;
  e.Steuerklasse = klasse;
  e.Jahr = jahr;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  return e;
}

// Keeps the order of Flaechen, so comparing the result also pins the positions that the tests use
// as indices.
std::vector<std::string> Namen(const TLohnkurve& k) {
  std::vector<std::string> namen;
  for (const TKurvenflaeche& f : k.Flaechen) namen.push_back(f.Name);
  return namen;
}

// Amounts of the range are whole pfennigs: 0 to 1'500'000 in steps of 1'000 is 0 to 15000 DM every
// 10 DM, both ends included, hence 1501 points. Point i therefore stands for i * 10 DM.
TEST(Lohnkurve, DieVorgabeHat1501AbrechnungenWieEinzeln) {
  const TLohnEingabe e = Eingabe();
  const TLohnkurve k = LohnkurveBerechnen(e, TKurvenbereich{});
  ASSERT_EQ(k.Punkte.size(), 1501u);
  EXPECT_EQ(k.Punkte.front().Brutto, 0);
  EXPECT_EQ(k.Punkte.back().Brutto, 1'500'000);
  // Each point must equal a slip calculated on its own, to the last bit, so a shortcut in the
  // curve may not change a result.
  for (const TKurvenpunkt& p : k.Punkte) {
    TLohnEingabe einzeln = e;
    einzeln.BruttoMonat = BruttoAusPfennig(p.Brutto);
    const TLohnErgebnis r = LohnabrechnungBerechnen(einzeln);
    ASSERT_EQ(p.Ergebnis.Auszahlung, r.Auszahlung) << p.Brutto;
    ASSERT_EQ(p.Ergebnis.Lohnsteuer, r.Lohnsteuer) << p.Brutto;
  }
  // Below 1 DM of gross the deductions take 21 % of the next 100 DM: half of 13.5 % and of 1.7 %,
  // 10.15 % and 3.25 %, no tax yet.
  EXPECT_EQ(k.Punkte.front().Grenzbelastung, 21.0L);
  // From 6060 DM the next 100 DM cross the health ceiling and bring the subsidies: far more net.
  EXPECT_LT(k.Punkte[606].Grenzbelastung, -700.0L);
}

TEST(Lohnkurve, DieFlaechenErgebenDenBruttolohn) {
  struct {
    const char* fall;
    TLohnEingabe e;
  } faelle[] = {{"Klasse I", Eingabe()},
                {"Klasse III mit Kindern", Eingabe(3)},
                {"Beamter", Eingabe(4, 1996)},
                {"Monatsbeitraege", Eingabe(6)}};
  // The indices follow the order of the initialiser above; a case inserted there moves them.
  faelle[1].e.Kinder = 2.5L;
  faelle[1].e.Kirchensteuersatz = 9.0L;
  faelle[2].e.Beamter = true;
  faelle[2].e.NeueBundeslaender = true;
  faelle[3].e.KVProzent = false;
  faelle[3].e.KVWert = 412.34L;
  // A step of 23.45 DM gives gross amounts with odd pfennigs, where rounding shows, and does not
  // divide the range evenly.
  const TKurvenbereich bereich{.Von = 0, .Bis = 2'000'000, .Schritt = 2'345};
  for (const auto& f : faelle) {
    const TLohnkurve k = LohnkurveBerechnen(f.e, bereich);
    for (std::size_t i = 0; i < k.Punkte.size(); ++i) {
      long double summe = 0.0L;
      // Payout and deductions count upwards, what is added to the wage counts below zero. A child
      // benefit of 220 DM raises the payout by 220 and enters again as -220, so the sum comes back
      // to the gross.
      for (const TKurvenflaeche& fl : k.Flaechen) {
        ASSERT_TRUE(fl.Unten ? fl.Werte[i] <= 0.0L : fl.Werte[i] >= 0.0L) << f.fall << ", " << fl.Name;
        summe += fl.Werte[i];
      }
      // Each amount as the slip shows it: the subsidies, unrounded in the payout, a pfennig apart.
      ASSERT_LE(std::fabs(summe - BruttoAusPfennig(k.Punkte[i].Brutto)), 0.02L) << f.fall << ", " << k.Punkte[i].Brutto;
    }
  }
}

TEST(Lohnkurve, FlaechenNurWoEtwasIst) {
  // The range ends at 5000 DM, below the health ceiling of 6150 DM, so no subsidy occurs; without
  // children and church tax those areas are absent too.
  const TKurvenbereich unterDerGrenze{.Von = 0, .Bis = 500'000, .Schritt = 1'000};
  EXPECT_EQ(Namen(LohnkurveBerechnen(Eingabe(), unterDerGrenze)),
            (std::vector<std::string>{"Auszahlungsbetrag", "Lohnsteuer", "Solidarit\xE4tszuschlag",
                                      "Rentenversicherungsbeitrag", "Arbeitslosenversicherung", "Krankenkassenbeitrag",
                                      "Pflegeversicherung"}));
  TLohnEingabe e = Eingabe(3);
  e.Kinder = 1.0L;
  e.Kirchensteuersatz = 8.0L;
  const TLohnkurve k = LohnkurveBerechnen(e, TKurvenbereich{});
  EXPECT_EQ(Namen(k),
            (std::vector<std::string>{"Auszahlungsbetrag", "Lohnsteuer", "Solidarit\xE4tszuschlag", "Kirchensteuer",
                                      "Rentenversicherungsbeitrag", "Arbeitslosenversicherung", "Krankenkassenbeitrag",
                                      "Pflegeversicherung", "Arbeitgeberzuschu\xDF freiw. Krankenkasse",
                                      "Arbeitgeberzuschu\xDF Pflegeversicherung", "Kindergeld"}));
  // Above the health ceiling (6150 DM) the employee's half becomes the employer's subsidy.
  const TKurvenflaeche& beitrag = k.Flaechen[6];
  const TKurvenflaeche& zuschuss = k.Flaechen[8];
  // Point 615 is 6150 DM: 6.75 % of it is 415.125, shown as 415.13. The ceiling itself still
  // belongs to the lower side. At 6160 DM the subsidy stays at 415.13, since it is reckoned from
  // the ceiling; 6.75 % of 6160 would be 415.80.
  EXPECT_EQ(beitrag.Werte[615], 415.13L);
  EXPECT_EQ(zuschuss.Werte[615], 0.0L);
  EXPECT_EQ(beitrag.Werte[616], 0.0L);
  EXPECT_EQ(zuschuss.Werte[616], -415.13L);
  EXPECT_TRUE(zuschuss.Unten);
  // The benefit is there even at a gross of 0.
  EXPECT_EQ(k.Flaechen[10].Werte[0], -220.0L);
}

TEST(Lohnkurve, BeitragsbemessungsgrenzenDesJahres) {
  // Year and region choose the amounts; a Beamter gets only the KV/PV line.
  const struct {
    std::int16_t jahr;
    bool ost;
    bool beamter;
    std::vector<std::string> namen;
  } faelle[] = {
      {1997, false, false, {"Beitragsbemessungsgrenze KV/PV: 6150 DM", "Beitragsbemessungsgrenze RV/AV: 8200 DM"}},
      {1996, false, false, {"Beitragsbemessungsgrenze KV/PV: 6000 DM", "Beitragsbemessungsgrenze RV/AV: 8000 DM"}},
      {1997, true, false, {"Beitragsbemessungsgrenze KV/PV: 5325 DM", "Beitragsbemessungsgrenze RV/AV: 7100 DM"}},
      {1996, true, true, {"Beitragsbemessungsgrenze KV/PV: 5100 DM"}},
  };
  for (const auto& f : faelle) {
    TLohnEingabe e = Eingabe(1, f.jahr);
    e.NeueBundeslaender = f.ost;
    e.Beamter = f.beamter;
    const TLohnkurve k = LohnkurveBerechnen(e, TKurvenbereich{});
    std::vector<std::string> namen;
    for (const TBeitragsgrenze& g : k.Grenzen) namen.push_back(g.Name);
    EXPECT_EQ(namen, f.namen) << f.jahr;
  }
  // Only those within the range.
  EXPECT_TRUE(LohnkurveBerechnen(Eingabe(), {.Von = 0, .Bis = 600'000, .Schritt = 1'000}).Grenzen.empty());
  // 7000 to 9000 DM holds the 8200 DM ceiling but not the one at 6150.
  EXPECT_EQ(LohnkurveBerechnen(Eingabe(), {.Von = 700'000, .Bis = 900'000, .Schritt = 1'000}).Grenzen.size(), 1u);
}

TEST(Lohnkurve, UntertitelNenntDieEingaben) {
  TLohnEingabe e = Eingabe(3);
  e.Kinder = 2.0L;
  EXPECT_EQ(KurvenUntertitel(e), "Steuerklasse III, 2 Kinder, KV 13,5 %, PV 1,7 %, 1997");
  // Sets every optional part at once to fix their order and wording: one child is singular, a
  // fixed KV amount reads in DM instead of %, and child benefit is mentioned only when the
  // employer does not pay it.
  TLohnEingabe alles = Eingabe(2, 1996);
  alles.Empfaenger = "Erika M\xFCller";
  alles.Kinder = 1.0L;
  alles.FreibetragMonat = 123.45L;
  alles.KVProzent = false;
  alles.KVWert = 600.0L;
  alles.Kirchensteuersatz = 9.0L;
  alles.Beamter = true;
  alles.NeueBundeslaender = true;
  alles.KindergeldDurchArbeitgeber = false;
  EXPECT_EQ(KurvenUntertitel(alles),
            "Erika M\xFCller: Steuerklasse II, 1 Kind, Freibetrag 123,45 DM, KV 600 DM, PV 1,7 %, Kirchensteuer 9 %, "
            "Beamter, neue Bundesl\xE4nder, Kindergeld vom Arbeitsamt, 1996");
  TLohnEingabe halb = Eingabe(6);
  halb.Kinder = 0.0L;
  EXPECT_EQ(KurvenUntertitel(halb), "Steuerklasse VI, keine Kinder, KV 13,5 %, PV 1,7 %, 1997");
}

}  // namespace
}  // namespace salrix
