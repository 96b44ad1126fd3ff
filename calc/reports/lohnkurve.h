#pragma once
// The picture of the pay over a range of grosses, as figures and texts (cp1252) for whoever draws
// it: per gross the pay slip, where its money goes (the payout, the taxes and the contributions
// above the axis; the employer's subsidies and the child benefit, which the payout holds beyond
// the gross, below it, so that all of them add up to the gross), the marginal rate of the
// deductions, and the year's contribution ceilings.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix {

// Grosses from `Von` to at most `Bis` in steps of `Schritt`, all in whole pfennigs.
struct TKurvenbereich {
  std::int64_t Von = 0;
  std::int64_t Bis = 1'500'000;
  std::int64_t Schritt = 1'000;
  std::int64_t Punkte() const { return (Bis - Von) / Schritt + 1; }
};

// The kinds of file the picture is written as.
enum class TKurvenbildart { Png, Svg, Pdf };

// The next so many pfennigs of gross give the marginal rate.
inline constexpr std::int64_t kGrenzbelastungSchritt = 10'000;

struct TKurvenpunkt {
  std::int64_t Brutto;         // in pfennigs
  TLohnErgebnis Ergebnis;      // the slip of that gross
  long double Grenzbelastung;  // in percent: the share of the next 100 DM that taxes and contributions take
};

// One stacked area: the slip's caption and an amount in DM per point as the slip shows it,
// either never negative (stacked upwards from the axis) or never positive (downwards).
struct TKurvenflaeche {
  std::string Name;
  bool Unten = false;
  std::vector<long double> Werte;
};

struct TBeitragsgrenze {
  long double Brutto;  // monthly gross in DM
  std::string Name;
};

struct TLohnkurve {
  std::vector<TKurvenpunkt> Punkte;
  // Upwards in this order from the axis, then downwards; an area that is 0 throughout is left out.
  std::vector<TKurvenflaeche> Flaechen;
  std::vector<TBeitragsgrenze> Grenzen;  // those within the range
  std::string Fenstertitel;
  std::string Titel;
  std::string Untertitel;  // the inputs that are not the gross
  std::string AchseBrutto;
  std::string AchseBetrag;
  std::string AchseGrenzbelastung;
  std::string NameGrenzbelastung;
};

// For every input of `eingabe` but its gross. Raises what LohnabrechnungBerechnen raises.
TLohnkurve LohnkurveBerechnen(const TLohnEingabe& eingabe, const TKurvenbereich& bereich);

// "Steuerklasse III, 2 Kinder, KV 13,5 %, PV 1,7 %, 1997", and what else differs from a plain slip.
std::string KurvenUntertitel(const TLohnEingabe& eingabe);

}  // namespace salrix
