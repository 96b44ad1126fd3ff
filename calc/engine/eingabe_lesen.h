#pragma once
// The rules by which the texts of the window's fields become the fields of a TLohnEingabe.
// Every text is cp1252. No reading of an amount fails; only the tax class can.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/engine/lohn_eingabe.h"

namespace salrix {

// Texts hold at most 255 characters, like the fields they come from.
constexpr std::size_t kMaxTextlaenge = 255;
// The gross wage text is cut to this many characters before it is read.
constexpr std::size_t kMaxBruttoLaenge = 15;

std::string Kurztext(std::string_view text);

// Clamped to 1996..1997; a text that is no integer gives 1996.
std::int16_t JahrLesen(std::string_view edit9);
// TextZuZahl, a negative value becomes 0, then to a multiple of 0.5.
long double KinderLesen(std::string_view edit2);
// Valid and >= 0, otherwise 0.
long double FreibetragLesen(std::string_view edit4);
// Health and care value: valid with any sign, otherwise 0.
long double VersicherungswertLesen(std::string_view text);
// The text after KommaZuPunkt, cut to 15 characters, is also the table's start text.
long double BruttoLesen(std::string_view edit5, std::string& tabellenStart);
// Exactly 0, 8 or 9, otherwise 0.
long double KirchensteuersatzLesen(std::string_view edit8);
// Raises ESteuerklasseUngueltig for an integer outside 1..6, EKonvertierungsfehler otherwise.
std::uint8_t SteuerklasseLesen(std::string_view edit1);

// The window's inputs as texts and check box states; the defaults are the window's design values.
struct TEingabeTexte {
  std::string Steuerklasse = "1";          // Edit1
  std::string Kinder = "0";                // Edit2
  std::string Empfaenger;                  // Edit3
  std::string FreibetragMonat = "0";       // Edit4
  std::string BruttoMonat = "4500";        // Edit5
  std::string KVWert = "13.5";             // Edit6
  bool KVProzent = true;                   // CheckBox1
  std::string PVWert = "1.7";              // Edit7
  bool PVProzent = true;                   // CheckBox2
  std::string Kirchensteuersatz = "0";     // Edit8
  std::string Jahr = "1997";               // Edit9
  std::string Monat = "Januar";            // ComboBox1
  bool Beamter = false;                    // CheckBox3
  bool NeueBundeslaender = false;          // CheckBox4
  bool KindergeldDurchArbeitgeber = true;  // CheckBox6
};

// The same inputs as views of texts held elsewhere (the cells of a CSV row). The defaults are
// those of TEingabeTexte.
struct TEingabeSichten {
  std::string_view Steuerklasse, Kinder, Empfaenger, FreibetragMonat, BruttoMonat, KVWert;
  bool KVProzent;
  std::string_view PVWert;
  bool PVProzent;
  std::string_view Kirchensteuersatz, Jahr, Monat;
  bool Beamter, NeueBundeslaender, KindergeldDurchArbeitgeber;
};
TEingabeSichten Sichten(const TEingabeTexte& texte);

// Reads every field in the order of the recalculation; in classes 5 and 6 the children count 0.
// Raises what SteuerklasseLesen raises.
TLohnEingabe EingabeLesen(const TEingabeTexte& texte, std::string& tabellenStart);
// The same into `ziel`, whose strings keep their room: a batch reads row after row without
// asking for memory.
void EingabeLesen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& ziel);

// For each field read as an amount or an integer, whether its text, as the field holds it (its
// first 255 characters, of the gross the first 15), was a number (or empty, which the window
// reads as its own): false where the reading gave 0 or the number of the text's leading part
// instead. The window goes on either way; a batch refuses a row with such a field.
struct TZahlfelder {
  bool Kinder = true;
  bool FreibetragMonat = true;
  bool BruttoMonat = true;
  bool KVWert = true;
  bool PVWert = true;
  bool Kirchensteuersatz = true;
  bool Jahr = true;
  bool Alle() const {
    return Kinder && FreibetragMonat && BruttoMonat && KVWert && PVWert && Kirchensteuersatz && Jahr;
  }
};
// The same, telling in `zahlen` which fields held numbers. Every field but the tax class is read
// before the tax class raises its error, so `zahlen` is whole then too.
void EingabeLesen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& ziel, TZahlfelder& zahlen);
// Every field but the tax class, whose reading cannot fail: the window shows the pay slip's
// heading from them before it reads the tax class itself.
void EingabeOhneSteuerklasseLesen(const TEingabeSichten& texte, std::string& tabellenStart, TLohnEingabe& ziel,
                                  TZahlfelder& zahlen);

}  // namespace salrix
