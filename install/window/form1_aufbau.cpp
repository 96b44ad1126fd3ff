// The installer window's controls as designed: names, captions, hints, colours and where they
// stand, at 96 pixels per inch.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "install/window/about_box.h"
#include "install/window/form1.h"
#include "install/window/ressourcen.h"
#include "platform/fenster/hinweise.h"
#include "platform/fenster/steuerelement.h"
#include "platform/fenster/text.h"

namespace deplox {
namespace {

constexpr int kEntwurfBreite = 544;
constexpr int kEntwurfHoehe = 480;
// Between a caption and its field.
constexpr int kLuecke = 4;
// The host lines' designed height (two lines) and the countdown's place below them.
constexpr int kHostortHoehe = 32;
constexpr int kCountdownOben = 368;

using plattform::Neu;

// Sizes are pixels, since all places in this window are pixels as well; a point size would grow
// with the screen's resolution and leave its field.
QFont Schrift(const char* familie, int pixel, bool fett = false, bool unterstrichen = false) {
  QFont f{QString::fromLatin1(familie)};
  f.setPixelSize(pixel);
  f.setBold(fett);
  f.setUnderline(unterstrichen);
  return f;
}

// A child widget does not paint its own background by default, so a colour needs the automatic
// fill as well as the palette entry. An invalid colour leaves the panel showing its parent's
// ground.
QFrame* Flaeche(QWidget* eltern, const char* name, QRect ort, const QColor& farbe) {
  auto* p = Neu<QFrame>(eltern, name);
  p->setGeometry(ort);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  if (farbe.isValid()) {
    p->setAutoFillBackground(true);
    QPalette palette = p->palette();
    palette.setColor(QPalette::Window, farbe);
    p->setPalette(palette);
  }
  return p;
}

// Plain text keeps characters such as "<" from being taken for markup. The size is taken last
// because it depends on font, text and format.
QLabel* Beschriftung(QWidget* eltern, const char* name, QPoint ort, const QString& text, const QFont& schrift) {
  auto* l = Neu<QLabel>(eltern, name);
  l->setFont(schrift);
  l->setText(text);
  l->setTextFormat(Qt::PlainText);
  l->move(ort);
  l->resize(l->sizeHint());
  return l;
}

// The length limit also cuts text that the program sets, not only what the user types.
QLineEdit* Feld(QWidget* eltern, const char* name, QRect ort) {
  auto* e = Neu<QLineEdit>(eltern, name);
  e->setFont(Schrift("MS Sans Serif", 11));
  // The folders are at most 100 characters, as the script's fields hold them.
  e->setMaxLength(static_cast<int>(kOrdnerlaenge));
  e->setText(QString::fromLatin1(name));
  e->setGeometry(ort);
  return e;
}

}  // namespace

// The parameters and SYSTEM.INI are held by reference and must outlive the form. The end phase
// receives the form as its face before any control exists, so nothing may be shown through it
// until SteuerelementeAnlegen has run.
TForm1::TForm1(TInstallerzustand& zustand, plattform::TDosDateisystem& dos, const std::vector<std::string>& parameter,
               const plattform::TIniDatei& systemIni, plattform::TZeitgeber& zeitgeber, QWidget* eltern)
    : QMainWindow(eltern),
      zustand_(zustand),
      dos_(dos),
      parameter_(parameter),
      systemIni_(systemIni),
      ende_(zeitgeber, *this) {
  RessourcenLaden();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Version 1.10"));
  resize(kEntwurfBreite, kEntwurfHoehe);
  // The control pointers have no value before this call, and both the connecting of events and
  // FormCreate need them.
  SteuerelementeAnlegen();
  EreignisseVerbinden();
  DdeClientConv1.SetLink("Progman", "");
  // May throw EProgrammEnde. The about box does not exist yet at this point, so AboutBox() gives
  // null to whatever runs inside.
  FormCreate();
  aboutBox_ = new TAboutBox(this);
}

// The controls are Qt children below the form and are deleted with its base class; deleting them
// here as well would free them twice.
TForm1::~TForm1() = default;

void TForm1::SteuerelementeAnlegen() {
  auto* flaeche = new QWidget(this);
  flaeche->setObjectName(QStringLiteral("Clientbereich"));
  setCentralWidget(flaeche);
  const QFont beschriftung = Schrift("MS Sans Serif", 11, true);

  // The banner: a red frame, an aqua ground and the product's name in four parts.
  Panel3 = Flaeche(flaeche, "Panel3", {65, 4, 393, 185}, Qt::red);
  Panel2 = Flaeche(Panel3, "Panel2", {8, 6, 379, 171}, Qt::cyan);
  Panel1 = Flaeche(Panel2, "Panel1", {11, 5, 355, 137}, palette().color(QPalette::Button));
  Bevel3 = Neu<QFrame>(Panel1, "Bevel3");
  Bevel3->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel3->setGeometry(12, 12, 331, 113);
  const QFont titel = Schrift("MS Sans Serif", 19, true, true);
  const struct {
    QLabel*& label;
    const char* name;
    const char* text;
  } teile[] = {{Label1, "Label1", "Dep"},
               {Label13, "Label13", "lox "},
               {Label20, "Label20", "Instal"},
               {Label21, "Label21", "ler"}};
  int links = 0;
  bool rot = true;
  for (const auto& teil : teile) {
    teil.label = Beschriftung(Panel1, teil.name, {links, 0}, QString::fromLatin1(teil.text), titel);
    QPalette farbe = teil.label->palette();
    farbe.setColor(QPalette::WindowText, rot ? Qt::red : Qt::black);
    teil.label->setPalette(farbe);
    links += teil.label->width();
    rot = !rot;
  }
  // The title stands in the middle of the banner; FormShow puts the parts edge to edge.
  Label1->move((Panel1->width() - links) / 2, (Panel1->height() - Label1->height()) / 2);
  for (QLabel* l : {Label13, Label20, Label21}) l->move(l->x(), Label1->y());

  Panel4 = Flaeche(flaeche, "Panel4", {20, 208, 473, 41}, Qt::white);
  Label10 = Beschriftung(Panel4, "Label10", {4, 9}, QStringLiteral("Installation von "), beschriftung);
  Label10->setFont(Schrift("MS Sans Serif", 19, true));
  Label10->setGeometry(4, 9, 465, 24);
  Label10->setAlignment(Qt::AlignCenter);

  Edit1 = Feld(flaeche, "Edit1", {176, 256, 213, 20});
  Label6 = Beschriftung(flaeche, "Label6", {68, 260}, QStringLiteral("&Quellverzeichnis:"), beschriftung);
  Edit2 = Feld(flaeche, "Edit2", {176, 280, 213, 20});
  Label7 = Beschriftung(flaeche, "Label7", {76, 284}, QStringLiteral("&Zielverzeichnis:"), beschriftung);
  Edit3 = Feld(flaeche, "Edit3", {176, 304, 213, 20});
  Label11 = Beschriftung(flaeche, "Label11", {63, 308}, QStringLiteral("&Datenverzeichnis:"), beschriftung);
  Label6->setBuddy(Edit1);
  Label7->setBuddy(Edit2);
  Label11->setBuddy(Edit3);
  Label11->hide();
  Edit3->hide();

  LabelHostort = Neu<QLabel>(flaeche, "LabelHostort");
  LabelHostort->setFont(Schrift("MS Sans Serif", 11));
  LabelHostort->setTextFormat(Qt::PlainText);
  // A line too long for its place breaks after a "/" or a blank: the whole path is seen.
  LabelHostort->setWordWrap(true);
  LabelHostort->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelHostort->setGeometry(46, 330, 433, kHostortHoehe);

  Label8 = Beschriftung(flaeche, "Label8", {40, kCountdownOben}, QString(), Schrift("System", 13, true, true));
  Label9 = Neu<QLabel>(flaeche, "Label9");
  Label9->setFont(Schrift("MS Sans Serif", 11));
  Label9->setTextFormat(Qt::PlainText);
  Label9->setGeometry(46, 400, 433, 16);

  BitBtn1 = Neu<QPushButton>(flaeche, "BitBtn1");
  BitBtn1->setText(QStringLiteral("Abbruch"));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  // A cancel-kind button: Escape presses it.
  BitBtn1->setShortcut(QKeySequence(Qt::Key_Escape));
  BitBtn1->setGeometry(416, 282, 91, 33);
  BitBtn2 = Neu<QPushButton>(flaeche, "BitBtn2");
  BitBtn2->setText(QStringLiteral("Starten"));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  // An OK-kind button: the window's default, pressed by Enter.
  BitBtn2->setDefault(true);
  BitBtn2->setAutoDefault(true);
  BitBtn2->setGeometry(416, 324, 91, 33);
  for (QPushButton* b : {BitBtn1, BitBtn2}) b->setFont(Schrift("MS Sans Serif", 11, true));

  // Created last, so that they lie over the fields when shown.
  Panel5 = Neu<QFrame>(flaeche, "Panel5");
  Panel5->setFrameStyle(QFrame::NoFrame);
  Panel5->setAutoFillBackground(true);
  Panel5->setGeometry(-12, 278, 36, 155);
  Panel5->hide();
  Memo1 = Neu<QPlainTextEdit>(flaeche, "Memo1");
  Memo1->setGeometry(0, 1, 38, 277);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setReadOnly(true);
  // Scrolled with the mouse; Enter belongs to the button beneath.
  Memo1->setFocusPolicy(Qt::ClickFocus);
  Memo1->setFont(Schrift("MS Sans Serif", 11));
  Memo1->hide();

  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  About1 = MainMenu1->addAction(QStringLiteral("&About"));
  About1->setObjectName(QStringLiteral("About1"));

  plattform::HinweisSetzen(
      Label6, QStringLiteral("Bitte geben Sie hier den Pfad ein, wo sich die Installationsdateien befinden"));
  plattform::HinweisSetzen(Edit1, plattform::Hinweis(Label6));
  plattform::HinweisSetzen(Edit3, QStringLiteral("Verzeichnisname, in dem die Daten gespeichert werden sollen"));
  plattform::HinweisSetzen(BitBtn1, QStringLiteral("Hiermit können Sie die Installation abbrechen bzw. beenden"));
  plattform::HinweisSetzen(BitBtn2, QStringLiteral("Hiermit starten Sie die Installation!"));

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, BitBtn2);
  setTabOrder(BitBtn2, BitBtn1);
}

void TForm1::NurLesen(QLineEdit* feld, bool nurLesen) {
  feld->setReadOnly(nurLesen);
  // A fixed field looks like the old ones: the colour of button faces and a flat border.
  feld->setStyleSheet(
      nurLesen ? QStringLiteral("QLineEdit { background: palette(button); border: 1px solid palette(dark); }")
               : QString());
}

void TForm1::PlatzSchaffen() {
  // Captions keep their design places; where one runs into its field the fields move right.
  int rechts = 0;
  for (QLabel* l : {Label6, Label7, Label11}) {
    l->resize(l->sizeHint());
    rechts = std::max(rechts, l->x() + l->width() + kLuecke);
  }
  const int verschiebung = std::max(0, rechts - 176);
  for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->move(176 + verschiebung, e->y());
  const int knoepfe = std::max(416, Edit1->x() + Edit1->width() + 27);
  BitBtn1->move(knoepfe, BitBtn1->y());
  BitBtn2->move(knoepfe, BitBtn2->y());
  for (QPushButton* b : {BitBtn1, BitBtn2})
    b->resize(std::max(91, b->sizeHint().width()), std::max(33, b->sizeHint().height()));

  // The heading: as wide as the title needs, never narrower than designed.
  const int ueberschrift = std::max(465, Label10->sizeHint().width());
  Label10->resize(ueberschrift, std::max(24, Label10->sizeHint().height()));
  Panel4->resize(ueberschrift + 8, std::max(41, Label10->height() + 17));

  // The countdown's longest text must fit from the start, so that the window never grows later.
  Label8->resize(std::max(Label8->sizeHint().width(), Label8->fontMetrics().horizontalAdvance(
                                                          plattform::AusCp1252(TInstallationsende::Countdowntext(10)))),
                 Label8->sizeHint().height());
  HostortLegen();
}

void TForm1::HostortLegen() {
  // Left of the buttons, as high as its lines need: a host path of any home folder is read
  // whole. The countdown and the progress line move down below it.
  const int breite = BitBtn1->x() - 2 * kLuecke - LabelHostort->x();
  LabelHostort->resize(breite, std::max(kHostortHoehe, LabelHostort->heightForWidth(breite)));
  const int tiefer = std::max(kCountdownOben, LabelHostort->y() + LabelHostort->height() + 6) - Label8->y();
  for (QLabel* l : {Label8, Label9}) l->move(l->x(), l->y() + tiefer);
  FensterWachsenLassen();
}

void TForm1::FensterWachsenLassen() {
  int breite = 0;
  int hoehe = 0;
  for (QWidget* w : {static_cast<QWidget*>(Panel3), static_cast<QWidget*>(Panel4), static_cast<QWidget*>(LabelHostort),
                     static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label9), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(BitBtn2)}) {
    breite = std::max(breite, w->x() + w->width() + 16);
    hoehe = std::max(hoehe, w->y() + w->height() + 8);
  }
  const QWidget* flaeche = centralWidget();
  const int menue = MainMenu1->sizeHint().height();
  if (breite > flaeche->width() || hoehe > flaeche->height())
    resize(std::max(width(), breite), std::max(height(), hoehe + menue));
}

}  // namespace deplox
