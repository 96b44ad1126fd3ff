#include "platform/windows/qt/sitzung_beenden.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariant>

namespace plattform {
namespace {

// How long the session manager may take to accept the request; it answers before the session ends.
constexpr int kAntwortfristMs = 10000;

struct TAnfrage {
  TSitzungsverwaltung verwaltung;
  const char* dienst;
  const char* pfad;
  const char* schnittstelle;
  const char* methode;
};

constexpr TAnfrage kAnfragen[] = {
    {TSitzungsverwaltung::Gnome, "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
     "Logout"},
    {TSitzungsverwaltung::Kde, "org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout"},
    {TSitzungsverwaltung::Xfce, "org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager",
     "Logout"},
};

QDBusMessage Nachricht(const TAnfrage& anfrage) {
  QDBusMessage nachricht =
      QDBusMessage::createMethodCall(QString::fromLatin1(anfrage.dienst), QString::fromLatin1(anfrage.pfad),
                                     QString::fromLatin1(anfrage.schnittstelle), QString::fromLatin1(anfrage.methode));
  switch (anfrage.verwaltung) {
    case TSitzungsverwaltung::Gnome:
      nachricht << QVariant::fromValue(quint32{1});  // 1: no confirmation dialog; 2 would override inhibitors
      break;
    case TSitzungsverwaltung::Kde: break;
    case TSitzungsverwaltung::Xfce:
      nachricht << false << true;  // show_dialog, allow_save
      break;
  }
  return nachricht;
}

}  // namespace

std::optional<TSitzungsverwaltung> SitzungBeendenAnfragen(const QDBusConnection& bus) {
  if (!bus.isConnected() || bus.interface() == nullptr) return std::nullopt;
  for (const TAnfrage& anfrage : kAnfragen) {
    if (!bus.interface()->isServiceRegistered(QString::fromLatin1(anfrage.dienst)).value()) continue;
    // The event loop runs while waiting, so that this program can answer the session manager's
    // own questions meanwhile.
    const QDBusMessage antwort = bus.call(Nachricht(anfrage), QDBus::BlockWithGui, kAntwortfristMs);
    if (antwort.type() != QDBusMessage::ErrorMessage) return anfrage.verwaltung;
    const QString fehler = antwort.errorName();
    if (fehler == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        fehler == QStringLiteral("org.freedesktop.DBus.Error.Timeout"))
      return anfrage.verwaltung;
  }
  return std::nullopt;
}

}  // namespace plattform
