/*
 * Stands in for the program's printer between construction and destruction, then puts the previous
 * one back. Printing and drawing calls go through Aufzeichnen into one list, in call order, while
 * font, pen width and printer index are only kept as state. The driver it hands out writes into
 * the printer's own settings record, so a test can read there what was set.
 */
#include "tests/platform/attrappen/druckaufzeichnung.h"

namespace testhilfe {

using plattform::DM_IN_BUFFER;
using plattform::DM_ORIENTATION;
using plattform::DM_OUT_BUFFER;
using plattform::DruckerSetzen;
using plattform::EPrinter;
using plattform::IDOK;

// Holds a reference to the recording printer, which must therefore outlive the driver. Its
// switches are read at each call, so a test can change them after loading.
class TDruckaufzeichnung::TTreiber : public TDruckertreiber {
 public:
  explicit TTreiber(TDruckaufzeichnung& drucker) : drucker_(drucker) {}
  bool HatEinstellungen() const override { return !drucker_.OhneEinstellungen; }
  int Einstellungen(const std::string&, const std::string&, TGeraetemodus& aus, const TGeraetemodus& ein,
                    int modus) override {
    // Any answer but IDOK returns before the settings record or the caller's output is touched.
    if (drucker_.Treiberantwort != IDOK) return drucker_.Treiberantwort;
    // The orientation counts only if the caller passes an input record and marks that field in it
    // as valid.
    if ((modus & DM_IN_BUFFER) != 0 && (ein.dmFields & DM_ORIENTATION) != 0) {
      drucker_.auftrag_.dmOrientation = ein.dmOrientation;
    }
    drucker_.auftrag_.dmFields |= ein.dmFields;
    if ((modus & DM_OUT_BUFFER) != 0) aus = drucker_.auftrag_;
    return IDOK;
  }

 private:
  TDruckaufzeichnung& drucker_;
};

TDruckaufzeichnung::TDruckaufzeichnung() : vorher_(DruckerSetzen(this)) {
  // At 12 points "Netto" is 12 * 5 = 60 units wide and 2 * 12 = 24 high. Characters are counted as
  // bytes.
  Breitenmass = [](const TSchrift& s, std::string_view text) { return s.Punkte * static_cast<int>(text.size()); };
  Hoehenmass = [](const TSchrift& s) { return 2 * s.Punkte; };
}

TDruckaufzeichnung::~TDruckaufzeichnung() { DruckerSetzen(vorher_); }

std::vector<TDruckaufzeichnung::TAufruf> TDruckaufzeichnung::Aufrufe(TArt art) const {
  std::vector<TAufruf> auswahl;
  for (const TAufruf& a : aufrufe_) {
    if (a.Art == art) auswahl.push_back(a);
  }
  return auswahl;
}

TGeraetemodus* TDruckaufzeichnung::GeraetHolen(std::string& geraet, std::string& treiber, std::string& anschluss) {
  geraet = Geraet;
  treiber = Treibername;
  anschluss = Anschluss;
  // The names are filled in even when no record is returned. Otherwise the caller gets a pointer
  // to the printer's own record, so its changes show up in Geraetemodus().
  if (OhneGeraetemodus || (GeraetemodusErstNachIndex && !indexGesetzt_)) return nullptr;
  return &modus_;
}

void TDruckaufzeichnung::DruckerindexSetzen(int index) {
  index_ = index;
  indexGesetzt_ = true;
}

void TDruckaufzeichnung::AusrichtungSetzen(TAusrichtung ausrichtung) {
  ausrichtung_ = ausrichtung;
  Aufzeichnen(TArt::Ausrichtung, 0, 0, ausrichtung == TAusrichtung::Querformat ? "quer" : "hoch");
}

std::unique_ptr<TDruckertreiber> TDruckaufzeichnung::TreiberLaden(const std::string& name) {
  Aufzeichnen(TArt::Treiber, 0, 0, name);
  if (TreiberFehlt) return nullptr;
  return std::make_unique<TTreiber>(*this);
}

void TDruckaufzeichnung::TitelSetzen(std::string_view titel) { Aufzeichnen(TArt::Titel, 0, 0, std::string(titel)); }

void TDruckaufzeichnung::Beginnen() {
  // Thrown before anything is recorded; Beenden or Abbrechen must close the job first.
  if (offen_) throw EPrinter("Printing in progress");
  offen_ = true;
  Aufzeichnen(TArt::Beginnen);
}

void TDruckaufzeichnung::NeueSeite() { Aufzeichnen(TArt::NeueSeite); }

void TDruckaufzeichnung::Beenden() {
  offen_ = false;
  Aufzeichnen(TArt::Beenden);
}

void TDruckaufzeichnung::Abbrechen() {
  offen_ = false;
  Aufzeichnen(TArt::Abbrechen);
}

void TDruckaufzeichnung::TextAus(int x, int y, std::string_view text) {
  Aufzeichnen(TArt::Text, x, y, std::string(text));
}

void TDruckaufzeichnung::Bewegen(int x, int y) { Aufzeichnen(TArt::Bewegen, x, y); }

void TDruckaufzeichnung::LinieZiehen(int x, int y) { Aufzeichnen(TArt::Linie, x, y); }

void TDruckaufzeichnung::Aufzeichnen(TArt art, int x, int y, std::string text) {
  // Font and pen are copied, so later changes leave earlier entries as they were.
  aufrufe_.push_back({art, x, y, std::move(text), schrift_, stift_});
}

}  // namespace testhilfe
