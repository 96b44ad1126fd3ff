// The gross for a wanted net, held to a walk over every pfennig below its answer.
#include "calc/engine/bruttosuche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

TLohnEingabe Eingabe(std::uint8_t klasse, std::int16_t jahr) {
  TLohnEingabe e;
  e.Steuerklasse = klasse;
  e.Jahr = jahr;
  e.KVWert = 13.5L;
  e.PVWert = 1.7L;
  return e;
}

// The payout as the slip shows it, in pfennigs, for a gross in pfennigs.
std::int64_t Netto(TLohnEingabe e, std::int64_t brutto) {
  e.BruttoMonat = BruttoAusPfennig(brutto);
  return BetragInPfennig(LohnabrechnungBerechnen(e).Auszahlung);
}

bool UeberDerGrenze(TLohnEingabe e, std::int64_t brutto) {
  e.BruttoMonat = BruttoAusPfennig(brutto);
  return LohnabrechnungBerechnen(e).UeberBBG;
}

std::int64_t ErsterUeberDerGrenze(const TLohnEingabe& e) {
  std::int64_t p = 0;
  while (!UeberDerGrenze(e, p + 100000)) p += 100000;
  while (!UeberDerGrenze(e, p)) ++p;
  return p;
}

// The answer is the smallest gross: it reaches the net, and no pfennig in the window below does.
void AmFensterPruefen(const TLohnEingabe& e, std::int64_t netto, std::int64_t fenster, const std::string& fall) {
  const TBruttoSuche suche = BruttoSuchen(e, netto);
  ASSERT_TRUE(suche.Brutto) << fall << ", netto " << netto;
  const std::int64_t g = *suche.Brutto;
  EXPECT_GE(Netto(e, g), netto) << fall << ", brutto " << g;
  for (std::int64_t p = std::max<std::int64_t>(0, g - fenster); p < g; ++p) {
    if (Netto(e, p) >= netto) {
      ADD_FAILURE() << fall << ", netto " << netto << ": " << p << " reicht schon, gefunden " << g;
      return;
    }
  }
}

struct TFall {
  const char* Name;
  std::uint8_t Klasse;
  std::int16_t Jahr;
  long double Kinder = 0.0L;
  long double Kirchensteuer = 0.0L;
  bool Beamter = false;
  bool Ost = false;
  long double Freibetrag = 0.0L;
};

TLohnEingabe Eingabe(const TFall& f) {
  TLohnEingabe e = Eingabe(f.Klasse, f.Jahr);
  e.Kinder = f.Kinder;
  e.Kirchensteuersatz = f.Kirchensteuer;
  e.Beamter = f.Beamter;
  e.NeueBundeslaender = f.Ost;
  e.FreibetragMonat = f.Freibetrag;
  return e;
}

std::vector<TFall> Faelle() {
  std::vector<TFall> faelle;
  for (const std::int16_t jahr : {std::int16_t{1996}, std::int16_t{1997}}) {
    for (std::uint8_t klasse = 1; klasse <= 6; ++klasse) {
      faelle.push_back({"schlicht", klasse, jahr});
    }
    faelle.push_back({"Kinder und Kirche", 3, jahr, 2.5L, 9.0L});
    faelle.push_back({"Kinder und Kirche", 4, jahr, 1.0L, 8.0L});
    faelle.push_back({"Beamter", 1, jahr, 0.0L, 8.0L, true});
    faelle.push_back({"neue Bundeslaender", 2, jahr, 1.5L, 0.0L, false, true});
    faelle.push_back({"Freibetrag", 1, jahr, 0.0L, 9.0L, false, false, 123.45L});
  }
  return faelle;
}

constexpr std::int64_t kFenster = 15000;  // 150 DM: 33 steps of the table

TEST(BruttoSuche, AnStufenkantenUndDerGrenzeKleinsterBruttolohn) {
  for (const TFall& f : Faelle()) {
    const TLohnEingabe e = Eingabe(f);
    const std::string fall =
        std::string(f.Name) + ", Klasse " + std::to_string(f.Klasse) + ", " + std::to_string(f.Jahr);
    std::vector<std::int64_t> netze;
    // Each net just below, at and just above a fall of the net from one pfennig of gross to the
    // next (a step of the table), at two wages.
    for (const std::int64_t von : {250000, 520000}) {
      int kanten = 0;
      for (std::int64_t p = von; kanten < 2 && p < von + 200000; ++p) {
        const std::int64_t a = Netto(e, p);
        const std::int64_t b = Netto(e, p + 1);
        if (b < a - 10) {
          netze.insert(netze.end(), {a - 1, a, a + 1, b, b + 1});
          ++kanten;
        }
      }
    }
    // Across the health ceiling the net jumps up.
    const std::int64_t grenze = ErsterUeberDerGrenze(e);
    const std::int64_t unter = Netto(e, grenze - 1);
    const std::int64_t ueber = Netto(e, grenze);
    EXPECT_GT(ueber, unter + 10000) << fall;
    netze.insert(netze.end(), {unter, unter + 1, ueber - 1, ueber, ueber + 1});
    for (const std::int64_t netto : netze) AmFensterPruefen(e, netto, kFenster, fall);
  }
}

TEST(BruttoSuche, KleineNetzeUeberDenGanzenBereichDarunter) {
  for (const std::uint8_t klasse : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{6}}) {
    const TLohnEingabe e = Eingabe(klasse, 1997);
    for (const std::int64_t netto : {0, 1, 2, 99, 50000, 100000}) {
      AmFensterPruefen(e, netto, kBruttoSucheBisPfennig, "Klasse " + std::to_string(klasse));
    }
  }
}

TEST(BruttoSuche, HoehererBruttolohnGibtWenigerNetto) {
  // Class 1, 1997, health 13.5 %, care 1.7 %: from 5373.15 DM to 5373.16 DM the wage tax reaches
  // the next step of the table, and the net falls from 3001.21 DM to 2999.61 DM.
  const TLohnEingabe e = Eingabe(1, 1997);
  ASSERT_EQ(Netto(e, 537315), 300121);
  ASSERT_EQ(Netto(e, 537316), 299961);
  EXPECT_EQ(BruttoSuchen(e, 300121).Brutto, 537315);
  // Every net from 2999.61 DM to 3001.21 DM is reached twice, before the step and after it: the
  // smaller gross is the answer. 3001.22 DM takes 2.06 DM more gross than 3001.21 DM.
  EXPECT_EQ(BruttoSuchen(e, 299961).Brutto, 537113);
  EXPECT_EQ(BruttoSuchen(e, 300000).Brutto, 537161);
  EXPECT_EQ(BruttoSuchen(e, 300122).Brutto, 537521);
  EXPECT_EQ(Netto(e, 537520), 300121);

  // Above the health ceiling (6150 DM a month) the contributions become the employer's
  // subsidies: one pfennig more gross, 934.81 DM more net.
  EXPECT_EQ(Netto(e, 615000), 331607);
  EXPECT_EQ(Netto(e, 615001), 425088);
  EXPECT_EQ(BruttoSuchen(e, 350000).Brutto, 615001);
  EXPECT_EQ(BruttoSuchen(e, 425088).Brutto, 615001);
  EXPECT_EQ(BruttoSuchen(e, 331607).Brutto, 615000);
}

TEST(BruttoSuche, UnerreichbaresNetto) {
  const TLohnEingabe e = Eingabe(1, 1997);
  // The highest net lies within the last steps of the table.
  std::int64_t hoechstes = 0;
  for (std::int64_t p = kBruttoSucheBisPfennig - 2000; p <= kBruttoSucheBisPfennig; ++p) {
    hoechstes = std::max(hoechstes, Netto(e, p));
  }
  EXPECT_TRUE(BruttoSuchen(e, hoechstes).Brutto);
  EXPECT_FALSE(BruttoSuchen(e, hoechstes + 1).Brutto);
  EXPECT_FALSE(BruttoSuchen(e, kPfennigHoechstens).Brutto);
  // Health and care at 90 % each eat more than the gross below the ceiling.
  TLohnEingabe teuer = e;
  teuer.KVWert = 90.0L;
  teuer.PVWert = 90.0L;
  EXPECT_EQ(BruttoSuchen(teuer, 10000).Brutto, 615001);
}

TEST(BruttoSuche, DieSchrankeHaeltPfennigFuerPfennig) {
  // The search skips grosses by the bound; here it is held to every pfennig up to 8000 DM, beyond
  // which the pension lump sum has settled at its caps in every class.
  struct {
    std::uint8_t klasse;
    std::int16_t jahr;
  } const faelle[] = {{1, 1997}, {2, 1997}, {3, 1997}, {4, 1997}, {5, 1997}, {6, 1997}, {1, 1996}, {3, 1996}};
  for (const auto& f : faelle) {
    TLohnEingabe e = Eingabe(f.klasse, f.jahr);
    e.Kinder = 1.0L;
    e.Kirchensteuersatz = 9.0L;
    // For every q: the payout less Anstieg * q exceeds its least value at any p < q by at most
    // Rueckgang.
    long double kleinstes = 0.0L;
    long double groesster = -1e9L;
    bool ueber = true;
    for (std::int64_t q = 0; q <= 800000; ++q) {
      e.BruttoMonat = BruttoAusPfennig(q);
      const TLohnErgebnis r = LohnabrechnungBerechnen(e);
      const detail::TSuchschranke s = detail::Suchschranke(e, r.UeberBBG);
      const long double wert =
          static_cast<long double>(BetragInPfennig(r.Auszahlung)) - s.Anstieg * static_cast<long double>(q);
      if (r.UeberBBG != ueber) {
        ueber = r.UeberBBG;
        kleinstes = wert;
      }
      groesster = std::max(groesster, wert - kleinstes);
      ASSERT_LE(wert - kleinstes, s.Rueckgang) << "Klasse " << int{f.klasse} << ", " << f.jahr << ", brutto " << q;
      kleinstes = std::min(kleinstes, wert);
    }
    EXPECT_GT(groesster, 0.0L);
  }
}

TEST(BruttoSuche, PfennigbetraegeWieIhreTexte) {
  // The gross of p pfennigs is the value its slip text reads as, for `abrechnung --brutto`.
  for (std::int64_t p = 0; p <= kBruttoSucheBisPfennig; p += p < 200000 ? 1 : 9973) {
    const std::string text = FestkommaText(BruttoAusPfennig(p), 0, 2);
    ASSERT_EQ(DezimalLesen(text).Wert, BruttoAusPfennig(p)) << text;
    ASSERT_EQ(BetragInPfennig(BruttoAusPfennig(p)), p) << text;
  }
  EXPECT_EQ(BetragInPfennig(-0.0L), 0);
  EXPECT_EQ(BetragInPfennig(-12.345L), -1235);
  EXPECT_EQ(BetragInPfennig(2999.99764L), 300000);
  EXPECT_EQ(BetragInPfennig(1e30L), kPfennigHoechstens);

  const struct {
    const char* text;
    std::int64_t pfennig;
  } betraege[] = {{"0", 0},
                  {"0.001", 1},
                  {"0.29", 29},
                  {"3000", 300000},
                  {"3000.001", 300001},
                  {"4921.37", 492137},
                  {"1e30", kPfennigHoechstens}};
  for (const auto& b : betraege) EXPECT_EQ(PfennigAbBetrag(DezimalLesen(b.text).Wert), b.pfennig) << b.text;
}

}  // namespace
}  // namespace salrix
