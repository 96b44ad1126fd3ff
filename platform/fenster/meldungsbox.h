#pragma once
// The Qt box behind a message: symbol, caption, text and the buttons in the caller's order.
// Qt's button box would sort buttons by their roles, so all of them get one role.
#include <QMessageBox>
#include <utility>
#include <vector>

#include "platform/fenster/dialoge.h"

class QShowEvent;

namespace plattform {

class TMeldungsbox : public QMessageBox {
  Q_OBJECT

 public:
  TMeldungsbox(const TMeldung& meldung, QWidget* eltern);

  // The button pressed; the first one while none was.
  TKnopf Antwort() const;

 protected:
  // Qt wraps every line wider than half the screen, a path at its blanks too: here each line
  // stays whole while the box fits the screen, and the box is as wide as its caption needs.
  void showEvent(QShowEvent* ereignis) override;

 private:
  std::vector<std::pair<QAbstractButton*, TKnopf>> knoepfe_;
};

// How wide a window must be for the window manager to show its whole caption (in the window's
// font, bold, with room for the frame's symbol and buttons), at most as wide as its screen.
int Titelbreite(const QWidget& fenster, const QString& titel);

}  // namespace plattform
