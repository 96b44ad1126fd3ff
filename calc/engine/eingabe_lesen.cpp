#include "calc/engine/eingabe_lesen.h"

#include "calc/engine/fehler.h"
#include "calc/engine/zahlen.h"

namespace salrix {
namespace {

// DezimalLesen of KommaZuPunkt: the common reading of an amount field.
TDezimalGelesen BetragLesen(std::string_view text) { return KommaDezimalLesen(text); }

// A field's text as the old fields held it: its first kMaxTextlaenge characters.
std::string_view Kurz(std::string_view text) { return text.substr(0, kMaxTextlaenge); }

// Kurz(text) into ziel. Copied whole and then cut: told that at most 255 bytes come, the compiler
// copies them with `rep movs`, which is slow to start on the short texts that most are.
void Uebernehmen(std::string& ziel, std::string_view text) {
  ziel.assign(text);
  if (ziel.size() > kMaxTextlaenge) ziel.resize(kMaxTextlaenge);
}

// Whether the reading took the text as the number it holds: valid, or nothing at all.
bool Zahl(const TDezimalGelesen& g, std::string_view text) { return g.Fehlerposition == 0 || text.empty(); }

// The readers below, each telling in `zahl` whether the text was such a number.
std::int16_t JahrLesen(std::string_view edit9, bool& zahl) {
  const auto jahr = GanzzahlLesen(edit9);
  zahl = jahr.has_value() || edit9.empty();
  if (!jahr) return 1996;
  if (*jahr < 1996) return 1996;
  if (*jahr > 1997) return 1997;
  return static_cast<std::int16_t>(*jahr);
}

long double KinderLesen(std::string_view edit2, bool& zahl) {
  // TextZuZahl, whose first reading says whether the whole text is a number.
  const TDezimalGelesen g = KommaDezimalLesen(edit2);
  zahl = Zahl(g, edit2);
  long double kinder = g.Fehlerposition == 0 ? g.Wert : TextZuZahl(edit2);
  if (kinder < 0.0L) kinder = 0.0L;
  return AufHalbeRunden(kinder);
}

long double FreibetragLesen(std::string_view edit4, bool& zahl) {
  const TDezimalGelesen g = BetragLesen(edit4);
  zahl = Zahl(g, edit4);
  return g.Fehlerposition == 0 && g.Wert >= 0.0L ? g.Wert : 0.0L;
}

long double VersicherungswertLesen(std::string_view text, bool& zahl) {
  const TDezimalGelesen g = BetragLesen(text);
  zahl = Zahl(g, text);
  return g.Fehlerposition == 0 ? g.Wert : 0.0L;
}

long double BruttoLesen(std::string_view edit5, std::string& tabellenStart, bool& zahl) {
  // KommaZuPunkt, then cut: the first comma of the text is the first of its cut part, if it is
  // there at all.
  tabellenStart.assign(edit5.substr(0, kMaxBruttoLaenge));
  for (char& c : tabellenStart) {
    if (c == ',') {
      c = '.';
      break;
    }
  }
  const TDezimalGelesen g = DezimalLesen(tabellenStart);
  zahl = Zahl(g, tabellenStart);
  return g.Fehlerposition == 0 ? g.Wert : 0.0L;
}

long double KirchensteuersatzLesen(std::string_view edit8, bool& zahl) {
  const TDezimalGelesen g = BetragLesen(edit8);
  zahl = Zahl(g, edit8);
  if (g.Fehlerposition != 0) return 0.0L;
  return g.Wert == 0.0L || g.Wert == 8.0L || g.Wert == 9.0L ? g.Wert : 0.0L;
}

}  // namespace

std::string Kurztext(std::string_view text) { return std::string(text.substr(0, kMaxTextlaenge)); }

std::int16_t JahrLesen(std::string_view edit9) {
  bool zahl;
  return JahrLesen(edit9, zahl);
}

long double KinderLesen(std::string_view edit2) {
  bool zahl;
  return KinderLesen(edit2, zahl);
}

long double FreibetragLesen(std::string_view edit4) {
  bool zahl;
  return FreibetragLesen(edit4, zahl);
}

long double VersicherungswertLesen(std::string_view text) {
  bool zahl;
  return VersicherungswertLesen(text, zahl);
}

long double BruttoLesen(std::string_view edit5, std::string& tabellenStart) {
  bool zahl;
  return BruttoLesen(edit5, tabellenStart, zahl);
}

long double KirchensteuersatzLesen(std::string_view edit8) {
  bool zahl;
  return KirchensteuersatzLesen(edit8, zahl);
}

std::uint8_t SteuerklasseLesen(std::string_view edit1) {
  const auto klasse = GanzzahlLesen(edit1);
  if (!klasse) throw EKonvertierungsfehler(edit1);
  // Tested on the integer as read, before it is narrowed to 8 bits.
  if (*klasse < 1 || *klasse > 6) throw ESteuerklasseUngueltig();
  return static_cast<std::uint8_t>(*klasse);
}

TEingabeSichten Sichten(const TEingabeTexte& t) {
  return {t.Steuerklasse, t.Kinder,    t.Empfaenger, t.FreibetragMonat,   t.BruttoMonat,
          t.KVWert,       t.KVProzent, t.PVWert,     t.PVProzent,         t.Kirchensteuersatz,
          t.Jahr,         t.Monat,     t.Beamter,    t.NeueBundeslaender, t.KindergeldDurchArbeitgeber};
}

TLohnEingabe EingabeLesen(const TEingabeTexte& t, std::string& tabellenStart) {
  TLohnEingabe e;
  EingabeLesen(Sichten(t), tabellenStart, e);
  return e;
}

void EingabeLesen(const TEingabeSichten& t, std::string& tabellenStart, TLohnEingabe& e) {
  TZahlfelder zahlen;
  EingabeLesen(t, tabellenStart, e, zahlen);
}

[[gnu::flatten]] void EingabeLesen(const TEingabeSichten& t, std::string& tabellenStart, TLohnEingabe& e,
                                   TZahlfelder& zahlen) {
  EingabeOhneSteuerklasseLesen(t, tabellenStart, e, zahlen);
  e.Steuerklasse = SteuerklasseLesen(Kurz(t.Steuerklasse));
  // The window sets the children field to "0" in classes 5 and 6 and reads it again.
  if (e.Steuerklasse >= 5) e.Kinder = KinderLesen("0");
}

void EingabeOhneSteuerklasseLesen(const TEingabeSichten& t, std::string& tabellenStart, TLohnEingabe& e,
                                  TZahlfelder& zahlen) {
  e.Jahr = JahrLesen(Kurz(t.Jahr), zahlen.Jahr);
  Uebernehmen(e.Empfaenger, t.Empfaenger);
  Uebernehmen(e.Monat, t.Monat);
  e.Beamter = t.Beamter;
  e.KVProzent = t.KVProzent;
  e.PVProzent = t.PVProzent;
  e.NeueBundeslaender = t.NeueBundeslaender;
  e.KindergeldDurchArbeitgeber = t.KindergeldDurchArbeitgeber;
  e.Kinder = KinderLesen(Kurz(t.Kinder), zahlen.Kinder);
  e.FreibetragMonat = FreibetragLesen(Kurz(t.FreibetragMonat), zahlen.FreibetragMonat);
  e.KVWert = VersicherungswertLesen(Kurz(t.KVWert), zahlen.KVWert);
  e.PVWert = VersicherungswertLesen(Kurz(t.PVWert), zahlen.PVWert);
  e.BruttoMonat = BruttoLesen(Kurz(t.BruttoMonat), tabellenStart, zahlen.BruttoMonat);
  e.Kirchensteuersatz = KirchensteuersatzLesen(Kurz(t.Kirchensteuersatz), zahlen.Kirchensteuersatz);
}

}  // namespace salrix
