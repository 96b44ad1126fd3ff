/*
 * Builds a modal dialog of fixed size in its constructor, with a sunken panel for icon and texts
 * and a button below it. The widgets are created first and placed afterwards, because the layout
 * is computed from the size hints of the finished labels and button.
 */
#include "install/window/about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "install/produkt.h"

namespace deplox {
namespace {

// Smallest size of the dialog; both measures grow when the texts or the button need more.
constexpr int kBreite = 331;
constexpr int kHoehe = 194;

}  // namespace

TAboutBox::TAboutBox(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Infos"));
  setModal(true);

  QFont fett(QStringLiteral("MS Sans Serif"));
  fett.setPixelSize(11);
  fett.setBold(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setPixmap(QIcon(QStringLiteral(":/deplox/symbol/deplox-64.png")).pixmap(64, 64));
  // Shrinks the 64 pixel picture into the label's 35 by 35 pixels instead of cropping it.
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setGeometry(8, 8, 35, 35);
  ProductName = new QLabel(QString::fromLatin1(kProduktzeile), Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setFont(fett);
  Version = new QLabel(QString::fromLatin1(kAboutVersion), Panel1);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setFont(fett);
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  // The design's places, widened where the stand-in font needs more room.
  ProductName->move(56, 12);
  // The hint depends on font and text, so both must be set before this.
  ProductName->resize(ProductName->sizeHint());
  Version->move(56, 36);
  Version->resize(Version->sizeHint());
  // With a name 200 wide, 56 + 200 + 12 = 268 stays below 331 - 16 = 315, so the panel is 315
  // wide; a name 300 wide makes it 368 and the dialog 384.
  const int innen = std::max(kBreite - 16, ProductName->x() + ProductName->width() + 12);
  Panel1->setGeometry(8, 8, innen, 137);
  OKButton->resize(std::max(75, OKButton->sizeHint().width()), std::max(25, OKButton->sizeHint().height()));
  const int breite = innen + 16;
  OKButton->move((breite - OKButton->width()) / 2, 8 + 137 + 12);
  // A button 25 high ends at 157 + 25 = 182, plus 8 makes 190, so the height stays 194.
  setFixedSize(breite, std::max(kHoehe, OKButton->y() + OKButton->height() + 8));
}

}  // namespace deplox
