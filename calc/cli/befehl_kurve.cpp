/*
 * Computes pay slips over a range of gross amounts and shows them as a picture, a window or CSV
 * rows. Kurve first makes sure that exactly one output is asked for, then BereichLesen turns the
 * range options into whole pfennigs. One ordinary pay slip supplies the input that
 * LohnkurveBerechnen varies, and the finished curve goes to KurveAlsCsv, KurveZeigen or
 * KurveSchreiben. Output starts only after the whole curve is there, so a failed calculation
 * leaves an existing file alone.
 */
#include <iostream>
#include <string>

#include "calc/cli/abrechnen.h"
#include "calc/cli/abrechnung_ausgabe.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehl.h"
#include "calc/cli/csv.h"
#include "calc/cli/ergebnisspalten.h"
#include "calc/cli/kurve_ausgabe.h"
#include "calc/cli/stapel_zeile.h"
#include "calc/engine/bruttosuche.h"
#include "calc/engine/zahlen.h"
#include "calc/reports/lohnkurve.h"
#include "platform/datei/ersetzende_datei.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kKopf = R"(Aufruf: salrix kurve [OPTIONEN] [--von DM] [--bis DM] [--schritt DM]
                    (--png DATEI | --svg DATEI | --pdf DATEI) [--breite PX --hoehe PX]
       salrix kurve [OPTIONEN] [--von DM] [--bis DM] [--schritt DM] --csv DATEI
       salrix kurve [OPTIONEN] [--von DM] [--bis DM] [--schritt DM] --fenster
                    [--breite PX --hoehe PX]

Zeichnet, wohin der Bruttolohn eines Monats geht, über einen Bereich von Bruttolöhnen: als
gestapelte Flächen der Auszahlungsbetrag, Lohnsteuer, Solidaritätszuschlag, Kirchensteuer
und die vier Beiträge, zusammen der Bruttolohn (Arbeitgeberzuschüsse und Kindergeld, die die
Auszahlung über den Bruttolohn hinaus enthält, unter der Achse); dazu auf einer zweiten
Achse die Grenzbelastung, der Anteil der nächsten 100 DM Bruttolohn, der an Steuern und
Beiträge geht, und die Beitragsbemessungsgrenzen des Jahres. Jeder Bruttolohn wird wie mit
"salrix abrechnung --brutto" berechnet; die übrigen Optionen sind die von "abrechnung".

  --von DM                   kleinster Bruttolohn (Vorgabe 0)
  --bis DM                   größter Bruttolohn (Vorgabe 15000)
  --schritt DM               Abstand der Bruttolöhne (Vorgabe 10); Beträge von 0 bis
                             1000000 DM in ganzen Pfennigen, höchstens 100000 Bruttolöhne
)";

constexpr std::string_view kFuss = R"(  --png DATEI                das Bild als PNG-Datei
  --svg DATEI                das Bild als SVG-Datei
  --pdf DATEI                das Bild als PDF-Datei (eine Seite A4 quer)
  --csv DATEI                die Zahlen des Bildes, eine Zeile je Bruttolohn: die Spalten
                             der Ausgabe von "salrix stapel" (alle Eingabespalten, die
                             Beträge wie auf der Abrechnung, Fehler) und dazu Grenzbelastung
                             in Prozent; DATEI "-" ist die Standardausgabe
  --fenster                  das Bild in einem eigenen Fenster (Esc schließt es)
  --breite PX, --hoehe PX    Größe des Bildes in Bildpunkten, 100 bis 10000 (Vorgabe
                             1200 x 800); nicht mit --csv
  --help                     diese Hilfe

Die Dateien werden ohne Bildschirm gezeichnet und erst am Ende ganz geschrieben: eine
vorhandene Datei bleibt bei einem Fehler, wie sie war.
Rückgabewert: 0 bei Erfolg, 2 bei falschem Aufruf, ungültiger Steuerklasse oder wenn die
Datei nicht geschrieben werden kann.
)";

// Passed on below through data(), which is sound only because the view covers a whole string
// literal and so ends in a null character.
constexpr std::string_view kOhneFenstersystem =
    "salrix: Das Fenster der Kurve kann nicht ge\u00F6ffnet werden: Es ist keine grafische Sitzung "
    "erreichbar (DISPLAY oder WAYLAND_DISPLAY).\n"
    "Ohne Fenster zeichnet sie in eine Datei: salrix kurve --png DATEI\n";

// Each point keeps a complete pay slip result, so the count is bounded before the calculation
// starts.
constexpr std::int64_t kPunkteHoechstens = 100'000;

// A gross of the range: an amount of 0 to 1 000 000 DM in whole pfennigs, read like the window's
// amounts; `vorgabe` when the option is not given.
std::int64_t BetragLesen(const TOptionen& o, std::string_view name, std::int64_t vorgabe) {
  const std::string* text = o.Wert(name);
  if (text == nullptr) return vorgabe;
  const TDezimalGelesen betrag = KommaDezimalLesen(OptionstextCp1252(o, name, ""));
  if (betrag.Fehlerposition == 0 && betrag.Wert >= 0.0L) {
    const std::int64_t pfennig = PfennigAbBetrag(betrag.Wert);
    // Going to pfennigs and back must give the same value, which refuses fractions of a pfennig:
    // 45,50 becomes 4550 and returns as 45.50, but no whole number of pfennigs returns as 12.345.
    if (pfennig <= kBruttoSucheBisPfennig && BruttoAusPfennig(pfennig) == betrag.Wert) return pfennig;
  }
  // A step of 0 has already been returned above as a valid amount and is refused by BereichLesen;
  // a negative step arrives here and gets the same wording.
  if (name == "schritt" && betrag.Fehlerposition == 0 && betrag.Wert <= 0.0L) {
    throw EAufruf("Die Schrittweite --schritt muss größer als 0 sein: " + *text);
  }
  throw EAufruf("Die Option --" + std::string(name) +
                " erwartet einen Betrag von 0 bis 1000000 DM in ganzen Pfennigen: " + *text);
}

TKurvenbereich BereichLesen(const TOptionen& o) {
  // The defaults are the members' own initial values, in pfennigs like everything BetragLesen
  // returns.
  TKurvenbereich b;
  b.Von = BetragLesen(o, "von", b.Von);
  b.Bis = BetragLesen(o, "bis", b.Bis);
  b.Schritt = BetragLesen(o, "schritt", b.Schritt);
  // Dereferencing the option relies on the default step not being 0: a step of 0 can then only
  // come from a given text. A new default has to keep to that.
  if (b.Schritt == 0) throw EAufruf("Die Schrittweite --schritt muss größer als 0 sein: " + *o.Wert("schritt"));
  if (b.Von > b.Bis) {
    throw EAufruf("Der Anfang --von " + FestkommaText(BruttoAusPfennig(b.Von), 0, 2) +
                  " DM liegt über dem Ende --bis " + FestkommaText(BruttoAusPfennig(b.Bis), 0, 2) + " DM.");
  }
  // Asked last, when the step is known to be above 0 and the range to run upwards.
  if (b.Punkte() > kPunkteHoechstens) {
    throw EAufruf("Die Kurve hätte " + std::to_string(b.Punkte()) + " Punkte; höchstens " +
                  std::to_string(kPunkteHoechstens) + " gehen (größeres --schritt oder kleinerer Bereich).");
  }
  return b;
}

// A cell of the input columns: the option's text as read, a check box as "1" or "0".
std::string Zelle(const TEingabeTexte& t, TSpalte spalte, const std::string& brutto) {
  const auto schalter = [](bool an) { return std::string(an ? "1" : "0"); };
  switch (spalte) {
    // The texts are held in cp1252 and the CSV is written in UTF-8, so each text cell is converted
    // back.
    case TSpalte::Steuerklasse: return Utf8(t.Steuerklasse);
    case TSpalte::Kinder: return Utf8(t.Kinder);
    case TSpalte::FreibetragMonat: return Utf8(t.FreibetragMonat);
    // The one input cell that changes from row to row; the others repeat the options.
    case TSpalte::BruttoMonat: return brutto;
    case TSpalte::KVWert: return Utf8(t.KVWert);
    case TSpalte::KVProzent: return schalter(t.KVProzent);
    case TSpalte::PVWert: return Utf8(t.PVWert);
    case TSpalte::PVProzent: return schalter(t.PVProzent);
    case TSpalte::Kirchensteuersatz: return Utf8(t.Kirchensteuersatz);
    case TSpalte::Jahr: return Utf8(t.Jahr);
    case TSpalte::Beamter: return schalter(t.Beamter);
    case TSpalte::NeueBundeslaender: return schalter(t.NeueBundeslaender);
    case TSpalte::KindergeldDurchArbeitgeber: return schalter(t.KindergeldDurchArbeitgeber);
    case TSpalte::Empfaenger: return Utf8(t.Empfaenger);
    case TSpalte::Monat: return Utf8(t.Monat);
    // A curve starts from gross amounts, so there is no wanted net and the cell stays empty.
    case TSpalte::NettoMonat: break;
  }
  return {};
}

// The rows `salrix stapel` writes for the curve's grosses with every input column, and the
// marginal rate after its Fehler column.
std::string KurveAlsCsv(const TLohnkurve& kurve, const TEingabeTexte& texte) {
  std::vector<std::string> kopf;
  // The column number doubles as the TSpalte value, here and in the row loop below. Both loops
  // must run over the same range, or cells would stand under the wrong names.
  for (std::size_t i = 0; i < kFeldspalten; ++i) kopf.emplace_back(Spaltenname(static_cast<TSpalte>(i)));
  std::string csv = AusgabekopfBilden(kopf);
  // Inserting one character before the end puts the name ahead of the header's line feed. This
  // depends on AusgabekopfBilden ending the line with a single LF; with CR LF the name would land
  // between the two.
  csv.insert(csv.size() - 1, ",Grenzbelastung");
  for (const TKurvenpunkt& p : kurve.Punkte) {
    // Formatted from the point's pfennigs, since texte knows only the one gross of the options.
    const std::string brutto = FestkommaText(BruttoAusPfennig(p.Brutto), 0, 2);
    for (std::size_t i = 0; i < kFeldspalten; ++i) {
      if (i) csv += ',';
      CsvFeldAnhaengen(csv, Zelle(texte, static_cast<TSpalte>(i), brutto));
    }
    ErgebnisspaltenAnhaengen(csv, p.Ergebnis, TZahlform{}, ',');
    // The first comma opens the Fehler cell, which stays empty, and the second opens
    // Grenzbelastung.
    csv += ",,";
    csv += Abrechnungsbetrag(p.Grenzbelastung);
    csv += '\n';
  }
  return csv;
}

// Ties an option name to its picture format, so a further format needs an entry in the table below
// and its option in KurveOptionen.
struct TAusgabe {
  const char* Option;
  TKurvenbildart Art;
};
constexpr TAusgabe kBildausgaben[] = {
    {"png", TKurvenbildart::Png}, {"svg", TKurvenbildart::Svg}, {"pdf", TKurvenbildart::Pdf}};

}  // namespace

std::vector<TOptionDefinition> KurveOptionen() {
  std::vector<TOptionDefinition> o = kEingabeOptionen;
  o.insert(o.end(), {{"von", true},
                     {"bis", true},
                     {"schritt", true},
                     {"png", true, 0, plattform::Datei("png")},
                     {"svg", true, 0, plattform::Datei("svg")},
                     {"pdf", true, 0, plattform::Datei("pdf")},
                     {"csv", true, 0, plattform::Datei("csv")},
                     {"fenster", false},
                     {"breite", true},
                     {"hoehe", true}});
  return o;
}

int Kurve(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, KurveOptionen());
  if (o.Hilfe) {
    std::cout << kKopf << kEingabeHilfe << kFuss;
    return kErfolg;
  }
  ArgumenteHoechstens(o, 0);

  const TAusgabe* bild = nullptr;
  const std::string* csv = o.Wert("csv");
  // Counts every requested output, so --png with --csv gives 2 and is refused. Once the count is
  // 1, a null csv and a null bild together can only mean --fenster, which the end of the function
  // relies on.
  int ausgaben = (o.Gesetzt("fenster") ? 1 : 0) + (csv ? 1 : 0);
  for (const TAusgabe& a : kBildausgaben) {
    if (o.Wert(a.Option)) {
      bild = &a;
      ++ausgaben;
    }
  }
  if (ausgaben == 0) throw EAufruf("Es fehlt die Ausgabe: --png, --svg, --pdf oder --csv DATEI, oder --fenster.");
  if (ausgaben > 1) throw EAufruf("Nur eine Ausgabe auf einmal: --png, --svg, --pdf, --csv oder --fenster.");
  // Tested on the options themselves: OptionGanzzahl below fills in 1200 and 800, after which a
  // given size could not be told from a default.
  if (csv && (o.Wert("breite") || o.Wert("hoehe"))) {
    throw EAufruf("Die Optionen --breite und --hoehe gelten nur für ein Bild, nicht für --csv.");
  }
  const TKurvenbereich bereich = BereichLesen(o);
  const int breite = OptionGanzzahl(o, "breite", 100, 10000, 1200);
  const int hoehe = OptionGanzzahl(o, "hoehe", 100, 10000, 800);

  std::string tabellenStart;
  TLohnEingabe eingabe;
  TLohnErgebnis ergebnis;
  const TEingabeTexte texte = TexteAusOptionen(o);
  // Brings out an unusable input before the curve is begun and fills eingabe for it; this ergebnis
  // is not used further.
  if (const auto fehler = Abrechnen(texte, tabellenStart, eingabe, ergebnis)) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  TLohnkurve kurve;
  if (const auto fehler = Berechnen([&] { kurve = LohnkurveBerechnen(eingabe, bereich); })) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  if (csv) {
    const std::string zeilen = KurveAlsCsv(kurve, texte);
    // The rows are complete at this point, so neither destination receives part of a curve because
    // of a calculation error.
    if (*csv == "-") {
      std::cout << zeilen;
    } else {
      plattform::DateiErsetzen(*csv, zeilen);
    }
    return kErfolg;
  }
  // The window's return value becomes the exit code, unlike the file outputs, which return success
  // once written.
  if (bild == nullptr) return KurveZeigen(kurve, breite, hoehe, kOhneFenstersystem.data());
  // The option has a value here, because bild was set only where Wert returned one.
  KurveSchreiben(kurve, bild->Art, *o.Wert(bild->Option), breite, hoehe);
  return kErfolg;
}

}  // namespace salrix::cli
