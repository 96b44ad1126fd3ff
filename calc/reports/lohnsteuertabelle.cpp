/*
 * Produces the monthly wage tax table as lines of fixed-width text. TabellenzellenDurchlaufen
 * walks wage steps, tax classes and child columns in that order and hands each cell to a callback,
 * and LohnsteuertabelleZeilen uses it to append the cells to its lines. That order matters: the
 * cell without children opens a line, and the following ones extend it. The widths of the headings
 * and of the amounts must be changed together.
 */
#include "calc/reports/lohnsteuertabelle.h"

#include <array>

#include "calc/engine/lohnsteuer.h"
#include "calc/engine/tarif.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

constexpr std::string_view kKopf1 = "Lohn/   |     |       |"
                                    " 0 Kinderfreibetr\xE4ge    |"
                                    " 0,5 Kinderfreibetr\xE4ge  |"
                                    " 1,0 Kinderfreibetr\xE4ge  |"
                                    " 1,5 Kinderfreibetr\xE4ge  |"
                                    " 2,0 Kinderfreibetr\xE4ge  |"
                                    " 2,5 Kinderfreibetr\xE4ge  |"
                                    "  3,0 Kinderfreibetr\xE4ge |";
constexpr std::string_view kKopf2Anfang = "Gehalt  |St.- | Lohn- |";
constexpr std::string_view kKopf2Gruppe = "SolZ.     Kirchensteuer |";
constexpr std::string_view kKopf3Anfang = "bis DM  klasse|steuer |";
constexpr std::string_view kKopf3Gruppe = "   7,5%     8%      9%  |";

// The first entry lacks the eight leading blanks of the others because the wage, eight characters
// wide, is written before it.
constexpr std::array<std::string_view, 6> kZeilenanfang = {"| I   |",  // after the wage field
                                                           "        | II  |", "        | III |", "        | IV  |",
                                                           "        | V   |", "        | VI  |"};

// Seven groups cover 0 to 3.0 children in halves; the headings in kKopf1 are written out for
// exactly these.
constexpr int kGruppen = 7;
constexpr int kBreiteBetrag = 8;
constexpr int kBreiteLohnsteuer = 7;
constexpr long double kKirchensteuersatz = 8.0L;
constexpr long double kZweiterKirchensteuersatz = 9.0L;

// Three amounts of 8 characters and the bar make 25, the width of one group in the heading lines.
void Gruppe(std::string& zeile, const TTabellenzelle& z) {
  zeile += FestkommaText(z.Solidaritaetszuschlag, kBreiteBetrag, 2);
  zeile += FestkommaText(z.Kirchensteuer8, kBreiteBetrag, 2);
  zeile += FestkommaText(z.Kirchensteuer9, kBreiteBetrag, 2);
  zeile += '|';
}

}  // namespace

TTabellenzelle Tabellenzelle(long double lohn, std::uint8_t steuerklasse, long double kinder, bool beamter,
                             std::int16_t jahr) {
  const TMonatssteuern m = MonatssteuernBerechnen(lohn, 0.0L, steuerklasse, kinder, kKirchensteuersatz, beamter, jahr);
  // The payroll runs once, at 8 percent. The second church tax is taken from the same yearly tax,
  // which already accounts for the children.
  return {m.Lohnsteuer, m.Solidaritaetszuschlag, m.Kirchensteuer,
          KirchensteuerFuerSatz(m.JahressteuerMitKinderfreibetraegen, kZweiterKirchensteuersatz)};
}

long double TabellenErsterLohn(long double start) {
  // The start is scaled to a year, cut down to a whole multiple of kTabellenstufe and scaled back
  // to a month before 0.15 is added. A start of 0 gives a first wage of 0.15.
  return Int(start * 12.0L / kTabellenstufe) * kTabellenstufe / 12.0L + 0.15L;
}

// Classes 5 and 6 get a single column, the one without children.
int KinderSpalten(std::uint8_t steuerklasse) { return steuerklasse <= 4 ? kGruppen : 1; }

void TabellenzellenDurchlaufen(
    std::string_view tabellenStart, bool beamter, std::int16_t jahr,
    const std::function<void(long double, std::uint8_t, long double, const TTabellenzelle&)>& zelle) {
  // An unreadable start text raises no error: TextZuZahl gives the value of its readable
  // beginning, or 0, and the table starts from there.
  long double lohn = TabellenErsterLohn(TextZuZahl(tabellenStart));
  for (int stufe = 0; stufe < kTabellenStufen; ++stufe) {
    for (std::uint8_t klasse = 1; klasse <= 6; ++klasse) {
      for (int spalte = 0; spalte < KinderSpalten(klasse); ++spalte) {
        // Halves are exact in binary, so receivers may compare the count with ==.
        const long double kinder = spalte * 0.5L;
        zelle(lohn, klasse, kinder, Tabellenzelle(lohn, klasse, kinder, beamter, jahr));
      }
    }
    lohn = lohn + kTabellenSchritt;
  }
}

std::vector<std::string> LohnsteuertabelleZeilen(std::string_view tabellenStart, bool beamter, std::int16_t jahr) {
  std::vector<std::string> zeilen;
  // Room for up to four heading lines, the one for Beamte included, and six class lines per wage
  // step.
  zeilen.reserve(4 + kTabellenStufen * 6);
  if (beamter) zeilen.emplace_back(kBeamtenzeile);
  zeilen.emplace_back(kKopf1);
  std::string kopf2(kKopf2Anfang);
  std::string kopf3(kKopf3Anfang);
  for (int g = 0; g < kGruppen; ++g) {
    kopf2 += kKopf2Gruppe;
    kopf3 += kKopf3Gruppe;
  }
  zeilen.push_back(std::move(kopf2));
  zeilen.push_back(std::move(kopf3));

  TabellenzellenDurchlaufen(tabellenStart, beamter, jahr,
                            [&](long double lohn, std::uint8_t klasse, long double kinder, const TTabellenzelle& z) {
                              // Each class begins with the column for 0 children, so this test is
                              // true exactly once per line. The wage is printed only for class 1,
                              // and the wage tax stands once, ahead of the groups.
                              if (kinder == 0.0L) {
                                std::string zeile;
                                zeile.reserve(200);
                                if (klasse == 1) zeile += FestkommaText(lohn, kBreiteBetrag, 2);
                                zeile += kZeilenanfang[klasse - 1u];
                                zeile += FestkommaText(z.Lohnsteuer, kBreiteLohnsteuer, 2);
                                zeile += '|';
                                zeilen.push_back(std::move(zeile));
                              }
                              // Needs the line opened above: back() would otherwise be the
                              // previous class or a heading.
                              Gruppe(zeilen.back(), z);
                            });
  return zeilen;
}

}  // namespace salrix
