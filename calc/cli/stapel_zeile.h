#pragma once
// One row of `salrix stapel`: its cells read by the window's rules, the pay slip computed, and
// its output line (the input's cells, every result field, Fehler) written. The one thread and the
// many both compute every row through this.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/cli/csv.h"
#include "calc/cli/ergebnisspalten.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/engine/lohn_eingabe.h"
#include "calc/engine/lohn_ergebnis.h"

namespace salrix::cli {

enum class TSpalte {
  Steuerklasse,
  Kinder,
  FreibetragMonat,
  BruttoMonat,
  KVWert,
  KVProzent,
  PVWert,
  PVProzent,
  Kirchensteuersatz,
  Jahr,
  Beamter,
  NeueBundeslaender,
  KindergeldDurchArbeitgeber,
  Empfaenger,
  Monat,
  // In place of BruttoMonat: the net wanted, for which the row's gross is searched.
  NettoMonat
};

// The columns of the window's fields, the first of TSpalte.
inline constexpr std::size_t kFeldspalten = 15;
// The number of columns there are names for.
inline constexpr std::size_t kSpaltenzahl = 16;

// How the rows are read and written: the input's dialect and its decimal mark, the output's, and
// how its amounts are written.
struct TStapelform {
  TCsvDialekt Eingabe;
  // The input's amounts have "," as their decimal mark and "." as the thousands mark.
  bool Dezimalkomma = false;
  TCsvDialekt Ausgabe;
  TZahlform Zahlen;                    // the output's amounts
  std::string_view Zeilenende = "\n";  // of the output's lines, "\n" or "\r\n"
};

// A header whose one unknown name holds another separator than the file's, and not its own:
// the file separates its columns with `Passend`, so that the caller can name the way to read it.
class ECsvTrennzeichen : public ECsvFehler {
 public:
  ECsvTrennzeichen(const std::string& text, char passend) : ECsvFehler(text), Passend(passend) {}
  char Passend;
};

// A column's name in the header.
std::string_view Spaltenname(TSpalte spalte);

// The columns of the header, in its order; ECsvFehler for an unknown or a doubled name, and for
// NettoMonat beside BruttoMonat.
std::vector<TSpalte> KopfLesen(const std::vector<std::string>& kopf, const TCsvDialekt& dialekt = {});

// The header line of the output: the input's names, with NettoMonat among them BruttoMonat (the
// gross found), the result fields, Fehler.
std::string AusgabekopfBilden(const std::vector<std::string>& kopf, const TStapelform& form = {});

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

// A row's pay slip as its page shows it, or why it has none.
struct TStapelseite {
  long Zeile = 0;       // the line the row begins on
  std::string Fehler;   // UTF-8; empty: the row has its page
  TEingabeTexte Texte;  // the cells as the window's fields hold them (cp1252), as typed
  TLohnEingabe Eingabe;
  TLohnErgebnis Ergebnis;
};

// Computes rows after the columns of one header. Each thread has its own: it keeps the texts
// and records of its last row, so a long run reads without asking for memory.
class TZeilenrechner {
 public:
  TZeilenrechner(const std::vector<std::string>& kopf, const std::vector<TSpalte>& spalten, const TStapelform& form);

  // Appends the output line of the row that `leser` has just read (as many fields as the header
  // has), and fills `seite` when there is one. Returns true when the row could not be computed
  // and its text is in the Fehler column.
  bool Rechnen(const TCsvLeser& leser, TAusgabepuffer& aus, TStapelseite* seite = nullptr);

 private:
  // What a column's cell must be: any text, a number (an empty cell reads as the window reads
  // an empty field) or a whole number such as the year.
  enum class TArt : std::uint8_t { Text, Betrag, Ganzzahl };
  // Where a column's cell goes: one of the window's texts, or a check box.
  struct TZiel {
    std::string_view TEingabeSichten::*Text;
    bool TEingabeSichten::*Schalter;
    TArt Art;
    bool TZahlfelder::*Zahl = nullptr;  // where the reading tells whether it held a number
  };

  void ZelleSetzen(std::size_t spalte, std::string_view zelle, bool ascii);
  // The row's gross for its net, then its slip as the gross's text reads; the error's text.
  std::optional<std::string> NettoAbrechnen();
  void ZellenWiederholen(const TCsvLeser& leser, TAusgabepuffer& aus);
  // The text in the output's encoding: a view of `text` or of `umgewandelt_`.
  std::string_view Ausgabetext(std::string_view text, bool ascii, TZeichensatz von);
  [[noreturn]] void KeineZahl(std::string_view zelle, std::size_t spalte) const;
  void SeiteFuellen(TStapelseite& seite) const;

  const std::vector<std::string>& kopf_;
  const TStapelform form_;
  const bool gleicherDialekt_;
  std::vector<TZiel> ziele_;  // one per column
  TEingabeSichten sichten_;
  // The fields of this row that the page shows otherwise, as typed: the amounts with their
  // thousands marks.
  std::vector<std::pair<std::string_view TEingabeSichten::*, std::string_view>> anders_;
  // A cell as the engine reads it where that is another text: in cp1252, without its thousands
  // marks. One per column.
  std::vector<std::string> umgeschrieben_;
  std::string umgewandelt_;
  TLohnEingabe eingabe_;
  TZahlfelder zahlen_;
  TLohnErgebnis ergebnis_;
  std::string tabellenStart_;
  // With a column NettoMonat: its cell, the column's place, and the gross found for it.
  std::string_view netto_;
  std::size_t nettoSpalte_ = 0;
  bool mitNetto_ = false;
  std::string brutto_;
};

}  // namespace salrix::cli
