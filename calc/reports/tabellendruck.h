#pragma once
// The paged printout of the wage tax table: which line stands where on which page, and the
// column rules of every page. The window and the command line print the same pages.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/reports/print_set.h"
#include "platform/druck/drucker.h"

namespace salrix {

// Every line is written at this distance from the left edge of the printable area.
inline constexpr int kTabellenRand = 10;

// The table's print font when none is chosen, and in place of one that is not fixed-pitch.
inline constexpr std::string_view kTabellenschrift = "Courier New";

// The table is printed in a fixed-pitch font, or its columns would not stand under one another:
// the name when the printer has such a font of it, else kTabellenschrift.
std::string Tabellenschriftname(plattform::TDrucker& drucker, std::string_view name);

enum class TDruckart {
  Titel,       // the window's caption, bold, first page only
  Zweittitel,  // a civil servant table's own line, bold, below the title
  Kopf,        // H1 and H2
  Kopfende,    // H3, underlined
  Stufe,       // the six class lines of a wage step
};

struct TGedruckteZeile {
  TDruckart Art;
  std::size_t Zeile;  // index into the table's lines; 0 for the title, which is none of them
  int Y;
};

struct TTabellenseite {
  std::vector<TGedruckteZeile> Zeilen;
  // The column rules run from the bottom of the last line up to the top of the first heading.
  int LinienUnten;
  int LinienOben;
};

// The pages of a table with the page height and line height in device units. A page holds
// whole wage steps only, and begins one only while seven more lines fit. seitenLimit of 0 or
// less prints every page. The headings are the three lines after a civil servant line, else the
// first three.
std::vector<TTabellenseite> TabellenseitenBilden(const std::vector<std::string>& zeilen, int seitenhoehe,
                                                 int zeilenhoehe, int seitenLimit);

// The x of a rule at the centre of every "|" of the first heading, in the printer's font.
std::vector<int> SpaltenlinienX(std::string_view kopf1, plattform::TDrucker& drucker);

// A whole number of device units, halves to the even neighbour, as the class library rounds.
int GeradeGerundet(long double wert);

// SpeedButton7Click from the orientation on: the job, titled `auftrag`, on `drucker` in the
// font given (without its style; Tabellenschriftname's), headed on page 1 by `titel`; `dokument`
// says what it holds (Tabellendokument).
void TabelleDrucken(plattform::TDrucker& drucker, TPrintSet& druckrichtung, const std::vector<std::string>& zeilen,
                    std::string_view titel, std::string_view auftrag, std::string_view dokument,
                    const plattform::TSchrift& schrift, bool querformat, int seitenLimit);

}  // namespace salrix
