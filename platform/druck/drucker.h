#pragma once
// The class library's printer object behind one interface: the print job, the drawing surface
// with its font and pen, and what the printer orientation component asks of the printer and its
// driver. Texts are cp1252, coordinates device units from the top left of the printable area.
// Qt prints in the program (platform/fenster/qt_drucker.h); tests set a recording one.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plattform {

// An error of the printer or its driver; the texts are the printer component's, in English.
class EPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TSchrift {
  std::string Name;  // cp1252
  int Punkte = 10;
  bool Fett = false;
  bool Kursiv = false;
  bool Unterstrichen = false;
  bool Durchgestrichen = false;
  bool operator==(const TSchrift&) const = default;
};

enum class TAusrichtung { Hochformat, Querformat };

// The fields of the driver's device settings record (DEVMODE) that the system uses.
inline constexpr std::uint32_t DM_ORIENTATION = 0x0001;
inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;
// The modes of the driver's settings call, and its answer when it took them.
inline constexpr int DM_OUT_BUFFER = 2;
inline constexpr int DM_IN_BUFFER = 8;
inline constexpr int IDOK = 1;

struct TGeraetemodus {
  std::uint32_t dmFields = 0;  // which fields the driver shall take
  std::int16_t dmOrientation = DMORIENT_PORTRAIT;
};

// A printer driver, loaded by name.
class TDruckertreiber {
 public:
  virtual ~TDruckertreiber() = default;
  // False when the driver has no entry point for its settings (ExtDeviceMode).
  virtual bool HatEinstellungen() const = 0;
  // The settings call: merges the marked fields of `ein` into the settings of the printer's next
  // job and writes the whole result to `aus` (which may be `ein`). IDOK when the driver took them.
  virtual int Einstellungen(const std::string& geraet, const std::string& anschluss, TGeraetemodus& aus,
                            const TGeraetemodus& ein, int modus) = 0;
};

class TDrucker {
 public:
  virtual ~TDrucker() = default;

  // --- What the orientation component asks of the printer object ---------------------------
  // The current printer's device, driver and port names and its settings record, which lives as
  // long as the printer object; nullptr when it has none loaded.
  virtual TGeraetemodus* GeraetHolen(std::string& geraet, std::string& treiber, std::string& anschluss) = 0;
  // Setting the index, even to its own value, loads that printer's settings record.
  virtual int Druckerindex() const = 0;
  virtual void DruckerindexSetzen(int index) = 0;
  virtual TAusrichtung Ausrichtung() const = 0;
  virtual void AusrichtungSetzen(TAusrichtung ausrichtung) = 0;
  // nullptr when no driver of that name can be loaded.
  virtual std::unique_ptr<TDruckertreiber> TreiberLaden(const std::string& name) = 0;

  // --- The print job -----------------------------------------------------------------------
  virtual void TitelSetzen(std::string_view titel) = 0;
  // What the next job holds, in words: a PDF file that stands in for a printer is named after
  // it (after the title when none is given). Each job ends it.
  virtual void DokumentnameSetzen(std::string_view name) = 0;
  virtual void Beginnen() = 0;
  virtual void NeueSeite() = 0;
  virtual void Beenden() = 0;
  // Drops the job begun: nothing of it is printed or written. Never throws.
  virtual void Abbrechen() = 0;
  // Of the printable area, while a job is open.
  virtual int Seitenhoehe() const = 0;
  virtual int Seitenbreite() const = 0;

  // --- The drawing surface -----------------------------------------------------------------
  virtual void SchriftSetzen(const TSchrift& schrift) = 0;
  virtual const TSchrift& Schrift() const = 0;
  // Whether the printer has a fixed-pitch font of that name, or one that stands in for it (the
  // printer's font list); needs no open job.
  virtual bool Festbreit(std::string_view name) = 0;
  virtual void StiftbreiteSetzen(int breite) = 0;
  // The text's top left corner at (x, y).
  virtual void TextAus(int x, int y, std::string_view text) = 0;
  // The advance width, and the font's line height.
  virtual int Textbreite(std::string_view text) = 0;
  virtual int Texthoehe(std::string_view text) = 0;
  virtual void Bewegen(int x, int y) = 0;
  virtual void LinieZiehen(int x, int y) = 0;
};

// The program's printer object: the window program's Qt printer, the one a test set, or else
// one that has no printer at all.
TDrucker& Drucker();
// Returns the one set before; nullptr restores the printer without a printer.
TDrucker* DruckerSetzen(TDrucker* drucker);

// Ends a job that an exception leaves open, so that nothing half printed comes out.
class TDruckauftrag {
 public:
  explicit TDruckauftrag(TDrucker& drucker) : drucker_(drucker) { drucker_.Beginnen(); }
  ~TDruckauftrag() {
    if (offen_) drucker_.Abbrechen();
  }
  TDruckauftrag(const TDruckauftrag&) = delete;
  TDruckauftrag& operator=(const TDruckauftrag&) = delete;
  void Beenden() {
    offen_ = false;
    drucker_.Beenden();
  }

 private:
  TDrucker& drucker_;
  bool offen_ = true;
};

}  // namespace plattform
