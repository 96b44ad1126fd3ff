#pragma once
// Label30, the heading of the result panel. Its caption is always the whole heading, as the
// printout and the command line have it. What it shows is shortened in the name alone ("…")
// when the panel is too narrow, so that month and year stay in sight; the whole heading is then
// its tooltip.
#include <QLabel>
#include <QString>

namespace salrix {

class TKopfzeilenLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TKopfzeilenLabel(QWidget* eltern = nullptr);

  // The caption is vorn + name + hinten.
  void TeileSetzen(const QString& vorn, const QString& name, const QString& hinten);
  // The text as shown at the label's present width.
  QString Anzeige() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  void HinweisAbgleichen();

  QString vorn_;
  QString name_;
  QString hinten_;
};

}  // namespace salrix
