#include <iostream>
#include <string>

#include "calc/cli/abrechnen.h"
#include "calc/cli/abrechnung_ausgabe.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehle.h"
#include "calc/cli/kurve_ausgabe.h"
#include "calc/engine/bruttosuche.h"
#include "calc/engine/zahlen.h"
#include "calc/reports/lohnkurve.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kKopf = R"(Aufruf: salrix kurve [OPTIONEN] [--von DM] [--bis DM] [--schritt DM]
                    (--png DATEI | --svg DATEI | --pdf DATEI) [--breite PX --hoehe PX]
       salrix kurve [OPTIONEN] [--von DM] [--bis DM] [--schritt DM] --fenster [--breite PX --hoehe PX]

Zeichnet, wohin der Bruttolohn eines Monats geht, über einen Bereich von Bruttolöhnen: als
gestapelte Flächen der Auszahlungsbetrag, Lohnsteuer, Solidaritätszuschlag, Kirchensteuer und
die vier Beiträge, zusammen der Bruttolohn (Arbeitgeberzuschüsse und Kindergeld, die die
Auszahlung über den Bruttolohn hinaus enthält, unter der Achse); dazu auf einer zweiten Achse
die Grenzbelastung, der Anteil der nächsten 100 DM Bruttolohn, der an Steuern und Beiträge
geht, und die Beitragsbemessungsgrenzen des Jahres. Jeder Bruttolohn wird wie mit
"salrix abrechnung --brutto" berechnet; die übrigen Optionen sind die von "abrechnung".

  --von DM                   kleinster Bruttolohn (Vorgabe 0)
  --bis DM                   größter Bruttolohn (Vorgabe 15000)
  --schritt DM               Abstand der Bruttolöhne (Vorgabe 10); Beträge von 0 bis 1000000 DM
                             in ganzen Pfennigen, höchstens 100000 Bruttolöhne
)";

constexpr std::string_view kFuss = R"(  --png DATEI                das Bild als PNG-Datei
  --svg DATEI                das Bild als SVG-Datei
  --pdf DATEI                das Bild als PDF-Datei (eine Seite A4 quer)
  --fenster                  das Bild in einem eigenen Fenster (Esc schließt es)
  --breite PX, --hoehe PX    Größe des Bildes in Bildpunkten, 100 bis 10000 (Vorgabe 1200 x 800)
  --help                     diese Hilfe

Die Dateien werden ohne Bildschirm gezeichnet und erst am Ende ganz geschrieben: eine vorhandene
Datei bleibt bei einem Fehler, wie sie war.
Rückgabewert: 0 bei Erfolg, 2 bei falschem Aufruf, ungültiger Steuerklasse oder wenn die Datei
nicht geschrieben werden kann.
)";

constexpr std::string_view kOhneFenstersystem =
    "salrix: Das Fenster der Kurve kann nicht ge\xC3\xB6" "ffnet werden: Es ist keine grafische Sitzung "
    "erreichbar (DISPLAY oder WAYLAND_DISPLAY).\n"
    "Ohne Fenster zeichnet sie in eine Datei: salrix kurve --png DATEI\n";

constexpr std::int64_t kPunkteHoechstens = 100'000;

// A gross of the range: an amount of 0 to 1 000 000 DM in whole pfennigs, read like the window's
// amounts; `vorgabe` when the option is not given.
std::int64_t BetragLesen(const TOptionen& o, std::string_view name, std::int64_t vorgabe) {
  const std::string* text = o.Wert(name);
  if (text == nullptr) return vorgabe;
  const TDezimalGelesen betrag = KommaDezimalLesen(OptionstextCp1252(o, name, ""));
  if (betrag.Fehlerposition == 0 && betrag.Wert >= 0.0L) {
    const std::int64_t pfennig = PfennigAbBetrag(betrag.Wert);
    if (pfennig <= kBruttoSucheBisPfennig && BruttoAusPfennig(pfennig) == betrag.Wert) return pfennig;
  }
  if (name == "schritt" && betrag.Fehlerposition == 0 && betrag.Wert <= 0.0L) {
    throw EAufruf("Die Schrittweite --schritt muss größer als 0 sein: " + *text);
  }
  throw EAufruf("Die Option --" + std::string(name) +
                " erwartet einen Betrag von 0 bis 1000000 DM in ganzen Pfennigen: " + *text);
}

TKurvenbereich BereichLesen(const TOptionen& o) {
  TKurvenbereich b;
  b.Von = BetragLesen(o, "von", b.Von);
  b.Bis = BetragLesen(o, "bis", b.Bis);
  b.Schritt = BetragLesen(o, "schritt", b.Schritt);
  if (b.Schritt == 0) throw EAufruf("Die Schrittweite --schritt muss größer als 0 sein: " + *o.Wert("schritt"));
  if (b.Von > b.Bis) {
    throw EAufruf("Der Anfang --von " + FestkommaText(BruttoAusPfennig(b.Von), 0, 2) + " DM liegt über dem Ende --bis " +
                  FestkommaText(BruttoAusPfennig(b.Bis), 0, 2) + " DM.");
  }
  if (b.Punkte() > kPunkteHoechstens) {
    throw EAufruf("Die Kurve hätte " + std::to_string(b.Punkte()) + " Punkte; höchstens " +
                  std::to_string(kPunkteHoechstens) + " gehen (größeres --schritt oder kleinerer Bereich).");
  }
  return b;
}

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
  int ausgaben = o.Gesetzt("fenster") ? 1 : 0;
  for (const TAusgabe& a : kBildausgaben) {
    if (o.Wert(a.Option)) {
      bild = &a;
      ++ausgaben;
    }
  }
  if (ausgaben == 0) throw EAufruf("Es fehlt die Ausgabe: --png, --svg oder --pdf DATEI, oder --fenster.");
  if (ausgaben > 1) throw EAufruf("Nur eine Ausgabe auf einmal: --png, --svg, --pdf oder --fenster.");
  const TKurvenbereich bereich = BereichLesen(o);
  const int breite = OptionGanzzahl(o, "breite", 100, 10000, 1200);
  const int hoehe = OptionGanzzahl(o, "hoehe", 100, 10000, 800);

  std::string tabellenStart;
  TLohnEingabe eingabe;
  TLohnErgebnis ergebnis;
  if (const auto fehler = Abrechnen(TexteAusOptionen(o), tabellenStart, eingabe, ergebnis)) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  TLohnkurve kurve;
  if (const auto fehler = Berechnen([&] { kurve = LohnkurveBerechnen(eingabe, bereich); })) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  if (bild == nullptr) return KurveZeigen(kurve, breite, hoehe, kOhneFenstersystem.data());
  KurveSchreiben(kurve, bild->Art, *o.Wert(bild->Option), breite, hoehe);
  return kErfolg;
}

}  // namespace salrix::cli
