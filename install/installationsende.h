#pragma once
// The end of the installation after the Program Manager commands: a pause, the success text,
// a countdown of 10 seconds, and the window closes. Both waits run on the platform's timer and
// the event loop, so the window stays responsive; BitBtn1 ends them at once.
#include <string>

#include "install/oberflaeche.h"
#include "platform/windows/zeitgeber.h"

namespace deplox {

class TInstallationsende {
 public:
  // In days, as the design counts time.
  static constexpr double kPause = 0.00003;            // 2.592 seconds
  static constexpr double kCountdown = 0.00011574074;  // 10 seconds
  static constexpr double kAuffrischung = 0.00001157;  // 0.99965 seconds
  static constexpr double kSekunde = 0.000011574074;

  TInstallationsende(plattform::TZeitgeber& zeitgeber, TInstallOberflaeche& oberflaeche);
  ~TInstallationsende();
  TInstallationsende(const TInstallationsende&) = delete;
  TInstallationsende& operator=(const TInstallationsende&) = delete;

  // Starts the pause; then the start button is disabled, the progress line shows "Programm " +
  // programmAnzeige + " installiert!", the countdown line counts " 9" down to " 1" a second
  // apart, and after 10 seconds the window closes.
  void Beginnen(const std::string& programmAnzeige);
  // Ends pause and countdown at once (BitBtn1Click): nothing more happens, nothing is closed.
  void Beenden();
  bool Laeuft() const { return phase_ != TPhase::Aus; }

  // The countdown line for the seconds left: "DEPLOXB beendet sich in " + the seconds right-
  // aligned in two places + " Sekunden selbst, oder Abbruch betätigen" (cp1252).
  static std::string Countdowntext(int sekunden);

 private:
  enum class TPhase { Aus, Pause, Countdown };
  void PauseVorbei();
  void Pruefen();
  void Wecken(double zeitpunkt);

  plattform::TZeitgeber& zeitgeber_;
  TInstallOberflaeche& oberflaeche_;
  TPhase phase_ = TPhase::Aus;
  std::string programmAnzeige_;
  double start_ = 0.0;
  double auffrischung_ = 0.0;
  int anzeigen_ = 0;  // countdown texts shown
};

}  // namespace deplox
