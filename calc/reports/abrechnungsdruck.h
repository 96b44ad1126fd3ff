#pragma once
// The pay slip printout: one portrait page with the heading and fourteen rows of the texts the
// window shows, the amounts aligned on their decimal separator.
#include <cstdint>
#include <optional>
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

// The page of one pay slip on the printer's open job: the heading and the rows, from twelve
// row heights above the middle of the page. The one page both the window's printer button and
// the batch print.
void AbrechnungsseiteDrucken(plattform::TDrucker& drucker, std::string_view kopfzeile,
                             const std::vector<TAbrechnungszeile>& zeilen);

// SpeedButton5Click: portrait, then the job titled `auftrag` with the heading and the rows;
// `dokument` says what it holds (Abrechnungsdokument).
void AbrechnungDrucken(plattform::TDrucker& drucker, TPrintSet& druckrichtung, std::string_view auftrag,
                       std::string_view dokument, std::string_view kopfzeile,
                       const std::vector<TAbrechnungszeile>& zeilen);

// Many pay slips in one job, a page each in the order they come, each the page the printer
// button prints for its inputs. The job is set up as the button's (portrait) and begins with
// the first page: without one there is no job. Not ended, an exception leaving it aborts it.
class TAbrechnungsstapelDruck {
 public:
  TAbrechnungsstapelDruck(plattform::TDrucker& drucker, TPrintSet& druckrichtung, std::string_view auftrag,
                          std::string_view dokument);
  void Seite(std::string_view kopfzeile, const std::vector<TAbrechnungszeile>& zeilen);
  // Ends the job, when a page began it.
  void Beenden();
  std::uint64_t Seiten() const { return seiten_; }

 private:
  plattform::TDrucker& drucker_;
  std::optional<plattform::TDruckauftrag> job_;
  std::uint64_t seiten_ = 0;
};

// How many characters of an amount text stand left of the amount column: up to and including its
// first "," if it has one, else its first ".", else all.
std::size_t Trennerstelle(std::string_view betrag);

}  // namespace salrix
