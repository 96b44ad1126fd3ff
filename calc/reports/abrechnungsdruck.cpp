/*
 * Turns one calculated pay slip into text rows and draws them on a printer page.
 * AbrechnungszeilenBilden fixes the order of the rows, and AbrechnungsseiteDrucken draws heading
 * and rows through a TBlatt, whose y moves down after each row. A single slip gets its own job in
 * AbrechnungDrucken, while TAbrechnungsstapelDruck keeps one job open over many pages. Both set
 * orientation and names before the job begins, and both must reach Beenden to finish it.
 */
#include "calc/reports/abrechnungsdruck.h"

#include "calc/reports/tabellendruck.h"

namespace salrix {
namespace {

constexpr std::string_view kSchriftname = "MS Sans Serif";
constexpr int kZeilenpunkte = 10;
constexpr int kTitelpunkte = 14;
// What is measured and never drawn.
constexpr std::string_view kHoehenmass = "Y|\xD6";
constexpr std::string_view kLuecke = "AB";
constexpr std::string_view kBetragsspalte = "999999999,99";
constexpr std::string_view kBemerkungsspalte = "999999999,99AAA";
// The title begins this many row heights above the middle of the page.
constexpr int kTitelAbstand = 12;

// One pay slip job on one printer, with y the top of the next row.
class TBlatt {
 public:
  explicit TBlatt(plattform::TDrucker& d) : d_(d) {}

  // The height is measured in the font set at the time of the call, so a row in a larger font
  // moves y further. A text 40 high gives a step of 60.
  void Zeilenvorschub() { y += GeradeGerundet(d_.Texthoehe(kHoehenmass) * 1.5L); }

  void BetragDrucken(std::string_view betrag) {
    // The column edge lies right of the middle by the width of the widest expected amount. Only
    // the part up to the separator is measured back from it: for "1234,56" that is "1234,", so the
    // comma ends at the edge and "56" runs on to the right.
    const int spalte = d_.Seitenbreite() / 2 + d_.Textbreite(kBetragsspalte);
    d_.TextAus(spalte - d_.Textbreite(betrag.substr(0, Trennerstelle(betrag))), y, betrag);
  }

  void ZeileDrucken(const TAbrechnungszeile& z) {
    const int mitte = d_.Seitenbreite() / 2;
    // The caption is right-aligned, ending the width of kLuecke left of the middle.
    d_.TextAus(mitte - d_.Textbreite(z.Links + std::string(kLuecke)), y, z.Links);
    if (!z.Bemerkung.empty()) d_.TextAus(mitte + d_.Textbreite(kBemerkungsspalte), y, z.Bemerkung);
    BetragDrucken(z.Betrag);
    Zeilenvorschub();
  }

  int y = 0;

 private:
  plattform::TDrucker& d_;
};

}  // namespace

// The result is a length for substr, separator included: "1.234,56" gives 6, "12.50" gives 3 and
// "150" gives its full 3.
std::size_t Trennerstelle(std::string_view betrag) {
  // A comma wins over a point.
  if (const std::size_t komma = betrag.find(','); komma != std::string_view::npos) return komma + 1;
  if (const std::size_t punkt = betrag.find('.'); punkt != std::string_view::npos) return punkt + 1;
  return betrag.size();
}

std::vector<TAbrechnungszeile> AbrechnungszeilenBilden(const TEingabeTexte& e, long double kinder,
                                                       const TAbrechnungstexte& t) {
  std::vector<TAbrechnungszeile> z;
  // The count of the calculation decides the wording, the typed text is what gets printed. The two
  // can differ, as when the calculation counts no children although some were typed.
  z.push_back({"Steuerklasse:", e.Steuerklasse, kinder == 0.0L ? "Keine Kinder" : e.Kinder + " Kinder"});
  z.push_back(
      {e.KVProzent ? "Monatlicher Krankenkassenbeitrag [%]:" : "Monatlicher Krankenkassenbeitrag:", e.KVWert, {}});
  z.push_back({e.PVProzent ? "Monatlicher Pflegeversicherungsbeitrag [%]:" : "Monatlicher Pflegeversicherungsbeitrag:",
               e.PVWert,
               {}});
  z.push_back({"Kirchensteuersatz [%]:", e.Kirchensteuersatz, {}});
  z.push_back({std::string(kLabel23), t.Label24, t.Label41});
  z.push_back({std::string(kLabel9), t.Label10, {}});
  z.push_back({std::string(kLabel11), t.Label12, {}});
  z.push_back({std::string(kLabel13), t.Label14, {}});
  z.push_back({t.Label15, t.Label16, t.Label42});
  z.push_back({t.Label19, t.Label18, {}});
  z.push_back({std::string(kLabel17), t.Label20, {}});
  z.push_back({std::string(kLabel21), t.Label22, {}});
  // The payout row must stay behind this optional one, because the page sets the last row in bold.
  if (t.KindergeldSichtbar) z.push_back({std::string(kLabel28), t.Label29, {}});
  z.push_back({std::string(kLabel25), t.Label26, {}});
  return z;
}

void AbrechnungDrucken(plattform::TDrucker& d, TPrintSet& druckrichtung, std::string_view auftrag,
                       std::string_view dokument, std::string_view kopfzeile,
                       const std::vector<TAbrechnungszeile>& zeilen) {
  druckrichtung.ChangeOrientation(plattform::DMORIENT_PORTRAIT);
  druckrichtung.UpdatePrinterDriver();
  d.TitelSetzen(auftrag);
  d.DokumentnameSetzen(dokument);
  plattform::TDruckauftrag job(d);
  AbrechnungsseiteDrucken(d, kopfzeile, zeilen);
  job.Beenden();
}

void AbrechnungsseiteDrucken(plattform::TDrucker& d, std::string_view kopfzeile,
                             const std::vector<TAbrechnungszeile>& zeilen) {
  const int H = d.Seitenhoehe();
  const int W = d.Seitenbreite();

  TBlatt blatt(d);
  plattform::TSchrift schrift{std::string(kSchriftname), kZeilenpunkte};
  d.SchriftSetzen(schrift);
  // Measured while the row font is set, before the larger heading font. On a page 3000 high with a
  // text height of 40 the heading starts at 1500 - 480 = 1020.
  blatt.y = H / 2 - kTitelAbstand * d.Texthoehe(kHoehenmass);

  plattform::TSchrift titel = schrift;
  titel.Punkte = kTitelpunkte;
  titel.Fett = true;
  titel.Unterstrichen = true;
  d.SchriftSetzen(titel);
  d.TextAus((W - d.Textbreite(kopfzeile)) / 2, blatt.y, kopfzeile);
  blatt.Zeilenvorschub();

  d.SchriftSetzen(schrift);
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < zeilen.size(); ++i) blatt.ZeileDrucken(zeilen[i]);
  if (!zeilen.empty()) {
    schrift.Fett = true;
    schrift.Unterstrichen = true;
    // Set before the row is drawn, so that its widths are measured in bold too and its separator
    // still meets the column.
    d.SchriftSetzen(schrift);
    blatt.ZeileDrucken(zeilen.back());
  }
}

TAbrechnungsstapelDruck::TAbrechnungsstapelDruck(plattform::TDrucker& drucker, TPrintSet& druckrichtung,
                                                 std::string_view auftrag, std::string_view dokument)
    : drucker_(drucker) {
  druckrichtung.ChangeOrientation(plattform::DMORIENT_PORTRAIT);
  druckrichtung.UpdatePrinterDriver();
  drucker_.TitelSetzen(auftrag);
  drucker_.DokumentnameSetzen(dokument);
}

void TAbrechnungsstapelDruck::Seite(std::string_view kopfzeile, const std::vector<TAbrechnungszeile>& zeilen) {
  // A new page is asked for only between slips, so no empty page follows the last one. The page
  // sets its fonts itself and does not depend on the bold font the previous slip left behind.
  if (job_) {
    drucker_.NeueSeite();
  } else {
    job_.emplace(drucker_);
  }
  AbrechnungsseiteDrucken(drucker_, kopfzeile, zeilen);
  ++seiten_;
}

void TAbrechnungsstapelDruck::Beenden() {
  if (job_) job_->Beenden();
}

}  // namespace salrix
