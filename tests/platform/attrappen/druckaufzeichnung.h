#pragma once
// The recording printer for tests: while it lives it is the program's printer object. A test
// sets its page size and font metrics and reads back every call, with its coordinates, text and
// font; switches make it the printer or driver of each failure of the orientation component.
#include <functional>
#include <string>
#include <vector>

#include "platform/druck/drucker.h"

namespace testhilfe {

using plattform::TAusrichtung;
using plattform::TDrucker;
using plattform::TDruckertreiber;
using plattform::TGeraetemodus;
using plattform::TSchrift;

class TDruckaufzeichnung : public TDrucker {
 public:
  enum class TArt { Titel, Beginnen, NeueSeite, Beenden, Abbrechen, Text, Bewegen, Linie, Ausrichtung, Treiber };

  struct TAufruf {
    TArt Art;
    int X = 0;
    int Y = 0;
    std::string Text;  // the text, the job title, or the driver's name
    TSchrift Schrift;  // the font at the moment of the call
    int Stift = 0;     // the pen width at the moment of the call
  };

  TDruckaufzeichnung();
  ~TDruckaufzeichnung() override;
  TDruckaufzeichnung(const TDruckaufzeichnung&) = delete;
  TDruckaufzeichnung& operator=(const TDruckaufzeichnung&) = delete;

  // The page in device units and the font metrics; by default every character is as wide as
  // its font's size in points and every text as high as twice that.
  int Hoehe = 3600;
  int Breite = 2400;
  std::function<int(const TSchrift&, std::string_view)> Breitenmass;
  std::function<int(const TSchrift&)> Hoehenmass;
  // Its fixed-pitch fonts; by default every name is one.
  std::function<bool(std::string_view)> Festbreiten = [](std::string_view) { return true; };

  // The failures: no settings record at all, one only after the printer index has been set
  // again, a driver that cannot be loaded, one without its settings entry point, and the answer
  // of its settings call.
  bool OhneGeraetemodus = false;
  bool GeraetemodusErstNachIndex = false;
  bool TreiberFehlt = false;
  bool OhneEinstellungen = false;
  int Treiberantwort = plattform::IDOK;
  // The names it reports.
  std::string Geraet = "Aufzeichnung";
  std::string Treibername = "AUFZEICH";
  std::string Anschluss = "LPT1:";

  const std::vector<TAufruf>& Aufrufe() const { return aufrufe_; }
  // The calls of one kind, in order.
  std::vector<TAufruf> Aufrufe(TArt art) const;
  // The settings record as the driver last took it.
  const TGeraetemodus& Auftragseinstellungen() const { return auftrag_; }
  const TGeraetemodus& Geraetemodus() const { return modus_; }
  // The document name of the last job that had one.
  const std::string& Dokumentname() const { return dokumentname_; }
  bool Offen() const { return offen_; }

  TGeraetemodus* GeraetHolen(std::string& geraet, std::string& treiber, std::string& anschluss) override;
  int Druckerindex() const override { return index_; }
  void DruckerindexSetzen(int index) override;
  TAusrichtung Ausrichtung() const override { return ausrichtung_; }
  void AusrichtungSetzen(TAusrichtung ausrichtung) override;
  std::unique_ptr<TDruckertreiber> TreiberLaden(const std::string& name) override;

  void TitelSetzen(std::string_view titel) override;
  void DokumentnameSetzen(std::string_view name) override { dokumentname_ = std::string(name); }
  void Beginnen() override;
  void NeueSeite() override;
  void Beenden() override;
  void Abbrechen() override;
  int Seitenhoehe() const override { return Hoehe; }
  int Seitenbreite() const override { return Breite; }

  void SchriftSetzen(const TSchrift& schrift) override { schrift_ = schrift; }
  const TSchrift& Schrift() const override { return schrift_; }
  bool Festbreit(std::string_view name) override { return Festbreiten(name); }
  void StiftbreiteSetzen(int breite) override { stift_ = breite; }
  void TextAus(int x, int y, std::string_view text) override;
  int Textbreite(std::string_view text) override { return Breitenmass(schrift_, text); }
  int Texthoehe(std::string_view) override { return Hoehenmass(schrift_); }
  void Bewegen(int x, int y) override;
  void LinieZiehen(int x, int y) override;

 private:
  class TTreiber;
  void Aufzeichnen(TArt art, int x = 0, int y = 0, std::string text = {});

  TDrucker* vorher_;
  std::vector<TAufruf> aufrufe_;
  std::string dokumentname_;
  TSchrift schrift_;
  int stift_ = 1;
  int index_ = 0;
  bool indexGesetzt_ = false;
  bool offen_ = false;
  TAusrichtung ausrichtung_ = TAusrichtung::Hochformat;
  TGeraetemodus modus_;
  TGeraetemodus auftrag_;
};

}  // namespace testhilfe
