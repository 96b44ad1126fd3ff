#pragma once
// A DDE server of this program: it answers under a service name while its TDdeDienst lives.
// Service names are matched without regard to case, as DDE matched them ("progman" from
// SYSTEM.INI and "ProgMan" reach the same server).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plattform {

// The server's answer to one execute transaction: true when it carried the command out, false
// when it refused it. It travels back to the client as a message.
using TDdeBestaetigung = std::function<void(bool ausgefuehrt)>;

class TDdeServer {
 public:
  virtual ~TDdeServer() = default;
  // Whether a client may open a conversation on this topic; an empty topic asks for any.
  virtual bool ThemaBedient(std::string_view thema) const = 0;
  // One execute transaction, handed over through the message queue. The server confirms once,
  // at once or later.
  virtual void Ausfuehren(const std::string& befehl, TDdeBestaetigung bestaetigen) = 0;
};

namespace intern {
struct TDdeAnmeldung;
}  // namespace intern

// While it lives, `server` answers under `dienst`. A later registration of the same name hides
// an earlier one until it ends.
class TDdeDienst {
 public:
  TDdeDienst(std::string dienst, TDdeServer& server);
  ~TDdeDienst();
  TDdeDienst(const TDdeDienst&) = delete;
  TDdeDienst& operator=(const TDdeDienst&) = delete;

 private:
  std::shared_ptr<intern::TDdeAnmeldung> anmeldung_;
};

namespace intern {
// What a conversation holds of its server: the pointer is cleared when the service ends, so that
// a transaction under way never reaches a server that is gone.
struct TDdeAnmeldung {
  std::string dienst;
  TDdeServer* server;
};
// The registered server of a service and topic, or nullptr.
std::shared_ptr<TDdeAnmeldung> DdeDienstFinden(std::string_view dienst, std::string_view thema);
}  // namespace intern

}  // namespace plattform
