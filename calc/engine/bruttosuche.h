#pragma once
// The gross wage for a wanted net: the smallest gross in whole pfennigs whose payout, as the pay
// slip shows it, reaches the net.
//
// The net is not monotonic in the gross. Within a step of the wage tax table the taxes stay and
// the net rises with the gross; from one step to the next they jump, the pension lump sum's own
// steps make the taxable amount fall back, and crossing the health ceiling turns the employee's
// halves into the employer's subsidies. So no bisection: the search walks up from 0 and skips
// only grosses that a bound proves short of the net.
#include <cstdint>
#include <optional>

#include "calc/engine/lohn_eingabe.h"

namespace salrix {

// The grosses searched: 0 to 1 000 000 DM.
inline constexpr std::int64_t kBruttoSucheBisPfennig = 100'000'000;

// The gross of a whole number of pfennigs, the value its text ("4921.37") reads as.
long double BruttoAusPfennig(std::int64_t pfennig);

// Amounts in pfennigs go up to 10^17 (10^15 DM); larger ones count as that.
inline constexpr std::int64_t kPfennigHoechstens = 100'000'000'000'000'000;

// An amount as the slip shows it, rounded half away from zero to the pfennig, in pfennigs.
std::int64_t BetragInPfennig(long double betrag);

// The fewest pfennigs whose amount is at least `betrag` (>= 0): what a payout as the slip shows it
// must reach to be at least `betrag`.
std::int64_t PfennigAbBetrag(long double betrag);

struct TBruttoSuche {
  std::optional<std::int64_t> Brutto;  // in pfennigs; none when no gross of the range reaches the net
  long Rechnungen = 0;                 // pay slips computed on the way
};

// The smallest gross of 0 to kBruttoSucheBisPfennig pfennigs whose payout in pfennigs
// (BetragInPfennig of its Auszahlung) is at least `nettoPfennig`, for every other input of `eingabe` as it
// stands. Raises what LohnabrechnungBerechnen raises.
TBruttoSuche BruttoSuchen(const TLohnEingabe& eingabe, std::int64_t nettoPfennig);

namespace detail {
// The bound the search skips by: between two grosses p < q (pfennigs) on the same side of the
// health ceiling, payout(q) <= payout(p) + Anstieg * (q - p) + Rueckgang, all in pfennigs.
struct TSuchschranke {
  long double Anstieg;    // of everything but the taxes, per pfennig of gross, at most
  long double Rueckgang;  // how far the taxes can fall meanwhile, with the payout's two roundings
};
TSuchschranke Suchschranke(const TLohnEingabe& eingabe, bool ueberBBG);
}  // namespace detail

}  // namespace salrix
