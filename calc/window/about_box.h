#pragma once
// The about box: icon, product name and version, and OK.
#include <QDialog>

class QLabel;
class QPushButton;

namespace salrix {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* eltern = nullptr);

  // Centred on the screen of its window, not on the window, each time it is shown.
  void setVisible(bool sichtbar) override;

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QPushButton* OKButton;
};

}  // namespace salrix
