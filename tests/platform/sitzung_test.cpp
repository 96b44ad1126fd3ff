/*
 * Tests the request to end the desktop session against a private D-Bus daemon, and the handling of
 * posted messages in Qt's event loop. The fixture starts the daemon in a temporary folder, and
 * Anmelden puts a fake session manager on it. The code under test then calls over another
 * connection, and what the fake recorded is compared with the expected interface, member and
 * arguments. The last test needs no bus and has no fixture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <fstream>

#include "platform/windows/nachrichten.h"
#include "platform/windows/qt/qt_windows.h"
#include "platform/windows/qt/sitzung_beenden.h"
#include "tests/platform/attrappen/meldungs_skript.h"
#include "tests/platform/temp_ordner.h"

namespace {

using plattform::TSitzungsverwaltung;

// A session bus of the test's own, so that no real session is ever asked to end.
class TEigenerBus {
 public:
  // Writes a configuration whose socket lies in the given folder and whose policy lets everyone
  // own names, send and receive, so the fakes can claim the desktops' service names. The folder
  // must outlive the daemon.
  explicit TEigenerBus(const std::filesystem::path& ordner) {
    const std::filesystem::path konfiguration = ordner / "bus.conf";
    std::ofstream(konfiguration)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:dir="
        << ordner.string()
        << "</listen><policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                   QStringLiteral("--config-file=") + QString::fromStdString(konfiguration.string())});
    // With --print-address the daemon writes its address as a line on standard output, which also
    // tells that it is listening. If nothing comes within 10 seconds, adresse_ stays empty and the
    // fixture's SetUp fails the test.
    if (daemon_.waitForReadyRead(10000)) adresse_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  // Qt keeps named connections for the whole process, and connectToBus returns an existing one for
  // a known name. Without the disconnecting, a later test that uses "programm" again would get the
  // connection to this dead daemon.
  ~TEigenerBus() {
    for (const QString& name : namen_) QDBusConnection::disconnectFromBus(name);
    daemon_.kill();
    daemon_.waitForFinished();
  }
  const QString& Adresse() const { return adresse_; }
  QDBusConnection Verbinden(const QString& name) {
    // The name is noted so that the destructor can close the connection; connections opened past
    // this method would stay open.
    namen_ << name;
    return QDBusConnection::connectToBus(adresse_, name);
  }

 private:
  QProcess daemon_;
  QString adresse_;
  QStringList namen_;
};

// A session manager that records the requests it gets.
class TFalscheSitzung : public QDBusVirtualObject {
 public:
  explicit TFalscheSitzung(QDBusConnection verbindung, bool mit_fehler = false)
      : verbindung_(std::move(verbindung)), mit_fehler_(mit_fehler) {}
  QString introspect(const QString&) const override { return {}; }
  // Takes every call to the registered path, whatever its interface or member, so a wrong request
  // shows up in the record too. anfragen grows with each call, while argumente holds those of the
  // latest one. Returning true tells Qt that the message has been answered here.
  bool handleMessage(const QDBusMessage& nachricht, const QDBusConnection& verbindung) override {
    anfragen << nachricht.interface() + "." + nachricht.member();
    argumente = nachricht.arguments();
    verbindung.send(mit_fehler_
                        ? nachricht.createErrorReply(QStringLiteral("org.example.Verweigert"), QStringLiteral("nein"))
                        : nachricht.createReply());
    return true;
  }
  QStringList anfragen;
  QList<QVariant> argumente;

 private:
  QDBusConnection verbindung_;
  bool mit_fehler_;
};

class Sitzung : public testing::Test {
 protected:
  Sitzung() : bus(temp.Pfad()) {}
  void SetUp() override { ASSERT_FALSE(bus.Adresse().isEmpty()) << "dbus-daemon did not start"; }

  // Registers a fake session manager under a service name and path.
  TFalscheSitzung& Anmelden(const char* dienst, const char* pfad, bool mit_fehler = false) {
    // The connection name is built from the service name, so a test can find the connection again
    // later and give the service up.
    QDBusConnection verbindung = bus.Verbinden(QStringLiteral("verwaltung-") + QString::fromLatin1(dienst));
    falsche.push_back(std::make_unique<TFalscheSitzung>(verbindung, mit_fehler));
    EXPECT_TRUE(verbindung.registerService(QString::fromLatin1(dienst)));
    EXPECT_TRUE(verbindung.registerVirtualObject(QString::fromLatin1(pfad), falsche.back().get()));
    return *falsche.back();
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // fakes go first, then the bus closes its connections and stops the daemon, and the folder with
  // the socket is removed at the end. The fakes are held by pointer, so references from Anmelden
  // stay valid when the vector grows.
  testhilfe::TTempOrdner temp;
  TEigenerBus bus;
  std::vector<std::unique_ptr<TFalscheSitzung>> falsche;
};

// Runs the three desktops one after another on the same bus, each alone there, and checks the
// returned manager as well as the exact request it received.
TEST_F(Sitzung, JedeVerwaltungMitIhrerEigenenAnfrage) {
  const struct {
    const char* dienst;
    const char* pfad;
    TSitzungsverwaltung verwaltung;
    QString anfrage;
    QList<QVariant> argumente;
  } faelle[] = {
      {"org.gnome.SessionManager",
       "/org/gnome/SessionManager",
       TSitzungsverwaltung::Gnome,
       QStringLiteral("org.gnome.SessionManager.Logout"),
       {QVariant::fromValue(quint32{1})}},
      {"org.kde.Shutdown", "/Shutdown", TSitzungsverwaltung::Kde, QStringLiteral("org.kde.Shutdown.logout"), {}},
      {"org.xfce.SessionManager",
       "/org/xfce/SessionManager",
       TSitzungsverwaltung::Xfce,
       QStringLiteral("org.xfce.Session.Manager.Logout"),
       {QVariant(false), QVariant(true)}},
  };
  int nummer = 0;
  for (const auto& fall : faelle) {
    TFalscheSitzung& sitzung = Anmelden(fall.dienst, fall.pfad);
    // The program gets a new connection name for each case, since a name already in use would give
    // back the earlier connection.
    const QDBusConnection programm = bus.Verbinden(QStringLiteral("programm-%1").arg(++nummer));
    EXPECT_EQ(plattform::SitzungBeendenAnfragen(programm), fall.verwaltung) << fall.dienst;
    EXPECT_EQ(sitzung.anfragen, QStringList{fall.anfrage}) << fall.dienst;
    EXPECT_EQ(sitzung.argumente, fall.argumente) << fall.dienst;
    // Gives the service name up before the next case; otherwise an earlier fake would still be on
    // the bus and could take the request meant for the next one.
    QDBusConnection(QStringLiteral("verwaltung-") + QString::fromLatin1(fall.dienst))
        .unregisterService(QString::fromLatin1(fall.dienst));
  }
}

// Gnome answers with a D-Bus error, so the request moves on to Xfce, which is the one returned.
// One request on each side shows that the refusing manager is not asked again.
TEST_F(Sitzung, EineVerweigerndeVerwaltungGibtWeiter) {
  TFalscheSitzung& gnome = Anmelden("org.gnome.SessionManager", "/org/gnome/SessionManager", true);
  TFalscheSitzung& xfce = Anmelden("org.xfce.SessionManager", "/org/xfce/SessionManager");
  EXPECT_EQ(plattform::SitzungBeendenAnfragen(bus.Verbinden(QStringLiteral("programm"))), TSitzungsverwaltung::Xfce);
  EXPECT_EQ(gnome.anfragen.size(), 1);
  EXPECT_EQ(xfce.anfragen.size(), 1);
}

// Nothing is returned both on a working bus without a manager and on a connection name that was
// never connected.
TEST_F(Sitzung, OhneVerwaltungNichts) {
  EXPECT_EQ(plattform::SitzungBeendenAnfragen(bus.Verbinden(QStringLiteral("programm"))), std::nullopt);
  EXPECT_EQ(plattform::SitzungBeendenAnfragen(QDBusConnection(QStringLiteral("nie-verbunden"))), std::nullopt);
}

// ExitWindows asks the program's session bus; without a session manager there the user is told.
TEST_F(Sitzung, ExitWindowsUeberDenSitzungsbus) {
  // Qt opens its session bus connection once and keeps it, so the address has to be set before
  // that bus is first used.
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Adresse().toUtf8());
  testhilfe::TMeldungsSkript skript;
  plattform::TWindowsMitQt qt;
  EXPECT_FALSE(plattform::Windows().ExitWindows(0, 0));
  ASSERT_EQ(skript.Meldungen().size(), 1u);
  EXPECT_EQ(skript.Meldungen()[0].art, plattform::TMeldungsart::Information);
  EXPECT_EQ(skript.Meldungen()[0].text, plattform::kSitzungNichtBeendbar);

  // The manager appears on the bus only now, after a failed attempt. The second call finds it, and
  // the message count stays at 1 because success shows no message.
  TFalscheSitzung& gnome = Anmelden("org.gnome.SessionManager", "/org/gnome/SessionManager");
  EXPECT_TRUE(plattform::Windows().ExitWindows(0, 0));
  EXPECT_EQ(gnome.anfragen, QStringList{QStringLiteral("org.gnome.SessionManager.Logout")});
  EXPECT_EQ(skript.Meldungen().size(), 1u);
}

// Posted messages are handled by Qt's loop too, as inside a modal box.
TEST(QtEreignisschleife, GepostetesLaeuftImEreignisschleifenDurchgang) {
  plattform::TWindowsMitQt qt;
  int gelaufen = 0;
  plattform::NachrichtPosten([&] { ++gelaufen; });
  QCoreApplication::processEvents();
  EXPECT_EQ(gelaufen, 1);
  plattform::NachrichtPosten([&] { ++gelaufen; });
  // Handles the queue directly, without Qt's loop. The pass after it must not run the message a
  // second time, so the count stays at 2.
  plattform::NachrichtenVerarbeiten();
  EXPECT_EQ(gelaufen, 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(gelaufen, 2) << "a woken pass finds nothing left";
}

}  // namespace
