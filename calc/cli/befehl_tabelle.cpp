/*
 * Works out a monthly wage tax table from command-line arguments and writes it as plain text, CSV
 * or a printed PDF. Tabelle parses the options and either passes finished lines to PdfDrucken or
 * gathers the whole output in one string for stdout. Both routes calculate inside Berechnen; a
 * message it returns goes to stderr and ends the call with kAufruffehler before any table is
 * written.
 */
#include <charconv>
#include <iostream>

#include "calc/cli/abrechnen.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehl.h"
#include "calc/cli/csv.h"
#include "calc/cli/pdf_ausgabe.h"
#include "calc/engine/eingabe_lesen.h"
#include "calc/reports/druckauftrag.h"
#include "calc/reports/lohnsteuertabelle.h"
#include "calc/reports/tabellendruck.h"

namespace salrix::cli {
namespace {

// Printed exactly as it stands. Its ranges and defaults are written by hand, so a change to the
// limits in PdfDrucken or to kGroesseVorgabe has to be repeated here.
constexpr std::string_view kHilfe = R"(Aufruf: salrix tabelle [--start TEXT] [--jahr TEXT] [--beamter] [--csv]
       salrix tabelle [--start TEXT] [--jahr TEXT] [--beamter] --pdf DATEI [--hochformat]
                      [--seiten N] [--schrift NAME] [--groesse PUNKTE]

Gibt die monatliche Lohnsteuertabelle aus: 41 Lohnstufen zu 4,50 DM ab dem Startwert, je
Stufe die Steuerklassen I bis VI mit Lohnsteuer, Solidaritätszuschlag und Kirchensteuer 8 %
und 9 % für 0 bis 3,0 Kinderfreibeträge (Klassen V und VI nur 0).

  --start TEXT      monatliches Einkommen, ab dem die Tabelle beginnt (Vorgabe "4500";
                    höchstens 15 Zeichen werden gelesen, ein ungültiger Text zählt als 0)
  --jahr TEXT       Abrechnungsjahr, 1996 oder 1997 (Vorgabe "1997")
  --beamter         besondere Lohnsteuertabelle für Beamte
  --csv             dieselben Zellen als CSV, eine Zeile je Lohn, Klasse und
                    Kinderfreibetrag
  --pdf DATEI       die Tabelle gedruckt, wie das Fenster sie druckt, als PDF-Datei: Seiten
                    mit ganzen Lohnstufen, Kopfzeilen und Spaltenlinien, der Titel auf
                    Seite 1; ohne Fenster und Bildschirm. Eine vorhandene Datei wird erst am
                    Ende ersetzt.
  --hochformat      hochkant drucken (Vorgabe quer)
  --seiten N        höchstens N Seiten, 0 bis 9 (Vorgabe 0: alle Seiten)
  --schrift NAME    Druckschrift, nichtproportional (Vorgabe "Courier New"); ein Name ohne
                    installierte nichtproportionale Schrift druckt mit einer Warnung in
                    "Courier New", wie das Fenster
  --groesse PUNKTE  Schriftgröße in Punkten, 1 bis 72 (Vorgabe 6)
  --help            diese Hilfe

Rückgabewert: 0 bei Erfolg, 2 bei falschem Aufruf oder wenn die Datei nicht geschrieben
werden kann.
)";

// The flag after each name marks an option that takes a value. Those are queried through Wert or
// the Option... helpers, the plain switches through Gesetzt.
const std::vector<TOptionDefinition> kOptionen = {{"start", true},
                                                  {"jahr", true},
                                                  {"beamter", false},
                                                  {"csv", false},
                                                  {"pdf", true, 0, plattform::Datei("pdf")},
                                                  {"hochformat", false},
                                                  {"seiten", true},
                                                  {"schrift", true},
                                                  {"groesse", true}};

// The print options' defaults are those of SALRIX.INI.
constexpr int kSeitenVorgabe = 0;
constexpr int kGroesseVorgabe = 6;

// Requires that --pdf was given, because the result of Wert("pdf") is dereferenced without a test;
// Tabelle calls this only after checking it.
void PdfDrucken(const TOptionen& o, const std::vector<std::string>& zeilen, int jahr) {
  const int seiten = OptionGanzzahl(o, "seiten", 0, 9, kSeitenVorgabe);
  const plattform::TSchrift schrift{OptionstextCp1252(o, "schrift", kTabellenschrift),
                                    OptionGanzzahl(o, "groesse", 1, 72, kGroesseVorgabe)};
  const bool querformat = !o.Gesetzt("hochformat");
  InPdfDrucken(*o.Wert("pdf"), [&](plattform::TDrucker& drucker) {
    TPrintSet druckrichtung(drucker);
    // The window's font dialog offers fixed-pitch fonts only; here the same rule takes the place
    // of a name it would not offer, and says so.
    if (Tabellenschriftname(drucker, schrift.Name) != schrift.Name) {
      // Only a warning: printing goes on, and the requested name is still what TabelleDrucken
      // receives in schrift.
      std::cerr << "salrix: \"" << Utf8(schrift.Name) << "\" ist keine installierte nichtproportionale Schrift; "
                << "die Tabelle wird in \"" << kTabellenschrift << "\" gedruckt.\n";
    }
    TabelleDrucken(drucker, druckrichtung, zeilen, Tabellentitel(jahr), kVersionstext,
                   Tabellendokument(kVersionstext, jahr), schrift, querformat, seiten);
  });
}

}  // namespace

// Hands out a copy, so callers cannot alter the list Tabelle parses with. kOptionen is built
// during static initialisation, so a static initialiser in another source file must not rely on
// this call.
std::vector<TOptionDefinition> TabellenOptionen() { return kOptionen; }

int Tabelle(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, kOptionen);
  if (o.Hilfe) {
    std::cout << kHilfe;
    return kErfolg;
  }
  ArgumenteHoechstens(o, 0);

  // Without --start and --jahr the table of the window's design values.
  const TEingabeTexte entwurf;
  // The cut follows the conversion to cp1252, where one byte is one character, so it cannot split
  // a character as a cut through UTF-8 could. With a limit of 15, a text of 20 characters loses
  // its last five.
  const std::string tabellenStart = OptionstextCp1252(o, "start", entwurf.BruttoMonat).substr(0, kMaxBruttoLaenge);
  const std::int16_t jahr = JahrLesen(OptionstextCp1252(o, "jahr", entwurf.Jahr));
  const bool beamter = o.Gesetzt("beamter");

  if (o.Wert("pdf") != nullptr) {
    // Thrown before anything is calculated or written.
    if (o.Gesetzt("csv")) throw EAufruf("Die Optionen --csv und --pdf schließen einander aus.");
    std::vector<std::string> zeilen;
    // The lines come first, so that an overflow reads as in the other forms and writes no file.
    if (const auto fehler = Berechnen([&] { zeilen = LohnsteuertabelleZeilen(tabellenStart, beamter, jahr); })) {
      std::cerr << *fehler << '\n';
      return kAufruffehler;
    }
    PdfDrucken(o, zeilen, jahr);
    return kErfolg;
  }
  for (const char* nurPdf : {"hochformat", "seiten", "schrift", "groesse"}) {
    // Reached only without --pdf, since that branch has returned. Both queries are needed because
    // hochformat is a switch while the other three carry values.
    if (o.Gesetzt(nurPdf) || o.Wert(nurPdf) != nullptr)
      throw EAufruf("Die Option --" + std::string(nurPdf) + " gilt nur mit --pdf.");
  }

  // Collects everything before printing, so a calculation that fails halfway leaves no partial
  // table on stdout.
  std::string aus;
  const auto csvZeile = [&aus](long double lohn, std::uint8_t klasse, long double kinder, const TTabellenzelle& z) {
    ZahlAnhaengen(aus, lohn);
    aus += ',';
    // to_string promotes the 8-bit class to int, so class 3 becomes the digit "3"; appending
    // klasse itself would add the control character with code 3.
    aus += std::to_string(klasse);
    aus += ',';
    ZahlAnhaengen(aus, kinder);
    // This order has to match the last four names of the header line set below.
    for (const long double betrag : {z.Lohnsteuer, z.Solidaritaetszuschlag, z.Kirchensteuer8, z.Kirchensteuer9}) {
      aus += ',';
      ZahlAnhaengen(aus, betrag);
    }
    aus += '\n';
  };
  // A start beyond the 80-bit range ends in the engine's overflow, as in abrechnung.
  const auto fehler = Berechnen([&] {
    if (o.Gesetzt("csv")) {
      aus = "Lohn,Steuerklasse,Kinderfreibetraege,Lohnsteuer,Solidaritaetszuschlag,Kirchensteuer8,Kirchensteuer9\n";
      TabellenzellenDurchlaufen(tabellenStart, beamter, jahr, csvZeile);
    } else {
      // Each line goes through Utf8 here, whereas the PDF branch passes its lines on unconverted.
      for (const std::string& zeile : LohnsteuertabelleZeilen(tabellenStart, beamter, jahr)) {
        aus += Utf8(zeile);
        aus += '\n';
      }
    }
  });
  if (fehler) {
    std::cerr << *fehler << '\n';
    return kAufruffehler;
  }
  std::cout << aus;
  return kErfolg;
}

}  // namespace salrix::cli
