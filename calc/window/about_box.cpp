#include "calc/window/about_box.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "calc/reports/produkt.h"
#include "calc/window/hilfe_themen.h"
#include "calc/window/ressourcen.h"
#include "platform/fenster/hilfe.h"

namespace salrix {
namespace {

constexpr int kSymbol = 64;

}  // namespace

TAboutBox::TAboutBox(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setModal(true);

  ProgramIcon = new QLabel(this);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  // The picture is decoded when the box is first shown, before the box takes its size.
  QFont fett = font();
  fett.setBold(true);
  ProductName = new QLabel(QString::fromLatin1(kProduktname), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setFont(fett);
  Version = new QLabel(QString::fromLatin1(kAboutVersion), this);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setFont(fett);
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  plattform::HilfekontextSetzen(OKButton, kHilfeHauptfenster);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* raster = new QGridLayout(this);
  raster->setContentsMargins(16, 16, 16, 12);
  raster->setHorizontalSpacing(16);
  raster->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
  raster->addWidget(ProductName, 0, 1);
  raster->addWidget(Version, 1, 1);
  raster->addWidget(OKButton, 2, 0, 1, 2, Qt::AlignHCenter);
  // A fixed-size dialog.
  raster->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::setVisible(bool sichtbar) {
  if (sichtbar && ProgramIcon->pixmap().isNull()) {
    ProgramIcon->setPixmap(Programmsymbol().pixmap(kSymbol, kSymbol));
  }
  if (sichtbar) {
    adjustSize();
    const QScreen* bildschirm = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    // Once moved, Qt no longer centres the dialog on its parent. The window manager's frame is
    // known from the second showing on; until then the box itself is centred.
    const QSize mitRahmen = frameGeometry().size();
    if (bildschirm != nullptr) {
      move(bildschirm->availableGeometry().center() - QPoint(mitRahmen.width() / 2, mitRahmen.height() / 2));
    }
  }
  QDialog::setVisible(sichtbar);
}

}  // namespace salrix
