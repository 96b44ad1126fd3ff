#pragma once
// The installer's main window. Its controls and handlers carry the names of the design; it is
// the face that the script reading, the installation run and the end phase show themselves in.
#include <QMainWindow>
#include <string>
#include <vector>

#include "install/installationsende.h"
#include "install/installerzustand.h"
#include "install/oberflaeche.h"
#include "platform/dde/dde_client_conv.h"
#include "platform/dos/dos_dateisystem.h"
#include "platform/ini/ini_datei.h"
#include "platform/windows/zeitgeber.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace deplox {

class TAboutBox;

class TForm1 : public QMainWindow, public TInstallOberflaeche {
  Q_OBJECT

 public:
  // Runs FormCreate, which reads the script with the command line's parameters (cp1252). An
  // error of SYSTEM.INI ends the program from here (EProgrammEnde).
  TForm1(TInstallerzustand& zustand, plattform::TDosDateisystem& dos, const std::vector<std::string>& parameter,
         const plattform::TIniDatei& systemIni, plattform::TZeitgeber& zeitgeber, QWidget* eltern = nullptr);
  ~TForm1() override;

  TInstallerzustand& Zustand() { return zustand_; }
  TAboutBox* AboutBox() const { return aboutBox_; }
  const TInstallationsende& Ende() const { return ende_; }

  // The banner.
  QFrame* Panel3;
  QFrame* Panel2;
  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label13;
  QLabel* Label20;
  QLabel* Label21;
  QFrame* Bevel3;
  // The heading.
  QFrame* Panel4;
  QLabel* Label10;
  // The folders.
  QLabel* Label6;
  QLineEdit* Edit1;
  QLabel* Label7;
  QLineEdit* Edit2;
  QLabel* Label11;
  QLineEdit* Edit3;
  // Where the program folder and the data folder lie on the host, a line each.
  QLabel* LabelHostort;
  // Countdown and progress.
  QLabel* Label8;
  QLabel* Label9;
  // The script's text and what covers the fields while it is shown.
  QPlainTextEdit* Memo1;
  QFrame* Panel5;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  plattform::TDdeClientConv DdeClientConv1;
  QMenuBar* MainMenu1;
  QAction* About1;

  void FormCreate();
  void FormShow();
  void FormClose();
  void BitBtn1Click();
  void BitBtn2Click();
  void About1Click();

  // TInstallOberflaeche: what the reading, the run and the end phase do to the window.
  void TextdateiZeigen(const std::string& dosPfad) override;
  void OptionenZeigen(const TInstallOptionen& optionen) override;
  void DatenordnerZeigen(const std::string& datenordner) override;
  void FelderFuellen(const TInstallOptionen& optionen) override;
  bool TextdateiVerbergen() override;
  std::string Quellfeld() override;
  std::string Zielfeld() override;
  std::optional<std::string> Datenfeld() override;
  void Fortschritt(const std::string& text) override;
  void UeberschriftNeuZeichnen() override;
  void FensterNeuZeichnen() override;
  void Schliessen() override;
  void NachDerLetztenDiskette() override;
  void NachVorne() override;
  void StartSperren() override;
  void Countdown(const std::string& text) override;

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  void SteuerelementeAnlegen();
  void EreignisseVerbinden();
  // Where the stand-in fonts need more room than the design's, fields and window grow.
  void PlatzSchaffen();
  // The host lines as high as their text needs beside the buttons, what lies below them moved
  // down; the window grows for them, never shrinks.
  void HostortLegen();
  void FensterWachsenLassen();
  void NurLesen(QLineEdit* feld, bool nurLesen);
  void HostortZeigen();
  // One line of it: where a folder field's folder lies, as the run will take it.
  std::string Hostortzeile(QLineEdit* feld);

  TInstallerzustand& zustand_;
  plattform::TDosDateisystem& dos_;
  const std::vector<std::string>& parameter_;
  const plattform::TIniDatei& systemIni_;
  TInstallationsende ende_;
  TAboutBox* aboutBox_ = nullptr;
  bool gezeigt_ = false;
};

}  // namespace deplox
