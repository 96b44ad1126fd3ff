#include "calc/engine/bruttosuche.h"

#include <cmath>

#include "calc/engine/lohn_ergebnis.h"
#include "calc/engine/lohnabrechnung.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

// The largest annual fall of the wage tax between two grosses, in DM. The taxable amount falls
// only where the pension lump sum rises by a 54-DM step, and then by less than 54 DM, as the lump
// sum grows by at most a fifth of the wage: the table gives at most one step less, 0.53 * 54 DM
// at the top rate and 1 DM of truncation, or twice that in class 3, which steps the half.
// Classes 5 and 6 have no lump sum; only their two truncated tariff values can lose 1 DM each
// from one step to the next, and the difference counts twice.
long double JahressteuerRueckgang(std::uint8_t steuerklasse) {
  constexpr long double kEineStufe = 31.0L;  // > 0.53 * 54 + 1
  if (steuerklasse == 3) return 2.0L * kEineStufe;
  if (steuerklasse >= 5) return 4.0L;
  return kEineStufe;
}

// Per pfennig of gross, the health or care half moves by -S/2 while it is the employee's share of
// a rate S below the ceiling; an amount in DM, a rate of 100 % or more and the subsidy above the
// ceiling stay as they are.
long double Satzanstieg(bool prozent, long double wert, bool ueberBBG) {
  if (!prozent || ueberBBG) return 0.0L;
  const long double satz = wert / 100.0L;
  return satz >= 1.0L ? 0.0L : -satz / 2.0L;
}

class TSuchrechner {
 public:
  explicit TSuchrechner(const TLohnEingabe& eingabe) : eingabe_(eingabe) {}

  const TLohnErgebnis& Rechnen(std::int64_t pfennig) {
    eingabe_.BruttoMonat = BruttoAusPfennig(pfennig);
    ergebnis_ = LohnabrechnungBerechnen(eingabe_);
    ++rechnungen_;
    return ergebnis_;
  }
  long Rechnungen() const { return rechnungen_; }

 private:
  TLohnEingabe eingabe_;
  TLohnErgebnis ergebnis_;
  long rechnungen_ = 0;
};

// The first gross above the health ceiling; the flag only turns on once as the gross grows.
std::int64_t ErsterUeberDerGrenze(TSuchrechner& rechner) {
  std::int64_t unten = 0;
  std::int64_t oben = kBruttoSucheBisPfennig + 1;
  while (unten < oben) {
    const std::int64_t mitte = unten + (oben - unten) / 2;
    if (rechner.Rechnen(mitte).UeberBBG) {
      oben = mitte;
    } else {
      unten = mitte + 1;
    }
  }
  return unten;
}

// The smallest gross of [von, bis], all on one side of the health ceiling, that reaches the net.
// From a gross p that falls short by d pfennigs, every q with (q - p) * Anstieg + Rueckgang < d
// falls short too; close below the net the walk goes pfennig by pfennig.
std::optional<std::int64_t> AbschnittDurchsuchen(TSuchrechner& rechner, std::int64_t von, std::int64_t bis,
                                                 std::int64_t netto, const detail::TSuchschranke& schranke) {
  std::int64_t p = von;
  while (p <= bis) {
    const std::int64_t zahlung = BetragInPfennig(rechner.Rechnen(p).Auszahlung);
    if (zahlung >= netto) return p;
    const long double luecke = static_cast<long double>(netto - zahlung) - schranke.Rueckgang;
    std::int64_t schritt = 1;
    if (luecke > 0.0L && schranke.Anstieg > 0.0L) {
      const long double weit = std::ceil(luecke / schranke.Anstieg);
      const auto rest = static_cast<long double>(bis - p + 1);
      schritt = weit >= rest ? bis - p + 1 : static_cast<std::int64_t>(weit);
      if (schritt < 1) schritt = 1;
    }
    p += schritt;
  }
  return std::nullopt;
}

}  // namespace

long double BruttoAusPfennig(std::int64_t pfennig) {
  // Both are exact, so the one division is the nearest value of the text, as DezimalLesen reads it.
  return static_cast<long double>(pfennig) / 100.0L;
}

std::int64_t BetragInPfennig(long double betrag) {
  const std::string text = FestkommaText(betrag, 0, 2);
  std::int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    if (n >= kPfennigHoechstens / 10) {
      n = kPfennigHoechstens;
      break;
    }
    n = n * 10 + (c - '0');
  }
  return text.front() == '-' ? -n : n;
}

std::int64_t PfennigAbBetrag(long double betrag) {
  if (!(betrag * 100.0L < static_cast<long double>(kPfennigHoechstens))) return kPfennigHoechstens;
  auto n = static_cast<std::int64_t>(std::floor(betrag * 100.0L)) - 1;
  if (n < 0) n = 0;
  while (BruttoAusPfennig(n) < betrag) ++n;
  return n;
}

detail::TSuchschranke detail::Suchschranke(const TLohnEingabe& e, bool ueberBBG) {
  // The gross itself adds a pfennig per pfennig; pension and unemployment contributions only grow
  // with it, and the child benefit stays.
  const long double anstieg =
      1.0L + Satzanstieg(e.KVProzent, e.KVWert, ueberBBG) + Satzanstieg(e.PVProzent, e.PVWert, ueberBBG);
  // Wage tax, surcharge (at most 20 % of the annual tax's change in its transition, 7.5 % beyond)
  // and church tax, each cut to the pfennig once more; then half a pfennig of rounding of each of
  // the two payouts, and one pfennig to spare for the arithmetic.
  const long double jahr = JahressteuerRueckgang(e.Steuerklasse);
  const long double steuern = jahr * (100.0L + 20.0L + e.Kirchensteuersatz) / 12.0L + 3.0L;
  return {.Anstieg = anstieg, .Rueckgang = steuern + 2.0L};
}

TBruttoSuche BruttoSuchen(const TLohnEingabe& eingabe, std::int64_t nettoPfennig) {
  TSuchrechner rechner(eingabe);
  const std::int64_t grenze = ErsterUeberDerGrenze(rechner);
  std::optional<std::int64_t> brutto;
  if (grenze > 0) {
    brutto = AbschnittDurchsuchen(rechner, 0, grenze - 1, nettoPfennig, detail::Suchschranke(eingabe, false));
  }
  if (!brutto && grenze <= kBruttoSucheBisPfennig) {
    brutto = AbschnittDurchsuchen(rechner, grenze, kBruttoSucheBisPfennig, nettoPfennig,
                                  detail::Suchschranke(eingabe, true));
  }
  return {.Brutto = brutto, .Rechnungen = rechner.Rechnungen()};
}

}  // namespace salrix
