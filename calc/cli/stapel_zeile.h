#pragma once
// One row of `salrix stapel`: its cells read by the window's rules, the pay slip computed, and
// its output line (the input's cells, every result field, Fehler) written. The one thread and the
// many both compute every row through this.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cli/csv.h"
#include "calc/cli/ergebnisspalten.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix::cli {

enum class TSpalte {
  Steuerklasse, Kinder, FreibetragMonat, BruttoMonat, KVWert, KVProzent, PVWert, PVProzent,
  Kirchensteuersatz, Jahr, Beamter, NeueBundeslaender, KindergeldDurchArbeitgeber, Empfaenger, Monat
};

// The number of columns there are names for.
inline constexpr std::size_t kSpaltenzahl = 15;

// A column's name in the header.
std::string_view Spaltenname(TSpalte spalte);

// The columns of the header, in its order; ECsvFehler for an unknown or a doubled name.
std::vector<TSpalte> KopfLesen(const std::vector<std::string>& kopf);

// The header line of the output: the input's names, the result fields, Fehler.
std::string AusgabekopfBilden(const std::vector<std::string>& kopf);

// Output bytes, appended without a check per byte: Platz makes the room first.
class TAusgabepuffer {
 public:
  // Room for `n` more bytes; returns where they go.
  char* Platz(std::size_t n) {
    if (kapazitaet_ - groesse_ < n) Wachsen(n);
    return daten_.get() + groesse_;
  }
  // The bytes up to `ende` (from Platz on) are written.
  void Geschrieben(const char* ende) { groesse_ = static_cast<std::size_t>(ende - daten_.get()); }

  void append(std::string_view text) {
    char* z = Platz(text.size());
    text.copy(z, text.size());
    groesse_ += text.size();
  }
  void append(std::size_t anzahl, char zeichen);
  void push_back(char zeichen) { *Platz(1) = zeichen, ++groesse_; }

  // Room for `n` bytes in all, kept from then on.
  void Reservieren(std::size_t n) {
    if (kapazitaet_ < n) Wachsen(n - groesse_);
  }

  std::string_view Text() const { return {daten_.get(), groesse_}; }
  std::size_t size() const { return groesse_; }
  void clear() { groesse_ = 0; }

 private:
  void Wachsen(std::size_t n);

  std::unique_ptr<char[]> daten_;
  std::size_t groesse_ = 0;
  std::size_t kapazitaet_ = 0;
};

// Computes rows after the columns of one header. Each thread has its own: it keeps the texts
// and records of its last row, so a long run reads without asking for memory.
class TZeilenrechner {
 public:
  TZeilenrechner(const std::vector<std::string>& kopf, const std::vector<TSpalte>& spalten, const TZahlform& zahlen);

  // Appends the output line of the row that `leser` has just read (as many fields as the header
  // has). Returns true when the row could not be computed and its text is in the Fehler column.
  bool Rechnen(const TCsvLeser& leser, TAusgabepuffer& aus);

 private:
  // What a column's cell must be: any text, a number (an empty cell reads as the window reads
  // an empty field) or a whole number such as the year.
  enum class TArt : std::uint8_t { Text, Betrag, Ganzzahl };
  // Where a column's cell goes: one of the window's texts, or a check box.
  struct TZiel {
    std::string_view TEingabeSichten::*Text;
    bool TEingabeSichten::*Schalter;
    TArt Art;
  };

  void ZelleSetzen(std::size_t spalte, std::string_view zelle, bool ascii);

  const std::vector<std::string>& kopf_;
  const TZahlform zahlen_;
  std::vector<TZiel> ziele_;  // one per column
  TEingabeSichten sichten_;
  // A cell that is not plain ASCII, in cp1252, one per column.
  std::vector<std::string> cp1252_;
  TLohnEingabe eingabe_;
  TLohnErgebnis ergebnis_;
  std::string tabellenStart_;
};

}  // namespace salrix::cli
