#pragma once
// The pay slip printout: one portrait page with the heading and fourteen rows of the texts the
// window shows, the amounts aligned on their decimal separator.
#include <string>
#include <string_view>
#include <vector>

#include "calc/engine/eingabe_lesen.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/reports/print_set.h"
#include "platform/druck/drucker.h"

namespace salrix {

struct TAbrechnungszeile {
  std::string Links;
  std::string Betrag;
  std::string Bemerkung;  // empty: none is written
};

// The rows in order, the payout last: the inputs' texts as typed, the labels' texts, and the
// child benefit row only while it is shown. `kinder` is the count of the last calculation.
std::vector<TAbrechnungszeile> AbrechnungszeilenBilden(const TEingabeTexte& eingaben, long double kinder,
                                                      const TAbrechnungstexte& texte);

// SpeedButton5Click: portrait, then the job titled `auftrag` with the heading and the rows;
// `dokument` says what it holds (Abrechnungsdokument).
void AbrechnungDrucken(plattform::TDrucker& drucker, TPrintSet& druckrichtung, std::string_view auftrag,
                       std::string_view dokument, std::string_view kopfzeile,
                       const std::vector<TAbrechnungszeile>& zeilen);

// How many characters of an amount text stand left of the amount column: up to and including its
// first "," if it has one, else its first ".", else all.
std::size_t Trennerstelle(std::string_view betrag);

}  // namespace salrix
