#pragma once
// Ending the desktop session the way ExitWindows ended Windows: the session manager is asked
// to log out, over D-Bus, with its own request, so that the other programs may save their work
// or refuse as they could on Windows. Nothing is killed and no confirmation dialog is asked for.
#include <QDBusConnection>
#include <optional>

namespace plattform {

enum class TSitzungsverwaltung { Gnome, Kde, Xfce };

// Asks the first session manager registered on the bus: GNOME's org.gnome.SessionManager
// (Logout without a dialog, inhibitors still heard), KDE's org.kde.Shutdown (logout) or Xfce's
// org.xfce.SessionManager (Logout without a dialog, saving allowed). One that answers with an
// error passes the request on to the next; one that does not answer in time has it. Nothing when
// none could be asked.
std::optional<TSitzungsverwaltung> SitzungBeendenAnfragen(const QDBusConnection& bus);

}  // namespace plattform
