#pragma once
// The application object: the program's title and the default exception box. An exception that
// leaves an event handler is shown with its text and ends that handler only; the program goes on.
#include <QApplication>
#include <QString>
#include <utility>

#include "platform/fenster/dialoge.h"

namespace plattform {

class TAnwendung : public QApplication {
 public:
  // Makes Qt's message boxes the program's own.
  TAnwendung(int& argc, char** argv);
  ~TAnwendung() override;
  // The last net for exceptions that pass through Qt's own frames.
  bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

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
