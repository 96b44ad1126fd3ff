/*
 * Runs the client side of a DDE conversation over the message queue. ExecuteMacro posts the
 * command; when that message is processed, the server receives it together with a callback, which
 * posts a second message carrying the answer back into the conversation. State and counters live
 * in the shared conversation object, so CloseLink ends everything by dropping it, and OpenLink
 * starts with fresh counters.
 */
#include "platform/dde/dde_client_conv.h"

#include <utility>

#include "platform/dde/dde_server.h"
#include "platform/windows/nachrichten.h"

namespace plattform {

namespace intern {

// One open conversation. Messages under way hold it weakly: a closed conversation ignores them.
struct TDdeGespraech {
  std::shared_ptr<TDdeAnmeldung> anmeldung;
  bool wartet = false;
  std::size_t ausgefuehrt = 0;
  std::size_t abgelehnt = 0;
};

}  // namespace intern

TDdeClientConv::TDdeClientConv() = default;

TDdeClientConv::~TDdeClientConv() { CloseLink(); }

bool TDdeClientConv::SetLink(std::string_view dienst, std::string_view thema) {
  CloseLink();
  dienst_ = std::string(dienst);
  thema_ = std::string(thema);
  return true;
}

bool TDdeClientConv::OpenLink() {
  CloseLink();
  std::shared_ptr<intern::TDdeAnmeldung> anmeldung = intern::DdeDienstFinden(dienst_, thema_);
  if (!anmeldung) return false;
  gespraech_ = std::make_shared<intern::TDdeGespraech>();
  gespraech_->anmeldung = std::move(anmeldung);
  return true;
}

bool TDdeClientConv::ExecuteMacro(std::string_view makro, bool warten) {
  // A command sent with `warten` blocks later ones of either kind; closing and reopening gives a
  // conversation that is not busy.
  if (!gespraech_ || gespraech_->wartet || gespraech_->anmeldung->server == nullptr) return false;
  // The text is handed over as a zero-terminated string.
  std::string befehl(makro.substr(0, makro.find('\0')));
  if (warten) gespraech_->wartet = true;

  // The client is held weakly, so an answer to a closed link finds nothing, even if a new one was
  // opened since. The registration is held strongly, so its server pointer can still be tested
  // after the service has ended.
  std::weak_ptr<intern::TDdeGespraech> client = gespraech_;
  std::shared_ptr<intern::TDdeAnmeldung> anmeldung = gespraech_->anmeldung;
  NachrichtPosten([client, anmeldung, befehl = std::move(befehl), warten]() {
    TDdeBestaetigung bestaetigen = [client, warten](bool ausgefuehrt) {
      NachrichtPosten([client, warten, ausgefuehrt]() {
        const std::shared_ptr<intern::TDdeGespraech> gespraech = client.lock();
        if (!gespraech) return;
        if (warten) gespraech->wartet = false;
        ++(ausgefuehrt ? gespraech->ausgefuehrt : gespraech->abgelehnt);
      });
    };
    // A server that ended while the transaction was under way refuses it.
    if (anmeldung->server == nullptr)
      bestaetigen(false);
    else
      anmeldung->server->Ausfuehren(befehl, std::move(bestaetigen));
  });
  return true;
}

void TDdeClientConv::CloseLink() { gespraech_.reset(); }

bool TDdeClientConv::Offen() const { return gespraech_ != nullptr; }
bool TDdeClientConv::Wartet() const { return gespraech_ && gespraech_->wartet; }
std::size_t TDdeClientConv::Ausgefuehrt() const { return gespraech_ ? gespraech_->ausgefuehrt : 0; }
std::size_t TDdeClientConv::Abgelehnt() const { return gespraech_ ? gespraech_->abgelehnt : 0; }

}  // namespace plattform
