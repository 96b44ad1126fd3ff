#pragma once
// What the installer's window gives to the script reading and to the installation run, and what
// they show in it. The window implements it over its controls; the unattended mode over the
// command line and the terminal. So both drive the very same reading and run.
#include <optional>
#include <string>

#include "install/install_optionen.h"

namespace deplox {

class TInstallOberflaeche {
 public:
  virtual ~TInstallOberflaeche() = default;

  // While the script is read. Key "Textdatei" names a file (its DOS path): it is loaded into
  // the text field and shown before the start; a file that cannot be loaded is passed over.
  virtual void TextdateiZeigen(const std::string& /*dosPfad*/) {}
  // Options read: the heading, and which folder fields are fixed.
  virtual void OptionenZeigen(const TInstallOptionen& /*optionen*/) {}
  // The script has a data folder: its field shows it and becomes visible.
  virtual void DatenordnerZeigen(const std::string& /*datenordner*/) {}
  // The end of the reading: the hints, the source and target fields.
  virtual void FelderFuellen(const TInstallOptionen& /*optionen*/) {}

  // The run's first click while the script's text is still shown only hides it: true then.
  virtual bool TextdateiVerbergen() { return false; }
  // The folder fields as the user left them; the data field only while it is visible.
  virtual std::string Quellfeld() = 0;
  virtual std::string Zielfeld() = 0;
  virtual std::optional<std::string> Datenfeld() = 0;
  // The progress line, repainted at once; an empty text clears it.
  virtual void Fortschritt(const std::string& text) = 0;
  virtual void UeberschriftNeuZeichnen() {}
  virtual void FensterNeuZeichnen() {}
  // The user would not have a folder created: the window closes.
  virtual void Schliessen() = 0;
  // Every disk is done: the Program Manager commands and the end of the installation follow.
  virtual void NachDerLetztenDiskette() {}

  // Before the Program Manager's error box: the window comes to the front.
  virtual void NachVorne() {}
  // The end of the installation: the start button is disabled for good, the cancel button has
  // the focus.
  virtual void StartSperren() {}
  // The countdown line; an empty text clears it.
  virtual void Countdown(const std::string& /*text*/) {}
};

}  // namespace deplox
