#pragma once
// The about box "Infos": the program's icon, its name and version, and OK.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace deplox {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* eltern = nullptr);

  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QPushButton* OKButton;
};

}  // namespace deplox
