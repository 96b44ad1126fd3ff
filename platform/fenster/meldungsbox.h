#pragma once
// The Qt box behind a message: symbol, caption, text and the buttons in the caller's order.
// Qt's button box would sort buttons by their roles, so all of them get one role.
#include <QMessageBox>
#include <utility>
#include <vector>

#include "platform/fenster/dialoge.h"

namespace plattform {

class TMeldungsbox : public QMessageBox {
  Q_OBJECT

 public:
  TMeldungsbox(const TMeldung& meldung, QWidget* eltern);

  // The button pressed; the first one while none was.
  TKnopf Antwort() const;

 private:
  std::vector<std::pair<QAbstractButton*, TKnopf>> knoepfe_;
};

}  // namespace plattform
