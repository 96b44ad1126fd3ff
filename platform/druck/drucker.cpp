/*
 * Holds the printer that Drucker() hands out as one replaceable pointer, which starts on a
 * built-in printer that can print nothing. Settings can be made on that one without an error,
 * while opening a job or drawing throws EPrinter. DruckerSetzen swaps the pointer, so a reference
 * taken from Drucker() earlier still means the old printer.
 */
#include "platform/druck/drucker.h"

namespace plattform {
namespace {

// Without a printing platform: there is no printer, so there is neither a settings record nor a
// job to begin.
class TKeinDrucker : public TDrucker {
 public:
  TGeraetemodus* GeraetHolen(std::string& geraet, std::string& treiber, std::string& anschluss) override {
    geraet.clear();
    treiber.clear();
    anschluss.clear();
    return nullptr;
  }
  int Druckerindex() const override { return -1; }
  void DruckerindexSetzen(int) override {}
  TAusrichtung Ausrichtung() const override { return ausrichtung_; }
  void AusrichtungSetzen(TAusrichtung ausrichtung) override { ausrichtung_ = ausrichtung; }
  std::unique_ptr<TDruckertreiber> TreiberLaden(const std::string&) override { return nullptr; }
  void TitelSetzen(std::string_view) override {}
  void DokumentnameSetzen(std::string_view) override {}
  // Because this throws, the constructor of TDruckauftrag fails and its destructor never runs.
  void Beginnen() override { throw EPrinter("Kein Drucker vorhanden"); }
  void NeueSeite() override { Fehlt(); }
  void Beenden() override { Fehlt(); }
  void Abbrechen() override {}
  int Seitenhoehe() const override { Fehlt(); }
  int Seitenbreite() const override { Fehlt(); }
  void SchriftSetzen(const TSchrift& schrift) override { schrift_ = schrift; }
  const TSchrift& Schrift() const override { return schrift_; }
  bool Festbreit(std::string_view) override { return false; }
  void StiftbreiteSetzen(int) override {}
  void TextAus(int, int, std::string_view) override { Fehlt(); }
  int Textbreite(std::string_view) override { Fehlt(); }
  int Texthoehe(std::string_view) override { Fehlt(); }
  void Bewegen(int, int) override { Fehlt(); }
  void LinieZiehen(int, int) override { Fehlt(); }

 private:
  [[noreturn]] static void Fehlt() { throw EPrinter("Printer is not currently printing"); }
  // Orientation and font are remembered although nothing prints, so a caller reads back what it
  // set.
  TAusrichtung ausrichtung_ = TAusrichtung::Hochformat;
  TSchrift schrift_;
};

TDrucker& Kein() {
  static TKeinDrucker kein;
  return kein;
}

TDrucker*& Aktueller() {
  // Never null: it starts on the built-in printer, and DruckerSetzen puts that one in place of
  // nullptr.
  static TDrucker* aktueller = &Kein();
  return aktueller;
}

}  // namespace

TDrucker& Drucker() { return *Aktueller(); }

TDrucker* DruckerSetzen(TDrucker* drucker) {
  // May be the built-in printer; handing it back later restores it just as nullptr would.
  TDrucker* vorher = Aktueller();
  Aktueller() = drucker != nullptr ? drucker : &Kein();
  return vorher;
}

}  // namespace plattform
