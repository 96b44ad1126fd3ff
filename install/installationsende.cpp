#include "install/installationsende.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace deplox {
namespace {

// A check comes a millisecond after its moment, so that the moment has surely passed on the
// clock, whatever the rounding of day fractions.
constexpr double kNachlauf = 1.0 / plattform::kMillisekundenJeTag;

}  // namespace

TInstallationsende::TInstallationsende(plattform::TZeitgeber& zeitgeber, TInstallOberflaeche& oberflaeche)
    : zeitgeber_(zeitgeber), oberflaeche_(oberflaeche) {}

TInstallationsende::~TInstallationsende() { Beenden(); }

std::string TInstallationsende::Countdowntext(int sekunden) {
  char zahl[16];
  std::snprintf(zahl, sizeof zahl, "%2d", sekunden);
  return std::string("DEPLOXB beendet sich in ") + zahl + " Sekunden selbst, oder Abbruch bet\xE4tigen";
}

void TInstallationsende::Beginnen(const std::string& programmAnzeige) {
  programmAnzeige_ = programmAnzeige;
  phase_ = TPhase::Pause;
  start_ = zeitgeber_.Jetzt();
  Wecken(start_ + kPause);
}

void TInstallationsende::Beenden() {
  phase_ = TPhase::Aus;
  zeitgeber_.Abstellen();
}

void TInstallationsende::Wecken(double zeitpunkt) {
  zeitgeber_.Wecken(zeitpunkt + kNachlauf, [this] { phase_ == TPhase::Pause ? PauseVorbei() : Pruefen(); });
}

void TInstallationsende::PauseVorbei() {
  if (phase_ != TPhase::Pause) return;
  if (zeitgeber_.Jetzt() - start_ < kPause) return Wecken(start_ + kPause);
  oberflaeche_.StartSperren();
  oberflaeche_.Fortschritt("Programm " + programmAnzeige_ + " installiert!");
  phase_ = TPhase::Countdown;
  start_ = auffrischung_ = zeitgeber_.Jetzt();
  anzeigen_ = 0;
  Wecken(start_ + kSekunde);
}

void TInstallationsende::Pruefen() {
  if (phase_ != TPhase::Countdown) return;
  const double jetzt = zeitgeber_.Jetzt();
  if (jetzt - start_ >= kCountdown) {
    Beenden();
    oberflaeche_.Schliessen();
    return;
  }
  if (jetzt - auffrischung_ >= kAuffrischung) {
    auffrischung_ = jetzt;
    ++anzeigen_;
    const double rest = 10.0 - (jetzt - start_) / kSekunde;
    oberflaeche_.Countdown(Countdowntext(static_cast<int>(std::nearbyint(rest))));
  }
  // The next text a second after the last one began, counted from the start, so that the
  // seconds do not drift; the close at the end.
  Wecken(std::min(start_ + (anzeigen_ + 1) * kSekunde, start_ + kCountdown));
}

}  // namespace deplox
