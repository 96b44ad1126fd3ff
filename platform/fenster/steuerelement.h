#pragma once
// A form's controls carry the names of the design ("Edit5", "BitBtn1") as their object names,
// which Qt's style sheets, findChild and a debugger show.
#include <QString>
#include <QWidget>

namespace plattform {

// A new control of type T in `eltern`, which owns it, named `name`.
template <class T>
T* Neu(QWidget* eltern, const char* name) {
  auto* w = new T(eltern);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace plattform
