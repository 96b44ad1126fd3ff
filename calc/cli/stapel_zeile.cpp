#include "calc/cli/stapel_zeile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>

#include "calc/cli/abrechnen.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/ergebnisfelder.h"
#include "calc/cli/ergebnisspalten.h"
#include "calc/engine/zahlen.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

struct TSpaltenname {
  std::string_view Name;
  TSpalte Spalte;
};

constexpr TSpaltenname kSpalten[] = {
    {"Steuerklasse", TSpalte::Steuerklasse},
    {"Kinder", TSpalte::Kinder},
    {"FreibetragMonat", TSpalte::FreibetragMonat},
    {"BruttoMonat", TSpalte::BruttoMonat},
    {"KVWert", TSpalte::KVWert},
    {"KVProzent", TSpalte::KVProzent},
    {"PVWert", TSpalte::PVWert},
    {"PVProzent", TSpalte::PVProzent},
    {"Kirchensteuersatz", TSpalte::Kirchensteuersatz},
    {"Jahr", TSpalte::Jahr},
    {"Beamter", TSpalte::Beamter},
    {"NeueBundeslaender", TSpalte::NeueBundeslaender},
    {"KindergeldDurchArbeitgeber", TSpalte::KindergeldDurchArbeitgeber},
    {"Empfaenger", TSpalte::Empfaenger},
    {"Monat", TSpalte::Monat},
};
static_assert(std::size(kSpalten) == kSpaltenzahl);

// A row that cannot be computed: its text goes into the Fehler column.
class EZeilenfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool IstAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

[[noreturn, gnu::cold, gnu::noinline]] void KeinSchalter(std::string_view zelle, std::string_view spalte) {
  throw EZeilenfehler("Ung\xC3\xBCltiger Wert \"" + plattform::Sichtbar(zelle) + "\" in der Spalte " + std::string(spalte) +
                      " (erlaubt sind 1 und 0)");
}

[[noreturn, gnu::cold, gnu::noinline]] void KeineZahl(std::string_view zelle, std::string_view spalte) {
  throw EZeilenfehler("Feld " + std::string(spalte) + " ist keine Zahl: \xC2\xBB" + plattform::Sichtbar(zelle) +
                      "\xC2\xAB");
}

// Whether the window reads a cell as the amount it shows, not as 0 or its leading part: a valid
// number (with a comma or a point), or nothing. Most cells are digits with one separator at most.
bool BetragGueltig(std::string_view zelle) {
  bool ziffer = false;
  bool trenner = false;
  for (const char c : zelle) {
    if (c >= '0' && c <= '9') {
      ziffer = true;
    } else if ((c == '.' || c == ',') && !trenner) {
      trenner = true;
    } else {
      return KommaDezimalLesen(zelle).Fehlerposition == 0;
    }
  }
  return ziffer || zelle.empty() || KommaDezimalLesen(zelle).Fehlerposition == 0;
}

bool SchalterLesen(std::string_view zelle, std::string_view spalte) {
  if (zelle.size() == 1 && (zelle[0] == '1' || zelle[0] == '0')) return zelle[0] == '1';
  KeinSchalter(zelle, spalte);
}

// The window's design values, which a column that the file does not have keeps.
const TEingabeTexte& Vorgaben() {
  static const TEingabeTexte vorgaben;
  return vorgaben;
}

}  // namespace

std::string_view Spaltenname(TSpalte spalte) {
  for (const TSpaltenname& s : kSpalten) {
    if (s.Spalte == spalte) return s.Name;
  }
  return {};
}

std::vector<TSpalte> KopfLesen(const std::vector<std::string>& kopf) {
  std::vector<TSpalte> spalten;
  for (const std::string& name : kopf) {
    const TSpaltenname* gefunden = nullptr;
    for (const TSpaltenname& s : kSpalten) {
      if (s.Name == name) gefunden = &s;
    }
    if (!gefunden) throw ECsvFehler("Zeile 1: Unbekannte Spalte \"" + plattform::Sichtbar(name) + "\".");
    for (const TSpalte vorher : spalten) {
      if (vorher == gefunden->Spalte) throw ECsvFehler("Zeile 1: Die Spalte \"" + name + "\" steht doppelt da.");
    }
    spalten.push_back(gefunden->Spalte);
  }
  return spalten;
}

std::string AusgabekopfBilden(const std::vector<std::string>& kopf) {
  std::string zeile;
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    if (i) zeile += ',';
    CsvFeldAnhaengen(zeile, kopf[i]);
  }
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    if (!zeile.empty()) zeile += ',';
    zeile.append(f.Name);
  }
  zeile += ",Fehler\n";
  return zeile;
}

void TAusgabepuffer::append(std::size_t anzahl, char zeichen) {
  std::memset(Platz(anzahl), zeichen, anzahl);
  groesse_ += anzahl;
}

void TAusgabepuffer::Wachsen(std::size_t n) {
  const std::size_t neu = std::max({kapazitaet_ * 2, groesse_ + n, std::size_t{1} << 16});
  auto daten = std::make_unique_for_overwrite<char[]>(neu);
  if (groesse_ > 0) std::memcpy(daten.get(), daten_.get(), groesse_);
  daten_ = std::move(daten);
  kapazitaet_ = neu;
}

TZeilenrechner::TZeilenrechner(const std::vector<std::string>& kopf, const std::vector<TSpalte>& spalten,
                               const TZahlform& zahlen)
    : kopf_(kopf), zahlen_(zahlen), sichten_(Sichten(Vorgaben())), cp1252_(spalten.size()) {
  using S = TEingabeSichten;
  for (const TSpalte spalte : spalten) {
    // The tax class is read as the window reads it: a text that is no class fails the row
    // with the window's own note.
    constexpr TArt kText = TArt::Text;
    constexpr TArt kBetrag = TArt::Betrag;
    switch (spalte) {
      case TSpalte::Steuerklasse: ziele_.push_back({&S::Steuerklasse, nullptr, kText}); break;
      case TSpalte::Kinder: ziele_.push_back({&S::Kinder, nullptr, kBetrag}); break;
      case TSpalte::FreibetragMonat: ziele_.push_back({&S::FreibetragMonat, nullptr, kBetrag}); break;
      case TSpalte::BruttoMonat: ziele_.push_back({&S::BruttoMonat, nullptr, kBetrag}); break;
      case TSpalte::KVWert: ziele_.push_back({&S::KVWert, nullptr, kBetrag}); break;
      case TSpalte::KVProzent: ziele_.push_back({nullptr, &S::KVProzent, kText}); break;
      case TSpalte::PVWert: ziele_.push_back({&S::PVWert, nullptr, kBetrag}); break;
      case TSpalte::PVProzent: ziele_.push_back({nullptr, &S::PVProzent, kText}); break;
      case TSpalte::Kirchensteuersatz: ziele_.push_back({&S::Kirchensteuersatz, nullptr, kBetrag}); break;
      case TSpalte::Jahr: ziele_.push_back({&S::Jahr, nullptr, TArt::Ganzzahl}); break;
      case TSpalte::Beamter: ziele_.push_back({nullptr, &S::Beamter, kText}); break;
      case TSpalte::NeueBundeslaender: ziele_.push_back({nullptr, &S::NeueBundeslaender, kText}); break;
      case TSpalte::KindergeldDurchArbeitgeber:
        ziele_.push_back({nullptr, &S::KindergeldDurchArbeitgeber, kText});
        break;
      case TSpalte::Empfaenger: ziele_.push_back({&S::Empfaenger, nullptr, kText}); break;
      case TSpalte::Monat: ziele_.push_back({&S::Monat, nullptr, kText}); break;
    }
  }
}

inline void TZeilenrechner::ZelleSetzen(std::size_t i, std::string_view zelle, bool ascii) {
  const TZiel& ziel = ziele_[i];
  if (ziel.Schalter) {
    sichten_.*ziel.Schalter = SchalterLesen(zelle, kopf_[i]);
    return;
  }
  if (ziel.Art == TArt::Betrag && !BetragGueltig(zelle)) KeineZahl(zelle, kopf_[i]);
  if (ziel.Art == TArt::Ganzzahl && !zelle.empty() && !GanzzahlLesen(zelle)) KeineZahl(zelle, kopf_[i]);
  // The engine reads cp1252; a cell of plain ASCII is that already.
  if (ascii || IstAscii(zelle)) {
    sichten_.*ziel.Text = zelle;
    return;
  }
  cp1252_[i] = Cp1252(zelle);
  sichten_.*ziel.Text = cp1252_[i];
}

bool TZeilenrechner::Rechnen(const TCsvLeser& leser, TAusgabepuffer& aus) {
  const std::span<const std::string_view> zellen = leser.Felder();
  if (leser.Gequotet()) {
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      if (i) aus.push_back(',');
      CsvFeldAnhaengen(aus, zellen[i]);
    }
  } else if (const std::string_view satz = leser.Satztext(); satz.data() != nullptr) {
    aus.append(satz);
  } else {
    // Cells that were not quoted need no quotes: they hold no comma, quote or line end.
    std::size_t laenge = zellen.size();
    for (const std::string_view zelle : zellen) laenge += zelle.size();
    char* z = aus.Platz(laenge);
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      if (i) *z++ = ',';
      std::memcpy(z, zellen[i].data(), zellen[i].size());
      z += zellen[i].size();
    }
    aus.Geschrieben(z);
  }

  std::optional<std::string> fehler;
  try {
    for (std::size_t i = 0; i < zellen.size(); ++i) ZelleSetzen(i, zellen[i], leser.NurAscii());
    fehler = Abrechnen(sichten_, tabellenStart_, eingabe_, ergebnis_);
  } catch (const EZeilenfehler& f) {
    fehler = f.what();
  }
  if (fehler) {
    aus.append(kErgebnisfelder.size(), ',');
    aus.push_back(',');
    CsvFeldAnhaengen(aus, *fehler);
    aus.push_back('\n');
    return true;
  }
  char* z = aus.Platz(kMaxErgebnisspalten + 2);
  char* ende = ErgebnisspaltenSchreiben(z, ergebnis_, zahlen_, ',');
  if (ende == nullptr) {
    // An amount whose slip text is longer than the room of each.
    std::string spalten;
    ErgebnisspaltenAnhaengen(spalten, ergebnis_, zahlen_, ',');
    z = aus.Platz(spalten.size() + 2);
    spalten.copy(z, spalten.size());
    ende = z + spalten.size();
  }
  z = ende;
  *z++ = ',';
  *z++ = '\n';
  aus.Geschrieben(z);
  return false;
}

}  // namespace salrix::cli
