#pragma once
// The printer object on Qt: the system's default printer through CUPS when one is set up,
// printed without a dialog; otherwise, or when a PDF file is asked for, a PDF file, written page
// by page through the platform's file replacer, which puts it in place whole at the end. 1200
// device units to the inch: an A4 page is 14031 units high, so positions held in 16 bits cannot
// overflow.
#include <QPoint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/druck/drucker.h"

class QPagedPaintDevice;
class QPainter;

namespace plattform {

class TPdfStrom;

inline constexpr int kDruckaufloesung = 1200;

// What the printer object takes from the program that prints: its file name, which finds the
// module of the system's printers (Systemdrucker) and names the application object of a printout
// without a window, and its name in the Creator field of the PDF files. Texts that live as long
// as the program; set before the first printout. Without it there is no system printer.
struct TDruckprogramm {
  std::string_view Datei;
  std::string_view Name;
};
void DruckprogrammSetzen(TDruckprogramm programm);

class TQtDrucker : public TDrucker {
 public:
  struct TZiel {
    // Every job into this file (the command line); empty: the default printer, else a file in
    // `Ablage`, named after the job and the time, of which an information box tells the user.
    std::filesystem::path PdfDatei;
    std::filesystem::path Ablage;
    bool Systemdrucker = true;  // false: never the system's printer (tests)
  };

  explicit TQtDrucker(TZiel ziel);
  ~TQtDrucker() override;

  // The PDF file the last job went to; empty when it went to a printer.
  const std::filesystem::path& LetzteDatei() const { return letzteDatei_; }

  TGeraetemodus* GeraetHolen(std::string& geraet, std::string& treiber, std::string& anschluss) override;
  int Druckerindex() const override { return 0; }
  void DruckerindexSetzen(int) override {}
  TAusrichtung Ausrichtung() const override { return ausrichtung_; }
  void AusrichtungSetzen(TAusrichtung ausrichtung) override { ausrichtung_ = ausrichtung; }
  std::unique_ptr<TDruckertreiber> TreiberLaden(const std::string& name) override;

  void TitelSetzen(std::string_view titel) override;
  void DokumentnameSetzen(std::string_view name) override;
  void Beginnen() override;
  void NeueSeite() override;
  void Beenden() override;
  void Abbrechen() override;
  int Seitenhoehe() const override;
  int Seitenbreite() const override;

  void SchriftSetzen(const TSchrift& schrift) override;
  const TSchrift& Schrift() const override { return schrift_; }
  bool Festbreit(std::string_view name) override;
  void StiftbreiteSetzen(int breite) override;
  void TextAus(int x, int y, std::string_view text) override;
  int Textbreite(std::string_view text) override;
  int Texthoehe(std::string_view text) override;
  void Bewegen(int x, int y) override;
  void LinieZiehen(int x, int y) override;

 private:
  class TTreiber;
  // The printer the next job goes to: the default printer's name, or "PDF".
  std::string Geraetename() const;
  QPainter& Maler() const;
  // The job on the system's printer `geraet`; false when that printer has gone meanwhile.
  bool SystemdruckerBeginnen(const std::string& geraet);
  // The job into a PDF file: the one asked for, or one in the documents folder.
  void PdfBeginnen();
  void Schliessen();

  TZiel ziel_;
  std::string titel_;
  std::string dokument_;  // of the next job
  TSchrift schrift_;
  int stift_ = 1;
  TAusrichtung ausrichtung_ = TAusrichtung::Hochformat;
  TGeraetemodus modus_;
  std::unique_ptr<TPdfStrom> strom_;  // of the open job, when it is a PDF file
  std::unique_ptr<QPagedPaintDevice> geraet_;
  std::unique_ptr<QPainter> maler_;
  std::filesystem::path datei_;  // of the open job, when it is a PDF file
  bool ablage_ = false;          // the file stands in for a missing printer
  bool systemdrucker_ = false;   // the device is the module's printer (systemdrucker.h)
  std::filesystem::path letzteDatei_;
  QPoint stelle_;
};

// The window program's printer object: the default printer, or PDF files in the user's
// documents folder (the working directory when there is none).
TQtDrucker& QtDrucker();

// Runs `drucken` on a printer that writes every job into the PDF file `datei`, without a window
// and without a display.
void InPdfDrucken(const std::filesystem::path& datei, const std::function<void(TDrucker&)>& drucken);

}  // namespace plattform
