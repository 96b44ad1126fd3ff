#pragma once
// The program manager of this system: the DDE server under "PROGMAN" that turns the commands of
// an installer into entries of the desktop menu.
//   [CreateGroup(G)]      the submenu G, which becomes the current group
//   [ShowGroup(G,N)]      G, which must exist, becomes the current group (N from 1 to 8)
//   [DeleteItem(A)]       removes the current group's item titled A, if there is one
//   [AddItem(CMD,A,…)]    the current group's item A, starting CMD (see aufruf.h); the optional
//                         parameters after A (icon, place, folder, …) are taken and not used
// A transaction with a malformed or unknown command, a wrong number of parameters, an empty
// name, an item without a current group or a command line this system cannot start is refused
// whole, before anything is done. A file that cannot be written refuses the rest.
#include <string>
#include <string_view>

#include "platform/dde/dde_server.h"
#include "platform/dos/host_pfade.h"
#include "platform/progman/desktop_menue.h"

namespace plattform {

class TProgman : public TDdeServer {
 public:
  static constexpr std::string_view kDienst = "PROGMAN";

  // Answers under kDienst while it lives.
  TProgman(TDesktopMenue& menue, const THostPfade& pfade);

  // The empty topic and "PROGMAN".
  bool ThemaBedient(std::string_view thema) const override;
  void Ausfuehren(const std::string& befehl, TDdeBestaetigung bestaetigen) override;

  // One transaction's commands (cp1252); false when refused.
  bool Befehle(std::string_view text);

  // The current group (cp1252), empty before the first CreateGroup or ShowGroup.
  const std::string& AktuelleGruppe() const { return aktuelle_gruppe_; }

 private:
  TDesktopMenue& menue_;
  const THostPfade& pfade_;
  std::string aktuelle_gruppe_;
  TDdeDienst dienst_;  // last: registered once the rest is ready, gone before it
};

}  // namespace plattform
