#pragma once
// The DDE client conversation, with the four operations the installer uses and the results it
// relies on. Transactions run through the message queue (platform/windows/nachrichten.h): an
// execute reaches the server, and its confirmation comes back, only when messages are processed.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace plattform {

namespace intern {
struct TDdeAnmeldung;
struct TDdeGespraech;
}  // namespace intern

class TDdeClientConv {
 public:
  TDdeClientConv();
  ~TDdeClientConv();
  TDdeClientConv(const TDdeClientConv&) = delete;
  TDdeClientConv& operator=(const TDdeClientConv&) = delete;

  // Stores service and topic; with manual connection nothing is opened yet. An open
  // conversation is closed first.
  bool SetLink(std::string_view dienst, std::string_view thema);
  // Opens the conversation with the server registered under the service (without regard to
  // case) that serves the topic. False when there is none; an empty service name finds none.
  bool OpenLink();
  // Starts one execute transaction with the text up to its first NUL byte, without waiting for
  // its end. False when no conversation is open, when its server has gone, or when an earlier
  // command sent with `warten` has not been confirmed yet. With `warten` the conversation stays
  // busy until the server confirms this command.
  bool ExecuteMacro(std::string_view makro, bool warten);
  // Ends the conversation; confirmations still under way are dropped.
  void CloseLink();

  const std::string& DdeService() const { return dienst_; }
  const std::string& DdeTopic() const { return thema_; }
  bool Offen() const;
  // Still waiting for the confirmation of a command sent with `warten`.
  bool Wartet() const;
  // Confirmations received on this link: carried out, refused.
  std::size_t Ausgefuehrt() const;
  std::size_t Abgelehnt() const;

 private:
  std::string dienst_;
  std::string thema_;
  std::shared_ptr<intern::TDdeGespraech> gespraech_;
};

}  // namespace plattform
