#pragma once
// The class library's spin button: two small arrow buttons, one above the other, that only
// report which was pressed. Holding one down repeats it.
#include <QWidget>

class QToolButton;

namespace plattform {

class TSpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit TSpinButton(QWidget* eltern = nullptr);

  QToolButton* Hoch() const { return hoch_; }
  QToolButton* Runter() const { return runter_; }

 signals:
  void UpClick();
  void DownClick();

 private:
  QToolButton* hoch_;
  QToolButton* runter_;
};

}  // namespace plattform
