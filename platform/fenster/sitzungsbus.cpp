#include "platform/fenster/sitzungsbus.h"

#include <QDBusConnection>
#include <system_error>

namespace plattform {

// Qt keeps the session connection for the whole process, whichever thread asked first; a later
// caller is given the same one. Without a thread Qt connects when the bridge asks, as before.
TSitzungsbusVorlauf::TSitzungsbusVorlauf() {
  try {
    faden_ = std::thread([] { QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
  }
}

TSitzungsbusVorlauf::~TSitzungsbusVorlauf() {
  if (faden_.joinable()) faden_.join();
}

}  // namespace plattform
