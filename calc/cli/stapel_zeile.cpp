#include "calc/cli/stapel_zeile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "calc/cli/abrechnen.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/ergebnisfelder.h"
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

bool SchalterLesen(std::string_view zelle, std::string_view spalte) {
  if (zelle == "1") return true;
  if (zelle == "0") return false;
  throw EZeilenfehler("Ung\xC3\xBCltiger Wert \"" + plattform::Sichtbar(zelle) + "\" in der Spalte " + std::string(spalte) +
                      " (erlaubt sind 1 und 0)");
}

// The window's design values, which a column that the file does not have keeps.
const TEingabeTexte& Vorgaben() {
  static const TEingabeTexte vorgaben;
  return vorgaben;
}

}  // namespace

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

TZeilenrechner::TZeilenrechner(const std::vector<std::string>& kopf, const std::vector<TSpalte>& spalten)
    : kopf_(kopf), spalten_(spalten), sichten_(Sichten(Vorgaben())), cp1252_(spalten.size()) {}

void TZeilenrechner::ZelleSetzen(std::size_t i, const std::string& zelle, bool ascii) {
  TEingabeSichten& t = sichten_;
  // The engine reads cp1252; a cell of plain ASCII is that already.
  const auto text = [&]() -> std::string_view {
    if (ascii || IstAscii(zelle)) return zelle;
    cp1252_[i] = Cp1252(zelle);
    return cp1252_[i];
  };
  const std::string_view name = kopf_[i];
  switch (spalten_[i]) {
    case TSpalte::Steuerklasse: t.Steuerklasse = text(); break;
    case TSpalte::Kinder: t.Kinder = text(); break;
    case TSpalte::FreibetragMonat: t.FreibetragMonat = text(); break;
    case TSpalte::BruttoMonat: t.BruttoMonat = text(); break;
    case TSpalte::KVWert: t.KVWert = text(); break;
    case TSpalte::KVProzent: t.KVProzent = SchalterLesen(zelle, name); break;
    case TSpalte::PVWert: t.PVWert = text(); break;
    case TSpalte::PVProzent: t.PVProzent = SchalterLesen(zelle, name); break;
    case TSpalte::Kirchensteuersatz: t.Kirchensteuersatz = text(); break;
    case TSpalte::Jahr: t.Jahr = text(); break;
    case TSpalte::Beamter: t.Beamter = SchalterLesen(zelle, name); break;
    case TSpalte::NeueBundeslaender: t.NeueBundeslaender = SchalterLesen(zelle, name); break;
    case TSpalte::KindergeldDurchArbeitgeber: t.KindergeldDurchArbeitgeber = SchalterLesen(zelle, name); break;
    case TSpalte::Empfaenger: t.Empfaenger = text(); break;
    case TSpalte::Monat: t.Monat = text(); break;
  }
}

bool TZeilenrechner::Rechnen(const std::vector<std::string>& zellen, const TCsvLeser& leser, TAusgabepuffer& aus) {
  if (leser.Gequotet()) {
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      if (i) aus.push_back(',');
      CsvFeldAnhaengen(aus, zellen[i]);
    }
  } else {
    // Cells that were not quoted need no quotes: they hold no comma, quote or line end.
    std::size_t laenge = zellen.size();
    for (const std::string& zelle : zellen) laenge += zelle.size();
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
  char* z = aus.Platz(kErgebnisfelder.size() * (kMaxZahltext + 1) + 2);
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    *z++ = ',';
    if (f.Betrag) {
      z = ZahlSchreiben(z, ergebnis_.*f.Betrag);
    } else {
      *z++ = ergebnis_.*f.Schalter ? '1' : '0';
    }
  }
  *z++ = ',';
  *z++ = '\n';
  aus.Geschrieben(z);
  return false;
}

}  // namespace salrix::cli
