// The main window's controls as designed: names, captions, initial values, help numbers, and
// where they stand. The hint texts are in form1_hinweise.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/engine/eingabe_lesen.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/reports/print_set.h"
#include "calc/window/about_box.h"
#include "calc/window/form1.h"
#include "calc/window/hilfe_themen.h"
#include "calc/window/kopfzeilen_label.h"
#include "calc/window/ressourcen.h"
#include "calc/window/schriften.h"
#include "platform/fenster/hilfe.h"
#include "platform/fenster/spaetes_symbol.h"
#include "platform/fenster/spin_button.h"
#include "platform/fenster/steuerelement.h"
#include "platform/fenster/text.h"

namespace salrix {
namespace {

// The form as designed at 96 pixels per inch.
constexpr int kEntwurfBreite = 633;
// Whole window height without the frame: the menu bar is counted in it, which is why Anordnen()
// takes the bar's height off again before it shares out the rest.
constexpr int kEntwurfHoehe = 488;
// Margins and gaps are plain pixels; only the design's width and height are scaled in
// Entwurfsgroesse().
constexpr int kRand = 8;
constexpr int kAbstand = 6;

using plattform::Neu;

QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text) {
  auto* l = Neu<QLabel>(eltern, name);
  l->setText(text);
  return l;
}

// For the captions shared with the printed reports, which are cp1252; texts written in this file
// as QStringLiteral go to the overload above.
QLabel* Beschriftung(QWidget* eltern, const char* name, std::string_view cp1252) {
  return Beschriftung(eltern, name, plattform::AusCp1252(cp1252));
}

// A width of 0 leaves the field to its layout, as for Edit3, which stretches over three grid
// columns. The help topic set here is only the default: Edit9 replaces it with its own afterwards.
QLineEdit* Feld(QWidget* eltern, const char* name, const QString& text, int breite) {
  auto* e = Neu<QLineEdit>(eltern, name);
  // The old edits held a string of at most 255 characters, and so does every settings value.
  e->setMaxLength(255);
  // Comes after the length limit, so a longer text would be cut to 255 characters. The constructor
  // makes the fields before it calls EreignisseVerbinden(), so the starting values are in place
  // before any handler is connected.
  e->setText(text);
  if (breite > 0) e->setFixedWidth(breite);
  plattform::HilfekontextSetzen(e, kHilfeHauptfenster);
  return e;
}

QCheckBox* Kaestchen(QWidget* eltern, const char* name, const QString& text, bool an) {
  auto* c = Neu<QCheckBox>(eltern, name);
  c->setText(text);
  c->setChecked(an);
  plattform::HilfekontextSetzen(c, kHilfeHauptfenster);
  return c;
}

// An amount starts empty. Its font is derived from the parent's, so the form's font must be set
// first, and plain text keeps QLabel from looking for markup in what is written into it later.
QLabel* Betrag(QWidget* eltern, const char* name) {
  auto* l = Neu<QLabel>(eltern, name);
  l->setFont(Betragsschrift(eltern->font()));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Works on a copy, so the caller's font stays as it was. Without the second argument an underline
// already in the font is removed.
QFont Fett(QFont f, bool unterstrichen = false) {
  f.setBold(true);
  f.setUnderline(unterstrichen);
  return f;
}

// Width in pixels in the font the control has at this moment: set the font first, then measure.
int Textbreite(const QWidget* w, std::string_view cp1252) {
  return w->fontMetrics().horizontalAdvance(plattform::AusCp1252(cp1252));
}

}  // namespace

// The order matters. The resources are loaded before the buttons ask for their pictures, and the
// font is set before the controls derive theirs from it. Anordnen() needs finished controls for
// their size hints, and FormCreate() reads the geometry that Anordnen() has set.
TForm1::TForm1(TProgrammzustand& zustand, QWidget* eltern) : QMainWindow(eltern), zustand_(zustand) {
  RessourcenLaden();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(zustand_.Fenstertitel);
  setFont(Formularschrift());
  SteuerelementeAnlegen();
  Anordnen();
  EreignisseVerbinden();
  FormCreate();
  aboutBox_ = new TAboutBox(this);
}

// Defined here because form1.h only declares TPrintSet, and the unique_ptr that holds it needs the
// complete type to destroy it.
TForm1::~TForm1() = default;

// Panel5 belongs to no layout of the client area, so it does not follow the window's size by
// itself; this must be called again after the size has changed.
void TForm1::TabellenansichtAnordnen() { Panel5->setGeometry(centralWidget()->rect()); }

// Siblings created later lie above earlier ones, so this order is also the stacking: Label2 at the
// bottom, Panel2 over it, then the table view, and the wait notice on top. The tab order comes
// last because it uses controls from several of these steps, whose pointers hold nothing usable
// before.
void TForm1::SteuerelementeAnlegen() {
  // The client area has no layout of its own; Anordnen() gives its children fixed places. The
  // window owns it once it is the central widget.
  auto* flaeche = new QWidget(this);
  flaeche->setObjectName(QStringLiteral("Clientbereich"));
  setCentralWidget(flaeche);
  EingabenAnlegen(flaeche);
  ErgebnisAnlegen(flaeche);
  KnoepfeAnlegen(flaeche);
  TabellenansichtAnlegen(flaeche);
  WartehinweisAnlegen(flaeche);
  MenueAnlegen();
  HinweiseSetzen();
  TabulatorfolgeSetzen();
}

// Panel1: the inputs, with the version in Panel3 at its top left.
void TForm1::EingabenAnlegen(QWidget* flaeche) {
  // The fields' design values are those the engine reads when nothing else is given.
  const TEingabeTexte entwurf;
  Panel1 = Neu<QFrame>(flaeche, "Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  plattform::HilfekontextSetzen(Panel1, kHilfeHauptfenster);

  Panel3 = Neu<QFrame>(Panel1, "Panel3");
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label32 = Beschriftung(Panel3, "Label32", QString());
  QFont gross = Fett(font(), true);
  gross.setPointSizeF(font().pointSizeF() * 1.75);
  Label32->setFont(gross);
  Label32->setAlignment(Qt::AlignCenter);
  auto* panel3Spalte = new QVBoxLayout(Panel3);
  panel3Spalte->setContentsMargins(6, 4, 6, 4);
  panel3Spalte->addWidget(Label32);

  Edit3 = Feld(Panel1, "Edit3", plattform::AusCp1252(entwurf.Empfaenger), 0);
  Label43 = Beschriftung(Panel1, "Label43", QStringLiteral("&Gehaltsabrechnung für:"));
  ComboBox1 = Neu<QComboBox>(Panel1, "ComboBox1");
  for (const char* monat : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                            "Oktober", "November", "Dezember"}) {
    ComboBox1->addItem(QString::fromUtf8(monat));
  }
  ComboBox1->setCurrentIndex(-1);
  plattform::HilfekontextSetzen(ComboBox1, kHilfeHauptfenster);
  Label44 = Beschriftung(Panel1, "Label44", QStringLiteral("&Abrechnungsmonat:"));
  Edit9 = Feld(Panel1, "Edit9", plattform::AusCp1252(entwurf.Jahr), 48);
  plattform::HilfekontextSetzen(Edit9, kHilfeJahr);
  SpinButton1 = Neu<plattform::TSpinButton>(Panel1, "SpinButton1");
  SpinButton1->setFixedSize(16, Edit9->sizeHint().height());
  plattform::HilfekontextSetzen(SpinButton1, kHilfeJahr);
  Label46 = Beschriftung(Panel1, "Label46", QStringLiteral("Jahr:"));

  Edit1 = Feld(Panel1, "Edit1", plattform::AusCp1252(entwurf.Steuerklasse), 32);
  Label1 = Beschriftung(Panel1, "Label1", QStringLiteral("&Steuerklasse:"));
  Edit2 = Feld(Panel1, "Edit2", plattform::AusCp1252(entwurf.Kinder), 32);
  Label3 = Beschriftung(Panel1, "Label3", QStringLiteral("&Kinder"));
  CheckBox6 = Kaestchen(Panel1, "CheckBox6", QStringLiteral("A&usz. d. Kinderg. d. Arbeitgeb."),
                        entwurf.KindergeldDurchArbeitgeber);
  CheckBox3 = Kaestchen(Panel1, "CheckBox3", QStringLiteral("B&eamter"), entwurf.Beamter);
  CheckBox4 = Kaestchen(Panel1, "CheckBox4", QStringLiteral("&Neue Bundesländer"), entwurf.NeueBundeslaender);
  Edit4 = Feld(Panel1, "Edit4", plattform::AusCp1252(entwurf.FreibetragMonat), 96);
  Label5 = Beschriftung(Panel1, "Label5", QStringLiteral("&Monatsfreibetrag:"));
  Edit5 = Feld(Panel1, "Edit5", plattform::AusCp1252(entwurf.BruttoMonat), 96);
  Label4 = Beschriftung(Panel1, "Label4", QStringLiteral("&Bruttolohn/Gehalt:"));
  Edit6 = Feld(Panel1, "Edit6", plattform::AusCp1252(entwurf.KVWert), 96);
  Label6 = Beschriftung(Panel1, "Label6", QStringLiteral("K&rankenkassenbeitrag:"));
  CheckBox1 = Kaestchen(Panel1, "CheckBox1", QStringLiteral("Pr&ozent"), entwurf.KVProzent);
  Edit7 = Feld(Panel1, "Edit7", plattform::AusCp1252(entwurf.PVWert), 96);
  Label7 = Beschriftung(Panel1, "Label7", QStringLiteral("&Pflegeversicherung:"));
  CheckBox2 = Kaestchen(Panel1, "CheckBox2", QStringLiteral("Pro&zent"), entwurf.PVProzent);
  Edit8 = Feld(Panel1, "Edit8", plattform::AusCp1252(entwurf.Kirchensteuersatz), 96);
  Label8 = Beschriftung(Panel1, "Label8", QStringLiteral("Kir&chensteuer:"));
  CheckBox5 = Kaestchen(Panel1, "CheckBox5", QStringLiteral("Hilfehin&weise"), true);

  // The accelerator of a caption moves the focus into its field.
  const std::pair<QLabel*, QWidget*> partner[] = {
      {Label43, Edit3}, {Label44, ComboBox1}, {Label46, Edit9}, {Label1, Edit1}, {Label3, Edit2},
      {Label5, Edit4},  {Label4, Edit5},      {Label6, Edit6},  {Label7, Edit7}, {Label8, Edit8},
  };
  for (const auto& [beschriftung, feld] : partner) beschriftung->setBuddy(feld);

  auto* raster = new QGridLayout(Panel1);
  raster->setContentsMargins(kRand, kAbstand, kRand, kAbstand);
  raster->setHorizontalSpacing(kAbstand);
  raster->setVerticalSpacing(1);
  raster->addWidget(Panel3, 0, 0, 2, 2);
  raster->addWidget(Label43, 0, 2);
  raster->addWidget(Edit3, 0, 3, 1, 3);
  raster->addWidget(Label44, 1, 2);
  raster->addWidget(ComboBox1, 1, 3);
  auto* jahr = new QHBoxLayout;
  jahr->setSpacing(0);
  jahr->addWidget(Label46);
  jahr->addSpacing(kAbstand);
  jahr->addWidget(Edit9);
  jahr->addWidget(SpinButton1);
  jahr->addStretch();
  raster->addLayout(jahr, 1, 4, 1, 2);
  auto* trenner = new QFrame(Panel1);
  trenner->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  raster->addWidget(trenner, 2, 0, 1, 6);
  raster->addWidget(Label1, 3, 0);
  raster->addWidget(Edit1, 3, 1, Qt::AlignLeft);
  raster->addWidget(Label3, 4, 0);
  raster->addWidget(Edit2, 4, 1, Qt::AlignLeft);
  raster->addWidget(CheckBox6, 5, 0, 1, 2);
  raster->addWidget(CheckBox3, 6, 0, 1, 2);
  raster->addWidget(CheckBox4, 7, 0, 1, 2);
  raster->addWidget(Label5, 3, 2);
  raster->addWidget(Edit4, 3, 3);
  raster->addWidget(Label4, 4, 2);
  raster->addWidget(Edit5, 4, 3);
  raster->addWidget(Label6, 5, 2);
  raster->addWidget(Edit6, 5, 3);
  raster->addWidget(CheckBox1, 5, 4);
  raster->addWidget(Label7, 6, 2);
  raster->addWidget(Edit7, 6, 3);
  raster->addWidget(CheckBox2, 6, 4);
  raster->addWidget(Label8, 7, 2);
  raster->addWidget(Edit8, 7, 3);
  raster->addWidget(CheckBox5, 7, 5, Qt::AlignRight);
  raster->setColumnStretch(5, 1);
}

// Label2 beneath Panel2, then Panel2: the results on white.
void TForm1::ErgebnisAnlegen(QWidget* flaeche) {
  Label2 = Beschriftung(flaeche, "Label2", kLabel2);
  Label2->setFont(Fett(font(), true));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  QPalette rot = Label2->palette();
  rot.setColor(QPalette::WindowText, Qt::red);
  Label2->setPalette(rot);

  Panel2 = Neu<QFrame>(flaeche, "Panel2");
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setAutoFillBackground(true);
  QPalette weiss = Panel2->palette();
  weiss.setColor(QPalette::Window, Qt::white);
  weiss.setColor(QPalette::WindowText, Qt::black);
  // The sunken frame's lower and right edges are drawn in the light colour, which would be
  // white on white.
  weiss.setColor(QPalette::Light, palette().color(QPalette::Mid));
  Panel2->setPalette(weiss);

  Label30 = Neu<TKopfzeilenLabel>(Panel2, "Label30");
  Label30->setText(plattform::AusCp1252(kKopfzeileVorn));
  Label30->setFont(Fett(font(), true));
  Label23 = Beschriftung(Panel2, "Label23", kLabel23);
  Label24 = Betrag(Panel2, "Label24");
  Label41 = Beschriftung(Panel2, "Label41", QString());
  Label9 = Beschriftung(Panel2, "Label9", kLabel9);
  Label10 = Betrag(Panel2, "Label10");
  Label11 = Beschriftung(Panel2, "Label11", kLabel11);
  Label12 = Betrag(Panel2, "Label12");
  Label13 = Beschriftung(Panel2, "Label13", kLabel13);
  Label14 = Betrag(Panel2, "Label14");
  // The design's captions of the two insurance lines, with a colon; the recalculation writes
  // its own, without.
  Label15 = Beschriftung(Panel2, "Label15", QStringLiteral("Krankenkassenbeitrag:"));
  Label16 = Betrag(Panel2, "Label16");
  Label42 = Beschriftung(Panel2, "Label42", QString());
  Label19 = Beschriftung(Panel2, "Label19", QStringLiteral("Pflegeversicherung:"));
  Label18 = Betrag(Panel2, "Label18");
  Label17 = Beschriftung(Panel2, "Label17", kLabel17);
  Label20 = Betrag(Panel2, "Label20");
  Label21 = Beschriftung(Panel2, "Label21", kLabel21);
  Label22 = Betrag(Panel2, "Label22");
  Label28 = Beschriftung(Panel2, "Label28", kLabel28);
  Label29 = Betrag(Panel2, "Label29");
  Label25 = Beschriftung(Panel2, "Label25", kLabel25);
  Label25->setFont(Fett(font(), true));
  Label26 = Betrag(Panel2, "Label26");
  Label26->setFont(Fett(Label26->font()));
  Label27 = Beschriftung(Panel2, "Label27", kLabel27);
  Label27->setWordWrap(true);
  Label27->setFont(Fett(font()));
  Label27->hide();

  auto* ergebnis = new QGridLayout(Panel2);
  ergebnis->setContentsMargins(kRand + 4, kAbstand, kRand + 4, kAbstand);
  ergebnis->setHorizontalSpacing(12);
  ergebnis->setVerticalSpacing(0);
  ergebnis->addWidget(Label30, 0, 0, 1, 3);
  ergebnis->addItem(new QSpacerItem(0, 4), 1, 0);
  const std::pair<QLabel*, QLabel*> zeilen[] = {
      {Label23, Label24}, {Label9, Label10},  {Label11, Label12}, {Label13, Label14}, {Label15, Label16},
      {Label19, Label18}, {Label17, Label20}, {Label21, Label22}, {Label28, Label29}, {Label25, Label26},
  };
  int zeile = 2;
  for (const auto& [text, betrag] : zeilen) {
    ergebnis->addWidget(text, zeile, 0);
    ergebnis->addWidget(betrag, zeile, 1);
    ++zeile;
  }
  ergebnis->addWidget(Label41, 2, 2);
  ergebnis->addWidget(Label42, 6, 2);
  ergebnis->addWidget(Label27, zeile, 0, 1, 3);
  ergebnis->setColumnStretch(2, 1);
  // The lines stay together at the top while the child benefit and the note are hidden.
  ergebnis->setRowStretch(zeile + 1, 1);

  // The columns stand where the longest captions and amounts need them from the start, so that
  // no amount moves when the insurance captions change with the ceiling or a premium in DM.
  int beschriftung = 0;
  for (const std::string_view text : {kLabel15Beitrag, kLabel15Zuschuss, kLabel19Beitrag, kLabel19Zuschuss}) {
    beschriftung = std::max(beschriftung, Textbreite(Label15, text));
  }
  ergebnis->setColumnMinimumWidth(0, beschriftung);
  ergebnis->setColumnMinimumWidth(1, Textbreite(Label26, Betragstext(-999999.99L)));
  Label41->setMinimumWidth(Textbreite(Label41, SteuerbruttoText(999999.99L)));
}

// The buttons beside the results.
void TForm1::KnoepfeAnlegen(QWidget* flaeche) {
  SpeedButton5 = Neu<QToolButton>(flaeche, "SpeedButton5");
  SpeedButton5->setIcon(Bild(":/salrix/symbol/drucker-48.png"));
  SpeedButton5->setText(QStringLiteral("Drucken"));
  SpeedButton5->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SpeedButton5->setIconSize(QSize(24, 24));
  BitBtn3 = Neu<QPushButton>(flaeche, "BitBtn3");
  BitBtn3->setText(QStringLiteral("&Tabelle"));
  BitBtn3->setIcon(Stilsymbol(QStyle::SP_FileDialogDetailedView));
  plattform::HilfekontextSetzen(BitBtn3, kHilfeHauptfenster);
  BitBtnClose = Neu<QPushButton>(flaeche, "BitBtnClose");
  // A cancel-kind button: Escape presses it.
  BitBtnClose->setText(QStringLiteral("Abbrechen"));
  BitBtnClose->setIcon(Stilsymbol(QStyle::SP_DialogCancelButton));
  // Must follow setText(), which replaces a button's shortcut by the accelerator of the new text.
  // Anyone who changes the caption later has to set Escape again.
  BitBtnClose->setShortcut(QKeySequence(Qt::Key_Escape));
}

// Panel5, the table view, filled and arranged by the table: Memo1 and the tool strip Panel7 at
// its right edge.
void TForm1::TabellenansichtAnlegen(QWidget* flaeche) {
  Panel5 = Neu<QFrame>(flaeche, "Panel5");
  Panel5->setFrameStyle(QFrame::NoFrame);
  Panel5->setAutoFillBackground(true);
  Memo1 = Neu<QPlainTextEdit>(Panel5, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Its font, Tabellenschrift(), is set when the table is first shown (BitBtn3Click).
  QPalette schwarz = Memo1->palette();
  schwarz.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(schwarz);
  plattform::HilfekontextSetzen(Memo1, kHilfeTabellenansicht);

  Panel7 = Neu<QFrame>(Panel5, "Panel7");
  Panel7->setFrameStyle(QFrame::Panel | QFrame::Raised);
  const auto knopf = [this](const char* name, const QIcon& bild) {
    auto* k = Neu<QToolButton>(Panel7, name);
    k->setIcon(bild);
    k->setIconSize(QSize(24, 24));
    k->setAutoRaise(false);
    return k;
  };
  SpeedButton6 = knopf("SpeedButton6", Symbol("go-jump", QStyle::SP_ArrowRight));
  SpeedButton3 = knopf("SpeedButton3", Symbol("edit-copy", QStyle::SP_FileDialogDetailedView));
  SpeedButton1 = knopf("SpeedButton1", Symbol("preferences-desktop-font", QStyle::SP_FileDialogInfoView));
  // The same printer as the pay slip's button.
  SpeedButton7 = knopf("SpeedButton7", Bild(":/salrix/symbol/drucker-48.png"));
  SpeedButton8 =
      knopf("SpeedButton8", plattform::SpaetesSymbol([] {
              QIcon richtung(QStringLiteral(":/salrix/symbol/hochformat-48.png"));
              // Down is landscape.
              richtung.addFile(QStringLiteral(":/salrix/symbol/querformat-48.png"), QSize(), QIcon::Normal, QIcon::On);
              return richtung;
            }));
  SpeedButton8->setCheckable(true);
  SpinEdit1 = Neu<QSpinBox>(Panel7, "SpinEdit1");
  SpinEdit1->setRange(0, 9);
  SpinEdit1->setValue(1);
  Label45 = Beschriftung(Panel7, "Label45", QStringLiteral("Seiten"));
  SpeedButton2 = knopf("SpeedButton2", Symbol("window-close", QStyle::SP_DialogCloseButton));

  auto* leiste = new QVBoxLayout(Panel7);
  leiste->setContentsMargins(4, 4, 4, 4);
  leiste->setSpacing(4);
  for (QWidget* w : {SpeedButton6, SpeedButton3, SpeedButton1, SpeedButton7, SpeedButton8}) {
    leiste->addWidget(w, 0, Qt::AlignHCenter);
  }
  leiste->addSpacing(kAbstand);
  leiste->addWidget(SpinEdit1);
  leiste->addWidget(Label45, 0, Qt::AlignHCenter);
  leiste->addStretch();
  leiste->addWidget(SpeedButton2, 0, Qt::AlignHCenter);
  auto* ansicht = new QHBoxLayout(Panel5);
  ansicht->setContentsMargins(0, 0, 0, 0);
  ansicht->setSpacing(0);
  ansicht->addWidget(Memo1, 1);
  ansicht->addWidget(Panel7);
  Panel5->hide();
}

// Panel6, the wait notice while the table is built.
void TForm1::WartehinweisAnlegen(QWidget* flaeche) {
  Panel6 = Neu<QFrame>(flaeche, "Panel6");
  Panel6->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel6->setAutoFillBackground(true);
  Label40 = Beschriftung(Panel6, "Label40", QStringLiteral("Moment Bitte"));
  QFont warten = Fett(font(), true);
  warten.setPointSizeF(font().pointSizeF() * 1.5);
  Label40->setFont(warten);
  Label40->setAlignment(Qt::AlignCenter);
  auto* wartenSpalte = new QVBoxLayout(Panel6);
  wartenSpalte->addWidget(Label40);
  Panel6->hide();
}

void TForm1::MenueAnlegen() {
  // The first call to menuBar() creates the bar, and the window owns it. Its height enters the
  // calculations in Anordnen() and FormCreate().
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  Help1 = MainMenu1->addMenu(QStringLiteral("&Hilfe"));
  Help1->setObjectName(QStringLiteral("Help1"));
  plattform::HilfekontextSetzen(Help1, kHilfeHauptfenster);
  About1 = Help1->addAction(QStringLiteral("&Über"));
  About1->setObjectName(QStringLiteral("About1"));
  Inhaltsverzeichnis1 = Help1->addAction(QStringLiteral("&Inhaltsverzeichnis"));
  Inhaltsverzeichnis1->setObjectName(QStringLiteral("Inhaltsverzeichnis1"));
}

void TForm1::TabulatorfolgeSetzen() {
  QWidget* const folge[] = {
      Edit3,        ComboBox1,    Edit9,        Edit1,        Edit2,       CheckBox6,    CheckBox3,
      CheckBox4,    Edit4,        Edit5,        Edit6,        CheckBox1,   Edit7,        CheckBox2,
      Edit8,        CheckBox5,    SpeedButton5, BitBtn3,      BitBtnClose, Memo1,        SpeedButton6,
      SpeedButton3, SpeedButton1, SpeedButton7, SpeedButton8, SpinEdit1,   SpeedButton2,
  };
  for (std::size_t i = 1; i < std::size(folge); ++i) setTabOrder(folge[i - 1], folge[i]);
}

QSize TForm1::Entwurfsgroesse() const {
  // The design is measured at 96 pixels per inch; Qt's logical inch keeps it at that size on
  // scaled screens and grows it where fonts are set larger.
  const qreal ppi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
  // At 120 pixels per inch, for example, 633 by 488 becomes 791 by 610. Without a screen the
  // design's own 96 applies.
  return {static_cast<int>(std::lround(kEntwurfBreite * ppi / 96.0)),
          static_cast<int>(std::lround(kEntwurfHoehe * ppi / 96.0))};
}

// Places the panels as the design has them: the inputs on top, centred; the results below them
// down to the bottom of the window, with the buttons at their right; the red note in the
// results' place, underneath them.
void TForm1::Anordnen() {
  const QSize entwurf = Entwurfsgroesse();
  const QSize eingaben = Panel1->sizeHint();
  const int knopfBreite =
      std::max({BitBtn3->sizeHint().width(), BitBtnClose->sizeHint().width(), SpeedButton5->sizeHint().width(), 96});
  const int breite = std::max(eingaben.width(), Panel2->sizeHint().width() + kAbstand + knopfBreite);
  const int links = std::max(kRand, (entwurf.width() - breite) / 2);
  Panel1->setGeometry(links, kAbstand, breite, eingaben.height());

  // The results need the room of all their lines, the child benefit and the note included,
  // which are hidden most of the time; they fill the design's height where that is more.
  for (QLabel* l : {Label27, Label28, Label29}) l->setVisible(true);
  const int noetig = Panel2->sizeHint().height();
  for (QLabel* l : {Label27, Label28, Label29}) l->setVisible(false);
  const int oben = Panel1->geometry().bottom() + 1 + kAbstand;
  const int platz = entwurf.height() - menuBar()->sizeHint().height() - kAbstand - oben;
  const QRect ergebnis(links, oben, breite - kAbstand - knopfBreite, std::max(noetig, platz));
  Panel2->setGeometry(ergebnis);
  Label2->setGeometry(ergebnis.adjusted(kRand, kRand, -kRand, -kRand));

  const int knopfLinks = ergebnis.right() + 1 + kAbstand;
  SpeedButton5->setGeometry(knopfLinks, oben, knopfBreite, SpeedButton5->sizeHint().height());
  BitBtn3->setGeometry(knopfLinks, SpeedButton5->geometry().bottom() + 1 + kAbstand, knopfBreite,
                       BitBtn3->sizeHint().height());
  const int schliessenHoehe = BitBtnClose->sizeHint().height();
  BitBtnClose->setGeometry(knopfLinks, ergebnis.bottom() + 1 - schliessenHoehe, knopfBreite, schliessenHoehe);
}

// The wait notice is measured when the table is first built: its large font is not needed
// before.
void TForm1::WartehinweisAnordnen() {
  // The same upper edge as the results have in Anordnen(), which must have placed Panel1 by then.
  const int oben = Panel1->geometry().bottom() + 1 + kAbstand;
  const QSize warten = Panel6->sizeHint() + QSize(48, 24);
  // Centred on the design's width, not the window's present one, and 40 pixels below the top of
  // the results.
  Panel6->setGeometry((Entwurfsgroesse().width() - warten.width()) / 2, oben + 40, warten.width(), warten.height());
}

void TForm1::FormCreate() {
  // Fonts that stand in for the old ones may need more room than the design had; the window
  // then grows so that nothing is cut off.
  const QSize entwurf = Entwurfsgroesse();
  const int breite = Panel1->geometry().right() + 1 + kRand;
  // The lowest point of the content plus the menu bar, since resize() sets the window's height
  // with the bar in it. If Panel2 needs 300 pixels from 202 on, it ends at 501, and 501 + 1 + 6 +
  // 22 = 530 exceeds the design's 488.
  const int hoehe = Panel2->geometry().bottom() + 1 + kAbstand + menuBar()->sizeHint().height();
  // Has to come before the centring below, which takes half of the size set here.
  resize(std::max(entwurf.width(), breite), std::max(entwurf.height(), hoehe));
  // Centred on the screen, as designed.
  if (screen() != nullptr) move(screen()->availableGeometry().center() - rect().center());
}

}  // namespace salrix
