#pragma once
// The calculator's main window. Its controls and handlers carry the names of the design, and a
// change made from code fires the same handlers as the user's, as the old class library did:
// an edit when its text really changes, a check box when its state changes, the month box only
// when the user picks a month.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "calc/engine/eingabe_lesen.h"
#include "calc/window/programmzustand.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace plattform {
class TSpinButton;
}

namespace salrix {

class TAboutBox;
class TKopfzeilenLabel;
class TPrintSet;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The state lives as long as the window; its Einstellungsdatei must be set.
  explicit TForm1(TProgrammzustand& zustand, QWidget* eltern = nullptr);
  ~TForm1() override;

  // The program's show: FormShow runs once the window system has been asked to map the window,
  // before any of it is drawn, so that the window manager frames the window meanwhile. A plain
  // show() runs it from the show event, as the class library did.
  void Zeigen();

  TProgrammzustand& Zustand() { return zustand_; }
  const TProgrammzustand& Zustand() const { return zustand_; }
  TAboutBox* AboutBox() const { return aboutBox_; }

  // Inputs, all in Panel1.
  QFrame* Panel1;
  QFrame* Panel3;
  QLabel* Label32;
  QLabel* Label43;
  QLineEdit* Edit3;
  QLabel* Label44;
  QComboBox* ComboBox1;
  QLabel* Label46;
  QLineEdit* Edit9;
  plattform::TSpinButton* SpinButton1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label3;
  QLineEdit* Edit2;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QLabel* Label5;
  QLineEdit* Edit4;
  QLabel* Label4;
  QLineEdit* Edit5;
  QLabel* Label6;
  QLineEdit* Edit6;
  QCheckBox* CheckBox1;
  QLabel* Label7;
  QLineEdit* Edit7;
  QCheckBox* CheckBox2;
  QLabel* Label8;
  QLineEdit* Edit8;
  QCheckBox* CheckBox5;

  // The result panel and what it covers.
  QFrame* Panel2;
  TKopfzeilenLabel* Label30;
  QLabel* Label23;
  QLabel* Label24;
  QLabel* Label41;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* Label16;
  QLabel* Label42;
  QLabel* Label19;
  QLabel* Label18;
  QLabel* Label17;
  QLabel* Label20;
  QLabel* Label21;
  QLabel* Label22;
  QLabel* Label28;
  QLabel* Label29;
  QLabel* Label25;
  QLabel* Label26;
  QLabel* Label27;
  QLabel* Label2;

  QToolButton* SpeedButton5;
  QPushButton* BitBtn3;
  QPushButton* BitBtnClose;

  // The table view and the wait notice, hidden until the table is built.
  QFrame* Panel5;
  QPlainTextEdit* Memo1;
  QFrame* Panel7;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton8;
  QSpinBox* SpinEdit1;
  QLabel* Label45;
  QToolButton* SpeedButton2;
  QFrame* Panel6;
  QLabel* Label40;

  QMenuBar* MainMenu1;
  QMenu* Help1;
  QAction* About1;
  QAction* Inhaltsverzeichnis1;

  // Handlers. Sender is the control that fired, or nullptr when called from code.
  void FormCreate();
  void FormShow();
  // FormShow the first time the window shows, and never again.
  void ErstesZeigen();
  void FormClose();
  void FormResize();
  // fokus: the control that had the input focus when the key went down; the help shown on the
  // way down has taken the focus since.
  void FormKeyUp(int taste, const QWidget* fokus);
  void BitBtn1Click(QObject* Sender);
  void Edit1Change(QObject* Sender);
  void CheckBox3KeyPress(QObject* Sender);
  void CheckBox5Click(QObject* Sender);
  void ComboBox1Change(QObject* Sender);
  void SpinButton1DownClick(QObject* Sender);
  void SpinButton1UpClick(QObject* Sender);
  void BitBtn3Click(QObject* Sender);
  void Memo1DblClick(QObject* Sender);
  void SpeedButton3Click(QObject* Sender);
  void SpeedButton1Click(QObject* Sender);
  void SpeedButton8Click(QObject* Sender);
  void SpeedButton7Click(QObject* Sender);
  void SpeedButton5Click(QObject* Sender);
  void BitBtnCloseClick(QObject* Sender);
  void About1Click(QObject* Sender);
  void Inhaltsverzeichnis1Click(QObject* Sender);

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void SteuerelementeAnlegen();
  void EingabenAnlegen(QWidget* flaeche);
  void ErgebnisAnlegen(QWidget* flaeche);
  void KnoepfeAnlegen(QWidget* flaeche);
  void TabellenansichtAnlegen(QWidget* flaeche);
  void WartehinweisAnlegen(QWidget* flaeche);
  void MenueAnlegen();
  void HinweiseSetzen();
  void TabulatorfolgeSetzen();
  void EreignisseVerbinden();
  // The texts of the input fields and the states of the check boxes, as the engine reads them.
  TEingabeTexte EingabeTexte() const;
  // The lines of Memo1 (cp1252).
  std::vector<std::string> Tabellenzeilen() const;
  // PrintSet1, made at the first printout: a printer without settings then fails that printout
  // only, not the start of the program.
  TPrintSet& Druckrichtung();
  void TabellenansichtAnordnen();
  void WartehinweisAnordnen();
  // The design's size at this screen's resolution.
  QSize Entwurfsgroesse() const;
  void Anordnen();
  // What the class library does when F1 goes down: the topic of the number of the control that
  // has the focus in that window.
  void HilfeZumFokus(QWidget* fenster);
  void JahrSchritt(QObject* Sender, int schritt, const char* ohneZahl);

  TProgrammzustand& zustand_;
  TAboutBox* aboutBox_ = nullptr;
  std::unique_ptr<TPrintSet> PrintSet1;
  bool gezeigt_ = false;
  // Inside Zeigen(): the show event leaves FormShow to it.
  bool formShowNachher_ = false;
  // Memo1 has its font from the first table on; the user may change it after that.
  bool tabellenschrift_ = false;
  // The year of the table shown, which its printout's file is named after.
  int tabellenjahr_ = 0;
  bool geschlossen_ = false;
  // Between F1 going down in this window and coming up, wherever it comes up: the control that
  // had the focus.
  bool f1Gedrueckt_ = false;
  QPointer<QWidget> f1Fokus_;
};

}  // namespace salrix
