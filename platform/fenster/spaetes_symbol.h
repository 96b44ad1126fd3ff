#pragma once
// An icon that is made when it is first drawn or asked about, not when a control gets it.
// Finding a picture in the icon theme or decoding a file takes longer than building the rest of
// a window, and a control is drawn only after its window is on the screen, some only when the
// user opens their part of it. What is drawn is the icon `machen` returns, made once, on the GUI
// thread, at the first question other than whether it is null.
#include <QIcon>
#include <functional>

namespace plattform {

// Not null: `machen` must give an icon that is not null either.
QIcon SpaetesSymbol(std::function<QIcon()> machen);

}  // namespace plattform
