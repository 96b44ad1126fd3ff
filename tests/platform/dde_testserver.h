#pragma once
// A DDE server for tests: it records every command and confirms it after a number of further
// passes of the message queue (0: at once), refusing every command that holds "Falsch".
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dde/dde_server.h"
#include "platform/windows/nachrichten.h"

namespace testhilfe {

class TDdeTestServer : public plattform::TDdeServer {
 public:
  explicit TDdeTestServer(int verzoegerung = 0, std::string thema = "")
      : verzoegerung_(verzoegerung), thema_(std::move(thema)) {}

  bool ThemaBedient(std::string_view thema) const override { return thema.empty() || thema == thema_; }
  void Ausfuehren(const std::string& befehl, plattform::TDdeBestaetigung bestaetigen) override {
    befehle.push_back(befehl);
    Spaeter(verzoegerung_, [bestaetigen = std::move(bestaetigen), ok = befehl.find("Falsch") == std::string::npos] {
      bestaetigen(ok);
    });
  }

  std::vector<std::string> befehle;

 private:
  static void Spaeter(int durchgaenge, std::function<void()> tun) {
    if (durchgaenge == 0) return tun();
    plattform::NachrichtPosten([durchgaenge, tun = std::move(tun)] { Spaeter(durchgaenge - 1, tun); });
  }
  int verzoegerung_;
  std::string thema_;
};

// Handles every message still waiting, so that a test starts with an empty queue.
inline void NachrichtenLeeren() {
  while (plattform::NachrichtenAnstehend()) plattform::NachrichtenVerarbeiten();
}

}  // namespace testhilfe
