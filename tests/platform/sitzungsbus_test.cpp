// Connecting the session bus ahead: when no bus answers, the thread ends and whoever asks later
// is told so at once, without a second try and without waiting.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/fenster/sitzungsbus.h"
#include "tests/platform/temp_ordner.h"

namespace {

TEST(Sitzungsbus, OhneBusEndetDerVorlaufUndQtGehtWeiter) {
  testhilfe::TTempOrdner ordner;
  const char* bisher = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> alt = bisher ? std::optional<std::string>(bisher) : std::nullopt;
  const std::string fehlt = "unix:path=" + (ordner.Pfad() / "kein-bus").string();
  setenv("DBUS_SESSION_BUS_ADDRESS", fehlt.c_str(), 1);
  { const plattform::TSitzungsbusVorlauf vorlauf; }
  const QDBusConnection bus = QDBusConnection::sessionBus();
  EXPECT_EQ(bus.name(), QDBusConnection::sessionBus().name());
  EXPECT_FALSE(bus.isConnected());
  if (alt) {
    setenv("DBUS_SESSION_BUS_ADDRESS", alt->c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

}  // namespace
