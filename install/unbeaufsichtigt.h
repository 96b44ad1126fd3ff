#pragma once
// `deplox --unbeaufsichtigt`: the installation run without a window, from the terminal. The same
// script reading and run as the window's; the folders come from the script, or from the command
// line where the script lets the user change them; the questions are answered as a careful user
// would who cannot be asked: folders are created, existing files kept.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "install/deplox_orte.h"
#include "platform/dos/dos_dateisystem.h"
#include "platform/ini/ini_datei.h"

namespace deplox {

// Exit codes: 0 everything installed, 1 a file or archive failed or the run was stopped, 2 a
// script error or a wrong command line.
inline constexpr int kInstalliert = 0;
inline constexpr int kNichtInstalliert = 1;
inline constexpr int kSkriptfehler = 2;

struct TUnbeaufsichtigt {
  std::vector<std::string> Pfade;    // the "PATH=ORDNER" parameters, cp1252
  std::optional<std::string> Ziel;   // --ziel, cp1252; a host path beginning with "/" as well
  std::optional<std::string> Daten;  // --daten
  bool Ueberschreiben = false;       // --ueberschreiben
  bool Hauptverzeichnis = false;     // --hauptverzeichnis: a drive's root as the program folder
};

// Progress texts go to `aus`, one line each; the text of every message box to `fehler`, questions
// with the answer given; each disk change is asked on `fehler` and waits for a line of `ein`
// (at its end the run stops as after a failed disk test). After the last disk the program group
// and its items go to the program manager, whose desktop menu lies in `orte`; a command that
// fails or is refused makes the exit code 1. What the run created and wrote goes into the
// group's record in `orte`. Raises plattform::EAufruf when --ziel or --daten
// name a folder that the script does not let the user change, when they are not absolute (a
// drive letter or a host path; --daten below the program folder a relative one) or longer than
// a folder may be, and when the program folder is a drive's root without --hauptverzeichnis.
int UnbeaufsichtigtInstallieren(const TUnbeaufsichtigt& aufruf, plattform::TDosDateisystem& dos,
                                const plattform::TIniDatei& systemIni, const TDeploxOrte& orte, std::istream& ein,
                                std::ostream& aus, std::ostream& fehler);

}  // namespace deplox
