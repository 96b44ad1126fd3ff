#pragma once
// The monthly wage tax table as text: 41 wage steps of 4.50 DM, six class lines each.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace salrix {

struct TTabellenzelle {
  long double Lohnsteuer;
  long double Solidaritaetszuschlag;
  long double Kirchensteuer8;
  long double Kirchensteuer9;
};

// One cell: no tax-free amount, church tax 8 % and 9 %, whatever the window's inputs say.
TTabellenzelle Tabellenzelle(long double lohn, std::uint8_t steuerklasse, long double kinder, bool beamter,
                             std::int16_t jahr);

inline constexpr int kTabellenStufen = 41;
// The line a civil servant table begins with, before the three headings.
inline constexpr std::string_view kBeamtenzeile = "    Besondere Lohnsteuertabelle f\xFCr Beamte";
inline constexpr long double kTabellenSchritt = 4.5L;

// The largest multiple of 4.50 DM not above the start wage, plus 0.15 DM.
long double TabellenErsterLohn(long double start);

// Child allowance counts of a class: 0 to 3.0 in halves for classes 1 to 4, only 0 for 5 and 6.
int KinderSpalten(std::uint8_t steuerklasse);

// Calls `zelle` for every cell in the order of the lines: wage step, class, child allowances.
void TabellenzellenDurchlaufen(
    std::string_view tabellenStart, bool beamter, std::int16_t jahr,
    const std::function<void(long double lohn, std::uint8_t klasse, long double kinder, const TTabellenzelle&)>& zelle);

// The lines of the table in cp1252: the civil servant line when `beamter`, three headings,
// then 41 x 6 class lines.
std::vector<std::string> LohnsteuertabelleZeilen(std::string_view tabellenStart, bool beamter, std::int16_t jahr);

}  // namespace salrix
