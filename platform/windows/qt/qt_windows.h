#pragma once
// The Windows calls and the message queue of a window program: MessageBeep is the desktop's
// beep, ExitWindows asks the desktop session to end (sitzung_beenden.h) and tells the user when
// there is no session manager to ask, and posted messages wake Qt's event loop, so that they
// are handled also while a modal box is open.
#include "platform/windows/nachrichten.h"
#include "platform/windows/windows_aufrufe.h"

namespace plattform {

class TQtWindows : public TWindowsAufrufe {
 public:
  void MessageBeep(unsigned art) override;
  bool ExitWindows(std::uint32_t rueckgabecode, unsigned reserviert) override;
};

class TQtEreignisschleife : public TEreignisschleife {
 public:
  void Wecken() override;
  void Ereignisse() override;
};

// While it lives (inside the application object's lifetime), both are the program's own.
class TWindowsMitQt {
 public:
  TWindowsMitQt();
  ~TWindowsMitQt();
  TWindowsMitQt(const TWindowsMitQt&) = delete;
  TWindowsMitQt& operator=(const TWindowsMitQt&) = delete;

 private:
  TQtWindows windows_;
  TQtEreignisschleife schleife_;
  TWindowsAufrufe* vorher_windows_;
  TEreignisschleife* vorher_schleife_;
};

}  // namespace plattform
