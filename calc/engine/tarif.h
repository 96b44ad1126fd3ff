#pragma once
// The income tax tariff and its treatment by tax class.
#include <cstdint>

namespace salrix {

// The step of the tables: the taxable amount and the lump sum for provident expenses are taken in
// whole steps of 54 DM a year, and the wage tax table's wages lie one step apart.
inline constexpr long double kTabellenstufe = 54.0L;

// The annual tax of a taxable amount in whole DM, never negative; x is used as it is.
long double TarifEinkommensteuer(long double x);

// The annual tax of a taxable amount for a tax class 1 to 6: 54-DM steps, splitting in class 3,
// the rule of its own for classes 5 and 6.
long double Jahressteuer(long double x, std::uint8_t steuerklasse);

// Makes the table of the 54-DM steps that Jahressteuer takes its taxes from, which the first
// call would otherwise make: for a caller that has a thread to spare before its first
// calculation. Safe beside calls of Jahressteuer on other threads.
void TarifVorbereiten();

namespace detail {
// Jahressteuer step by step through the tariff, without the table of the steps; kept for the
// comparison with it.
[[gnu::noinline]] long double JahressteuerDirekt(long double x, std::uint8_t steuerklasse);
}  // namespace detail

}  // namespace salrix
