#pragma once
// The application object: the program's title and the default exception box. An exception that
// leaves an event handler is shown with its text and ends that handler only; the program goes on.
#include <QApplication>
#include <QString>
#include <memory>
#include <string>
#include <utility>

#include "platform/fenster/dialoge.h"

namespace plattform {

class TAnwendung : public QApplication {
 public:
  // Makes Qt's message boxes the program's own, and Qt's own texts German.
  TAnwendung(int& argc, char** argv);
  ~TAnwendung() override;
  // The last net for exceptions that pass through Qt's own frames.
  bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// Without a window system Qt ends the process with an English message and a core dump. Called
// before the application object is made, this ends it instead with `hinweis` on standard error and
// exit code 2: at once when no Qt platform, DISPLAY or WAYLAND_DISPLAY is set, and while the
// object is made when the window system named there cannot be opened. Qt's other messages of
// that time are held back and given on once the window system is open.
void OhneFenstersystemBeenden(std::string hinweis);

// The application object for work without a display (PDF files, pictures) when the program has
// none yet: on Qt's offscreen platform, with the stand-in fonts, and without Qt's notes about the
// session (no runtime folder, no display), which are not the user's business, while its fatal
// errors still end the program. `widgets`: a QApplication, for what draws widgets. Null when an
// application object exists. Qt keeps argc and argv for the object's life.
std::unique_ptr<QGuiApplication> OhneBildschirmAnwendung(int& argc, char** argv, bool widgets);

// The application title (AnwendungstitelSetzen of platform/meldung/) is kept apart from Qt's
// display name, which Qt would append to every window caption.

// Wraps an event handler so that its exceptions end in the default exception box before they
// reach Qt; connect handlers through it.
template <class F>
auto Behandelt(F handler) {
  return [handler = std::move(handler)]() mutable {
    try {
      handler();
    } catch (const std::exception& ausnahme) {
      AusnahmeZeigen(ausnahme);
    }
  };
}

}  // namespace plattform
