#include "calc/window/about_box.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "platform/fenster/hilfe.h"

namespace salrix {

TAboutBox::TAboutBox(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setModal(true);

  ProgramIcon = new QLabel(this);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setPixmap(QIcon(QStringLiteral(":/salrix/symbol/salrix-64.png")).pixmap(64, 64));
  QFont fett = font();
  fett.setBold(true);
  ProductName = new QLabel(QStringLiteral("SALARIX"), this);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setFont(fett);
  Version = new QLabel(QStringLiteral("Version 1.03"), this);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setFont(fett);
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  plattform::HilfekontextSetzen(OKButton, 100);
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

}  // namespace salrix
