/*
 * Carries out the command transactions that arrive over DDE by changing the desktop menu. A text
 * is split into commands, each command is checked and turned into a step, and only when the whole
 * list has passed are the steps run in order against TDesktopMenue. The current group links the
 * commands: creating or showing a group sets it, and item steps use it. It outlasts a transaction,
 * so a later one can add items without naming the group again.
 */
#include "platform/progman/progman.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "platform/progman/aufruf.h"
#include "platform/progman/progman_befehle.h"
#include "platform/zeichensatz/cp1252.h"

namespace plattform {
namespace {

struct TGruppeAnlegen {
  std::string gruppe;
};
struct TGruppeZeigen {
  std::string gruppe;
};
// Neither item step holds a group: it applies to the group that is current when it is carried out,
// so the steps must keep their order.
struct TEintragEntfernen {
  std::string titel;
};
struct TEintragAnlegen {
  TAddItem angaben;
  TAufruf aufruf;
};
using TSchritt = std::variant<TGruppeAnlegen, TGruppeZeigen, TEintragEntfernen, TEintragAnlegen>;

// A known name with the wrong number of values does not match, and so ends up refused like an
// unknown command.
bool Heisst(const TProgmanBefehl& befehl, std::string_view name, std::size_t werte) {
  return Cp1252GleichOhneFall(befehl.name, name) && befehl.werte.size() == werte;
}

// One command checked and made ready; nothing when it is refused.
std::optional<TSchritt> Pruefen(const TProgmanBefehl& befehl, const THostPfade& pfade) {
  // Tried first, because AddItem may have empty values, which the check further down refuses for
  // the other commands.
  if (std::optional<TAddItem> angaben = AddItemLesen(befehl)) {
    // Its optional parameters may be left empty; the command line and the title may not.
    if (angaben->befehlszeile.empty() || angaben->titel.empty()) return std::nullopt;
    std::optional<TAufruf> aufruf = AufrufBilden(angaben->befehlszeile, pfade);
    if (!aufruf) return std::nullopt;
    // A trial run with the result thrown away: a command line that cannot be expressed is refused
    // here, not halfway through the changes.
    try {
      (void)ExecZeile(aufruf->argumente);
    } catch (const EMenueFehler&) {
      return std::nullopt;
    }
    // Without a usable named icon, the one chosen by AufrufBilden stays.
    if (std::optional<std::string> symbol = GenanntesSymbol(angaben->symboldatei, pfade)) aufruf->symbol = *symbol;
    return TEintragAnlegen{std::move(*angaben), std::move(*aufruf)};
  }
  for (const std::string& wert : befehl.werte)
    if (wert.empty()) return std::nullopt;
  if (Heisst(befehl, "CreateGroup", 1)) return TGruppeAnlegen{befehl.werte[0]};
  if (Heisst(befehl, "ShowGroup", 2)) {
    const std::string& art = befehl.werte[1];
    // Exactly one digit from 1 to 8: "3" passes, "0", "9" and "03" do not. The number is only
    // checked and has no further effect.
    if (art.size() != 1 || art[0] < '1' || art[0] > '8') return std::nullopt;
    return TGruppeZeigen{befehl.werte[0]};
  }
  if (Heisst(befehl, "DeleteItem", 1)) return TEintragEntfernen{befehl.werte[0]};
  return std::nullopt;
}

}  // namespace

TProgman::TProgman(TDesktopMenue& menue, const THostPfade& pfade)
    : menue_(menue), pfade_(pfade), dienst_(std::string(kDienst), *this) {}

bool TProgman::ThemaBedient(std::string_view thema) const {
  return thema.empty() || Cp1252GleichOhneFall(thema, kDienst);
}

// The answer is given after the work is done, within the same call. A negative one can also follow
// a transaction that was carried out in part.
void TProgman::Ausfuehren(const std::string& befehl, TDdeBestaetigung bestaetigen) { bestaetigen(Befehle(befehl)); }

bool TProgman::Befehle(std::string_view text) {
  const std::optional<std::vector<TProgmanBefehl>> befehle = ProgmanBefehleZerlegen(text);
  if (!befehle) return false;

  // Every command is checked before the first one is carried out; the group that the items go
  // to is followed through the transaction.
  std::vector<TSchritt> schritte;
  // A copy, so that a refused transaction leaves the current group as it was.
  std::string gruppe = aktuelle_gruppe_;
  for (const TProgmanBefehl& befehl : *befehle) {
    std::optional<TSchritt> schritt = Pruefen(befehl, pfade_);
    if (!schritt) return false;
    if (const auto* anlegen = std::get_if<TGruppeAnlegen>(&*schritt)) gruppe = anlegen->gruppe;
    if (const auto* zeigen = std::get_if<TGruppeZeigen>(&*schritt)) {
      // In "[CreateGroup(Lohn)][ShowGroup(Lohn,1)]" the group has no file yet while the second
      // command is checked, so the earlier steps are searched too.
      const bool neu = std::any_of(schritte.begin(), schritte.end(), [&](const TSchritt& s) {
        const auto* a = std::get_if<TGruppeAnlegen>(&s);
        return a != nullptr && Cp1252GleichOhneFall(a->gruppe, zeigen->gruppe);
      });
      if (!neu && !std::filesystem::exists(menue_.Verzeichnisdatei(zeigen->gruppe))) return false;
      gruppe = zeigen->gruppe;
    }
    if ((std::holds_alternative<TEintragEntfernen>(*schritt) || std::holds_alternative<TEintragAnlegen>(*schritt)) &&
        gruppe.empty())
      return false;
    // Moved only now, as the pointers taken above point into this step.
    schritte.push_back(std::move(*schritt));
  }

  try {
    for (const TSchritt& schritt : schritte) {
      if (const auto* anlegen = std::get_if<TGruppeAnlegen>(&schritt)) {
        menue_.GruppeAnlegen(anlegen->gruppe);
        // Set after the call, so that a group whose files could not be written does not become the
        // current one.
        aktuelle_gruppe_ = anlegen->gruppe;
      } else if (const auto* zeigen = std::get_if<TGruppeZeigen>(&schritt)) {
        aktuelle_gruppe_ = zeigen->gruppe;
      } else if (const auto* entfernen = std::get_if<TEintragEntfernen>(&schritt)) {
        // Whether there was such an item is not asked: removing an absent one counts as done.
        menue_.EintragEntfernen(aktuelle_gruppe_, entfernen->titel);
      } else if (const auto* eintrag = std::get_if<TEintragAnlegen>(&schritt)) {
        menue_.EintragAnlegen(aktuelle_gruppe_, eintrag->angaben.titel, eintrag->aufruf);
      }
    }
  } catch (const std::exception&) {
    // A file that cannot be written: what is done stays done, as with a server that fails midway.
    return false;
  }
  return true;
}

}  // namespace plattform
