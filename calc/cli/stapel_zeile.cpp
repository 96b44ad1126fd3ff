/*
 * Turns a header's names into columns, and each row into one output line: the row's own cells, the
 * computed result fields and an error text. The column list keeps the header's order, so one index
 * leads from a cell to its name, its target and its rewritten text. For a row, the cells are
 * copied out first, then set as views into the input record, computed, and followed by either the
 * results or empty columns with the error. Those views point into the reader's row or into strings
 * of the calculator, so a row must be finished before the reader moves on.
 */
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
#include "platform/zeichensatz/cp1252.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

struct TSpaltenname {
  std::string_view Name;
  TSpalte Spalte;
};

// Searched in both directions: by name for a header, by column for the name. Names must match byte
// for byte, so "kinder" is unknown.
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
    {"NettoMonat", TSpalte::NettoMonat},
};
// A name added here without raising the count in the header, or the reverse, stops the build.
static_assert(std::size(kSpalten) == kSpaltenzahl);

// A row that cannot be computed: its text goes into the Fehler column.
class EZeilenfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lets a cell skip the conversion to cp1252, as both encodings agree below 0x80.
bool IstAscii(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// A cell as a message shows it: UTF-8, its control characters escaped.
std::string Zeigbar(std::string_view zelle, TZeichensatz zeichensatz) {
  // Messages are built in UTF-8, so a cp1252 cell is converted before its control characters are
  // escaped.
  if (zeichensatz == TZeichensatz::Cp1252) return plattform::Sichtbar(plattform::Cp1252ZuUtf8(zelle));
  return plattform::Sichtbar(zelle);
}

// Does not return, which is why SchalterLesen can end on this call without a value.
[[noreturn, gnu::cold, gnu::noinline]] void KeinSchalter(std::string_view zelle, std::string_view spalte,
                                                         TZeichensatz zeichensatz) {
  throw EZeilenfehler("Ung\xC3\xBCltiger Wert \"" + Zeigbar(zelle, zeichensatz) + "\" in der Spalte " +
                      std::string(spalte) + " (erlaubt sind 1 und 0)");
}

// An amount written with thousands marks ("4.500,00", "1.234.567"), its groups of three digits
// before the comma, without them into `ziel`; false for any other text with a point.
bool TausenderStreichen(std::string_view zelle, std::string& ziel) {
  // The caller passes the same string for a column row after row, so old text must go first. After
  // false it holds a partial copy that must not be used.
  ziel.clear();
  std::size_t i = 0;
  while (i < zelle.size() && zelle[i] == ' ') ziel.push_back(zelle[i++]);
  // Leading spaces and one sign are kept for the number reader; a space after the sign fails in
  // the loop below.
  if (i < zelle.size() && (zelle[i] == '+' || zelle[i] == '-')) ziel.push_back(zelle[i++]);
  std::size_t gruppe = 0;  // digits since the last mark
  bool punkt = false;
  bool ziffer = false;
  for (; i < zelle.size() && zelle[i] != ','; ++i) {
    const char c = zelle[i];
    if (c >= '0' && c <= '9') {
      ziel.push_back(c);
      ++gruppe;
      ziffer = true;
      // Before the first mark the digits may run on, as the next mark or the end decides; after
      // one, a fourth digit already settles it, as in "1.2345".
      if (punkt && gruppe > 3) return false;
    } else if (c == '.') {
      // The first group has one to three digits and later ones exactly three: ".500", "1234.567"
      // and "1.23.456" fail here, and so does "1..234", whose second group is empty.
      if (!ziffer || gruppe > 3 || (punkt && gruppe != 3)) return false;
      punkt = true;
      gruppe = 0;
    } else {
      return false;
    }
  }
  // The last group must be full, so "4.50" is refused rather than read as 450. A text without any
  // point gives false too; the caller sends just cells that have one.
  if (!punkt || gruppe != 3) return false;
  // The comma and what follows are copied unchecked: "4.500,00" gives "4500,00". A point after the
  // comma fails in the next line, and other stray characters are left to BetragGueltig.
  ziel.append(zelle.substr(i));
  return ziel.find('.') == std::string::npos;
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
      // The first character outside the simple pattern, such as a sign, a space or a second
      // separator, hands the whole cell to the full reader, whose verdict counts.
      return KommaDezimalLesen(zelle).Fehlerposition == 0;
    }
  }
  // "12,5" passes without the full reader, and so does an empty cell; a lone "," has no digit and
  // is still put to it.
  return ziffer || zelle.empty() || KommaDezimalLesen(zelle).Fehlerposition == 0;
}

// Exactly one character, 1 or 0, is taken. An empty cell or " 1" fails the row instead of counting
// as off.
bool SchalterLesen(std::string_view zelle, std::string_view spalte, TZeichensatz zeichensatz) {
  if (zelle.size() == 1 && (zelle[0] == '1' || zelle[0] == '0')) return zelle[0] == '1';
  KeinSchalter(zelle, spalte, zeichensatz);
}

// The separators of the other dialects.
constexpr char kTrennzeichen[] = {',', ';', '\t'};

// The window's design values, which a column that the file does not have keeps.
const TEingabeTexte& Vorgaben() {
  // Static because the calculators keep views of these texts for as long as they live; a temporary
  // would leave the views dangling.
  static const TEingabeTexte vorgaben;
  return vorgaben;
}

}  // namespace

// The view is of a string literal and stays valid; a column without an entry in the table gives an
// empty one.
std::string_view Spaltenname(TSpalte spalte) {
  for (const TSpaltenname& s : kSpalten) {
    if (s.Spalte == spalte) return s.Name;
  }
  return {};
}

// The result has one entry per header name at the same index, which the calculator relies on to
// match cells with columns.
std::vector<TSpalte> KopfLesen(const std::vector<std::string>& kopf, const TCsvDialekt& dialekt) {
  std::vector<TSpalte> spalten;
  for (const std::string& name : kopf) {
    const TSpaltenname* gefunden = nullptr;
    for (const TSpaltenname& s : kSpalten) {
      if (s.Name == name) gefunden = &s;
    }
    if (!gefunden) {
      const std::string text = "Zeile 1: Unbekannte Spalte \"" + Zeigbar(name, dialekt.Zeichensatz) + "\".";
      // A header read as a single cell suggests that the separator did not occur. "Kinder;Jahr"
      // read with "," is one unknown name holding ";", so ";" is reported as the fitting one. With
      // several candidates the order of kTrennzeichen decides.
      if (kopf.size() == 1) {
        for (const char anderes : kTrennzeichen) {
          if (anderes != dialekt.Trennzeichen && name.find(anderes) != std::string::npos) {
            throw ECsvTrennzeichen(text, anderes);
          }
        }
      }
      throw ECsvFehler(text);
    }
    // The name has matched the table by now and is plain ASCII, so it goes into the message
    // without Zeigbar.
    for (const TSpalte vorher : spalten) {
      if (vorher == gefunden->Spalte) throw ECsvFehler("Zeile 1: Die Spalte \"" + name + "\" steht doppelt da.");
    }
    spalten.push_back(gefunden->Spalte);
  }
  const auto hat = [&spalten](TSpalte s) { return std::find(spalten.begin(), spalten.end(), s) != spalten.end(); };
  if (hat(TSpalte::NettoMonat) && hat(TSpalte::BruttoMonat)) {
    throw ECsvFehler(
        "Zeile 1: Die Spalten NettoMonat und BruttoMonat schlie\u00DFen einander aus: Zu einem Nettolohn wird "
        "der Bruttolohn gesucht.");
  }
  return spalten;
}

std::string AusgabekopfBilden(const std::vector<std::string>& kopf, const TStapelform& form) {
  // The names are those of the columns, plain ASCII in every encoding.
  const char trenner = form.Ausgabe.Trennzeichen;
  std::string zeile;
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    if (i) zeile += trenner;
    CsvFeldAnhaengen(zeile, kopf[i], trenner);
  }
  // The found gross stands right after the input's columns. Rechnen must write it in the same
  // place, and leave it empty there for a failed row.
  if (std::find(kopf.begin(), kopf.end(), Spaltenname(TSpalte::NettoMonat)) != kopf.end()) {
    zeile += trenner;
    zeile += Spaltenname(TSpalte::BruttoMonat);
  }
  for (const TErgebnisfeld& f : kErgebnisfelder) {
    // Without any input columns the line is still empty here and must not begin with a separator.
    if (!zeile.empty()) zeile += trenner;
    zeile.append(f.Name);
  }
  zeile += trenner;
  zeile += "Fehler";
  zeile += form.Zeilenende;
  return zeile;
}

void TAusgabepuffer::append(std::size_t anzahl, char zeichen) {
  // Platz makes room but does not change the size, so the size is raised separately after the
  // bytes are set.
  std::memset(Platz(anzahl), zeichen, anzahl);
  groesse_ += anzahl;
}

void TAusgabepuffer::Wachsen(std::size_t n) {
  // At least doubling keeps the copying rare over a long run. With 65536 bytes of room, 65000 used
  // and 1000 wanted, the 66000 needed lose against 131072. Pointers from an earlier Platz are
  // invalid afterwards.
  const std::size_t neu = std::max({kapazitaet_ * 2, groesse_ + n, std::size_t{1} << 16});
  auto daten = std::make_unique_for_overwrite<char[]>(neu);
  // Before the first growth there is no old block, and memcpy must not be given a null pointer.
  if (groesse_ > 0) std::memcpy(daten.get(), daten_.get(), groesse_);
  daten_ = std::move(daten);
  kapazitaet_ = neu;
}

// The header is held by reference and must outlive the calculator, while the form is copied. The
// fields start as views of the defaults, and a column missing from the file is never assigned from
// a cell. The rewritten texts get their full number at once, so the strings that views point to do
// not move.
TZeilenrechner::TZeilenrechner(const std::vector<std::string>& kopf, const std::vector<TSpalte>& spalten,
                               const TStapelform& form)
    : kopf_(kopf),
      form_(form),
      gleicherDialekt_(form.Eingabe == form.Ausgabe),
      sichten_(Sichten(Vorgaben())),
      umgeschrieben_(spalten.size()) {
  using S = TEingabeSichten;
  using Z = TZahlfelder;
  for (const TSpalte spalte : spalten) {
    // The tax class is read as the window reads it: a text that is no class fails the row
    // with the window's own note.
    constexpr TArt kText = TArt::Text;
    constexpr TArt kBetrag = TArt::Betrag;
    switch (spalte) {
      case TSpalte::Steuerklasse: ziele_.push_back({&S::Steuerklasse, nullptr, kText}); break;
      case TSpalte::Kinder: ziele_.push_back({&S::Kinder, nullptr, kBetrag, &Z::Kinder}); break;
      case TSpalte::FreibetragMonat:
        ziele_.push_back({&S::FreibetragMonat, nullptr, kBetrag, &Z::FreibetragMonat});
        break;
      case TSpalte::BruttoMonat: ziele_.push_back({&S::BruttoMonat, nullptr, kBetrag, &Z::BruttoMonat}); break;
      case TSpalte::KVWert: ziele_.push_back({&S::KVWert, nullptr, kBetrag, &Z::KVWert}); break;
      // A check box in spite of its name. Its TArt has no effect, since ZelleSetzen returns after
      // setting a switch.
      case TSpalte::KVProzent: ziele_.push_back({nullptr, &S::KVProzent, kText}); break;
      case TSpalte::PVWert: ziele_.push_back({&S::PVWert, nullptr, kBetrag, &Z::PVWert}); break;
      case TSpalte::PVProzent: ziele_.push_back({nullptr, &S::PVProzent, kText}); break;
      case TSpalte::Kirchensteuersatz:
        ziele_.push_back({&S::Kirchensteuersatz, nullptr, kBetrag, &Z::Kirchensteuersatz});
        break;
      // Not an amount, so thousands marks are not removed from it; whether it held a number is
      // learned from zahlen_ after the computation.
      case TSpalte::Jahr: ziele_.push_back({&S::Jahr, nullptr, TArt::Ganzzahl, &Z::Jahr}); break;
      case TSpalte::Beamter: ziele_.push_back({nullptr, &S::Beamter, kText}); break;
      case TSpalte::NeueBundeslaender: ziele_.push_back({nullptr, &S::NeueBundeslaender, kText}); break;
      case TSpalte::KindergeldDurchArbeitgeber:
        ziele_.push_back({nullptr, &S::KindergeldDurchArbeitgeber, kText});
        break;
      case TSpalte::Empfaenger: ziele_.push_back({&S::Empfaenger, nullptr, kText}); break;
      case TSpalte::Monat: ziele_.push_back({&S::Monat, nullptr, kText}); break;
      // The size before the push is this column's own index, kept for naming it in a message. With
      // neither target set, ZelleSetzen writes to netto_, and with no Zahl it must check the
      // number itself.
      case TSpalte::NettoMonat:
        // An amount of no field of the window: it goes to netto_.
        nettoSpalte_ = ziele_.size();
        mitNetto_ = true;
        ziele_.push_back({nullptr, nullptr, kBetrag});
        break;
    }
  }
}

void TZeilenrechner::KeineZahl(std::string_view zelle, std::size_t spalte) const {
  throw EZeilenfehler("Feld " + kopf_[spalte] + " ist keine Zahl: \xC2\xBB" +
                      Zeigbar(zelle, form_.Eingabe.Zeichensatz) + "\xC2\xAB");
}

inline void TZeilenrechner::ZelleSetzen(std::size_t i, std::string_view zelle, bool ascii) {
  const TZiel& ziel = ziele_[i];
  if (ziel.Schalter) {
    // A bad switch throws here and ends the row at its first such cell; Rechnen turns the
    // exception into the error text.
    sichten_.*ziel.Schalter = SchalterLesen(zelle, kopf_[i], form_.Eingabe.Zeichensatz);
    return;
  }
  std::string_view& text = ziel.Text ? sichten_.*ziel.Text : netto_;
  if (ziel.Art == TArt::Betrag) {
    // With decimal commas the window's reading takes the comma; the thousands marks go first.
    if (form_.Dezimalkomma && zelle.find('.') != std::string_view::npos) {
      // The message shows the cell as typed, not the rewritten text, which may be incomplete at
      // this point.
      if (!TausenderStreichen(zelle, umgeschrieben_[i]) || !BetragGueltig(umgeschrieben_[i])) KeineZahl(zelle, i);
      text = umgeschrieben_[i];
      // The page shows the field as typed (an amount, plain ASCII).
      if (ziel.Text) anders_.push_back({ziel.Text, zelle});
      return;
    }
    // The engine's reading tells of the fields' cells, of those it reads whole; the net is no
    // field of the window.
    if ((ziel.Zahl == nullptr || zelle.size() > kMaxBruttoLaenge) && !BetragGueltig(zelle)) KeineZahl(zelle, i);
  }
  // The engine reads cp1252; a cell of plain ASCII is that already.
  if (ascii || form_.Eingabe.Zeichensatz == TZeichensatz::Cp1252 || IstAscii(zelle)) {
    // No copy is made: the view refers to the reader's row and lasts no longer than that.
    text = zelle;
    return;
  }
  // The string is filled before the view is taken, since assigning may move its buffer.
  umgeschrieben_[i] = Cp1252(zelle);
  text = umgeschrieben_[i];
}

void TZeilenrechner::SeiteFuellen(TStapelseite& seite) const {
  TEingabeTexte& t = seite.Texte;
  // The typed amounts are put back in a copy, so the views used for computing keep their texts
  // without marks. For a net column the gross is already the one found, as NettoAbrechnen has set
  // it.
  TEingabeSichten g = sichten_;
  for (const auto& [feld, getippt] : anders_) g.*feld = getippt;
  t.Steuerklasse = g.Steuerklasse;
  t.Kinder = g.Kinder;
  t.Empfaenger = g.Empfaenger;
  t.FreibetragMonat = g.FreibetragMonat;
  t.BruttoMonat = g.BruttoMonat;
  t.KVWert = g.KVWert;
  t.KVProzent = g.KVProzent;
  t.PVWert = g.PVWert;
  t.PVProzent = g.PVProzent;
  t.Kirchensteuersatz = g.Kirchensteuersatz;
  t.Jahr = g.Jahr;
  t.Monat = g.Monat;
  t.Beamter = g.Beamter;
  t.NeueBundeslaender = g.NeueBundeslaender;
  t.KindergeldDurchArbeitgeber = g.KindergeldDurchArbeitgeber;
  seite.Eingabe = eingabe_;
  seite.Ergebnis = ergebnis_;
}

// Needs the first Abrechnen of the row to have succeeded, because the search starts from the
// eingabe_ it filled.
std::optional<std::string> TZeilenrechner::NettoAbrechnen() {
  // The error position need not be looked at: ZelleSetzen has already failed the row if the net
  // was no valid number.
  const long double netto = KommaDezimalLesen(netto_).Wert;
  if (netto < 0.0L) {
    throw EZeilenfehler("Feld " + kopf_[nettoSpalte_] + " darf nicht negativ sein: \xC2\xBB" +
                        Zeigbar(netto_, form_.Eingabe.Zeichensatz) + "\xC2\xAB");
  }
  std::optional<std::string> brutto;
  // Two ways to fail: the computation reports an error text, or it ends without a gross, which
  // means that no gross gives this net.
  if (auto fehler = Berechnen([&] { brutto = BruttoFuerNetto(eingabe_, netto); })) return fehler;
  if (!brutto) return NettoUnerreichbar(netto);
  brutto_ = std::move(*brutto);
  // The view is set again after the move, which may have replaced the buffer it pointed to. The
  // slip is then computed from this text just as from a typed gross.
  sichten_.BruttoMonat = brutto_;
  return Abrechnen(sichten_, tabellenStart_, eingabe_, ergebnis_);
}

std::string_view TZeilenrechner::Ausgabetext(std::string_view text, bool ascii, TZeichensatz von) {
  if (von == form_.Ausgabe.Zeichensatz || ascii) return text;
  if (von == TZeichensatz::Cp1252) {
    // The returned view lasts until the next conversion, so callers append it before asking for
    // another.
    umgewandelt_ = plattform::Cp1252ZuUtf8(text);
  } else {
    // What cp1252 cannot hold becomes "?"; the cells are UTF-8 already.
    umgewandelt_ = plattform::Utf8ZuCp1252(text, plattform::TUngueltigesUtf8::Fragezeichen);
  }
  return umgewandelt_;
}

// The input's cells as they stand, in the output's dialect.
void TZeilenrechner::ZellenWiederholen(const TCsvLeser& leser, TAusgabepuffer& aus) {
  const std::span<const std::string_view> zellen = leser.Felder();
  const char trenner = form_.Ausgabe.Trennzeichen;
  // Quoted cells were unwrapped by the reader and may need quotes again, and another dialect may
  // need quotes where the input had none; both go cell by cell.
  if (!gleicherDialekt_ || leser.Gequotet()) {
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      if (i) aus.push_back(trenner);
      CsvFeldAnhaengen(aus, Ausgabetext(zellen[i], leser.NurAscii(), form_.Eingabe.Zeichensatz), trenner);
    }
  } else if (const std::string_view satz = leser.Satztext(); satz.data() != nullptr) {
    aus.append(satz);
  } else {
    // Cells that were not quoted need no quotes: they hold no separator, quote or line end.
    std::size_t laenge = zellen.size();
    // One byte per cell is reserved for separators, one more than needed; Geschrieben sets the
    // size from the real end.
    for (const std::string_view zelle : zellen) laenge += zelle.size();
    char* z = aus.Platz(laenge);
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      if (i) *z++ = trenner;
      std::memcpy(z, zellen[i].data(), zellen[i].size());
      z += zellen[i].size();
    }
    aus.Geschrieben(z);
  }
}

bool TZeilenrechner::Rechnen(const TCsvLeser& leser, TAusgabepuffer& aus, TStapelseite* seite) {
  // The input's cells go out before anything can fail, so a failed row still shows them.
  ZellenWiederholen(leser, aus);
  const std::span<const std::string_view> zellen = leser.Felder();
  const char trenner = form_.Ausgabe.Trennzeichen;
  std::optional<std::string> fehler;
  anders_.clear();
  try {
    // Every column of the file is set anew for each row; a throw at one cell leaves later ones
    // with old values, but then nothing is computed from them.
    for (std::size_t i = 0; i < zellen.size(); ++i) ZelleSetzen(i, zellen[i], leser.NurAscii());
    fehler = Abrechnen(sichten_, tabellenStart_, eingabe_, ergebnis_, zahlen_);
    if (!zahlen_.Alle()) {
      for (std::size_t i = 0; i < zellen.size(); ++i) {
        // Runs after the computation, which fills these flags. The leftmost column without a
        // number is reported, and its message replaces any error that Abrechnen returned.
        if (ziele_[i].Zahl && !(zahlen_.*ziele_[i].Zahl)) KeineZahl(zellen[i], i);
      }
    }
    if (mitNetto_ && !fehler) fehler = NettoAbrechnen();
  } catch (const EZeilenfehler& f) {
    fehler = f.what();
  }
  if (seite) {
    seite->Zeile = leser.Zeile();
    seite->Fehler = fehler.value_or(std::string());
    if (!fehler) SeiteFuellen(*seite);
  }
  if (fehler) {
    // One separator for each result field, one for Fehler and one for the gross if there is a net
    // column. With three result fields and a net that makes five, leaving four empty columns
    // before the text.
    aus.append(kErgebnisfelder.size() + 1 + (mitNetto_ ? 1 : 0), trenner);
    CsvFeldAnhaengen(aus, Ausgabetext(*fehler, false, TZeichensatz::Utf8), trenner);
    aus.append(form_.Zeilenende);
    return true;
  }
  if (mitNetto_) {
    // The gross found, as the result columns write their amounts.
    aus.push_back(trenner);
    // The amount passes through CsvFeldAnhaengen because its decimal mark can be the separator, as
    // with "," for both.
    std::string brutto = form_.Zahlen.Exakt ? Zahl(eingabe_.BruttoMonat) : brutto_;
    std::replace(brutto.begin(), brutto.end(), '.', form_.Zahlen.Dezimalzeichen);
    CsvFeldAnhaengen(aus, brutto, trenner);
  }
  // The extra three bytes are the separator before Fehler and a line end of up to two characters.
  char* z = aus.Platz(kMaxErgebnisspalten + 3);
  char* ende = ErgebnisspaltenSchreiben(z, ergebnis_, form_.Zahlen, trenner);
  if (ende == nullptr) {
    // An amount whose slip text is longer than the room of each.
    std::string spalten;
    ErgebnisspaltenAnhaengen(spalten, ergebnis_, form_.Zahlen, trenner);
    // Nothing was committed by the failed attempt, so Platz returns the same position in the
    // output and its bytes are overwritten.
    z = aus.Platz(spalten.size() + 3);
    spalten.copy(z, spalten.size());
    ende = z + spalten.size();
  }
  // The separator is followed directly by the line end, which leaves Fehler empty for a computed
  // row.
  z = ende;
  *z++ = trenner;
  for (const char c : form_.Zeilenende) *z++ = c;
  aus.Geschrieben(z);
  return false;
}

}  // namespace salrix::cli
