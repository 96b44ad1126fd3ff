/*
 * Computes a CSV file of pay slips and writes the rows back with their results, on request with a
 * printed PDF page per row. Stapel checks the call, FormLesen settles the input and output forms,
 * and the header is read before the output is opened. Rechnen then drives StapelRechnen, which
 * hands finished text to TAusgabe and, when printing, each row to a page callback. An existing
 * file is replaced only in Abschliessen, after the whole run. Faults of the CSV end the run with
 * exit code 2, while rows that cannot be computed lead to 1.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "calc/cli/ausgabe.h"
#include "calc/cli/befehl.h"
#include "calc/cli/csv.h"
#include "calc/cli/pdf_ausgabe.h"
#include "calc/cli/stapel_lauf.h"
#include "calc/reports/abrechnungsdruck.h"
#include "calc/reports/abrechnungstexte.h"
#include "calc/reports/druckauftrag.h"
#include "platform/befehlszeile/standardkanaele.h"
#include "platform/datei/ersetzende_datei.h"
#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kHilfe =
    R"HILFE(Aufruf: salrix stapel [OPTIONEN] EINGABE.csv [AUSGABE.csv] [--pdf AUSGABE.pdf]

Berechnet viele Gehaltsabrechnungen auf einmal. Die erste Zeile der Eingabe nennt die
Spalten, in beliebiger Reihenfolge und Auswahl aus:

  Steuerklasse,Kinder,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,
  Kirchensteuersatz,Jahr,Beamter,NeueBundeslaender,KindergeldDurchArbeitgeber,Empfaenger,
  Monat,NettoMonat

Fehlende Spalten nehmen die Vorgaben des Fensters an. Statt BruttoMonat nennt die Spalte
NettoMonat den gewünschten Nettolohn: Zu jeder Zeile wird dann der Bruttolohn gesucht wie
mit "salrix brutto" und in der Spalte BruttoMonat vor den Ergebnissen ausgegeben.

Jede Zelle ist ein Text, der nach der Regel seines Eingabefeldes gelesen wird; Schalter sind
"1" oder "0". Eine Zelle eines Betrags, der Kinder oder des Jahres, die keine Zahl ist
("4.500,00" ohne --dezimalkomma, "viel"), lässt ihre Zeile scheitern
(Fehler: "Feld BruttoMonat ist keine Zahl: »viel«"), statt wie im Fenster als 0 zu zählen;
eine leere Zelle gilt wie ein leeres Eingabefeld. Scheitern Zeilen, nennt am Ende eine Zeile
auf der Standardfehlerausgabe, wie viele und die erste
("3 von 1000 Zeilen mit Fehlern (erste: Zeile 17)").

Die Ausgabe wiederholt die Spalten der Eingabe, wie sie dastehen, und fügt jedes
Ergebnisfeld und die Spalte Fehler an. Ohne AUSGABE.csv geht sie auf die Standardausgabe;
EINGABE "-" liest die Standardeingabe. CSV nach RFC 4180, Felder mit Trennzeichen,
Anführungszeichen oder Zeilenumbruch in Anführungszeichen; die Zeilen der Ausgabe enden wie
die Kopfzeile der Eingabe (CR LF oder LF).

Die Beträge stehen so da, wie die Gehaltsabrechnung sie zeigt: mit zwei Nachkommastellen,
kaufmännisch gerundet, Abzüge (Lohnsteuer, Solidaritätszuschlag, Kirchensteuer, Renten- und
Arbeitslosenversicherung, Beiträge zur Kranken- und Pflegeversicherung) negativ, Zuschüsse
des Arbeitgebers, Kindergeld, Brutto und Auszahlung positiv, eine Null immer als "0.00". Die
drei Jahreswerte (Vorsorgepauschale, JahresLohnsteuer, JahressteuerMitKinderfreibetraegen),
die die Abrechnung nicht zeigt, stehen ebenso mit zwei Stellen da.

Optionen der Eingabe (die Ausgabe folgt ihnen, wenn keine --ausgabe-… es anders sagt):
  --trennzeichen Z    trennt die Spalten mit Z: "," (Vorgabe), ";" oder "\t" (Tabulator)
  --dezimalkomma      Beträge mit "," als Dezimalzeichen und "." als Tausenderpunkt
                      ("4.500,00"); die Ausgabe schreibt "2621,82"
  --zeichensatz ZS    utf-8 (Vorgabe) oder cp1252 (Windows)
  --excel             eine Datei, wie eine deutsche Tabellenkalkulation sie speichert: steht
                      für --trennzeichen ';' --dezimalkomma --zeichensatz cp1252; jede
                      dieser Optionen daneben gilt vor ihr (--excel --zeichensatz utf-8)

Optionen der Ausgabe:
  --ausgabe-trennzeichen Z      "," ";" oder "\t"; ist es das Dezimalzeichen, stehen die
                                Beträge in Anführungszeichen
  --ausgabe-dezimalkomma        Beträge mit "," (ohne Tausenderpunkt)
  --ausgabe-dezimalpunkt        Beträge mit "."
  --ausgabe-zeichensatz ZS      utf-8 oder cp1252 (was cp1252 nicht kennt, wird "?")
  --ausgabe-zeilenende lf|crlf  die Zeilen enden mit LF oder CR LF
  --exakt             schreibt jeden Betrag genau, wie er gerechnet ist: der kürzeste Text,
                      der denselben 80-Bit-Wert ergibt, Abzüge positiv (Lohnsteuer 868.08,
                      Krankenversicherung -303.75000000000000003)

Abrechnungen drucken:
  --pdf DATEI         schreibt für jede Zeile, die sich berechnen lässt, eine Seite in die
                      PDF-Datei, wie der Druckknopf des Fensters die Abrechnung druckt, in
                      der Reihenfolge der Eingabe; eine Zeile mit Fehler bekommt keine und
                      wird auf der Standardfehlerausgabe genannt
                      ("Zeile 17 (keine Seite): …"). Ohne AUSGABE.csv gibt es dann keine
                      CSV-Ausgabe ("-" schreibt sie auf die Standardausgabe). Ohne Fenster
                      und Bildschirm; die Datei wird Seite für Seite geschrieben und ersetzt
                      eine vorhandene erst am Ende.

Weitere Optionen:
  --threads N         rechnet auf N Threads, 1 bis 256 (Vorgabe: so viele, wie der Rechner
                      Kerne hat). Ausgabe, Meldungen und Rückgabewert sind dieselben wie mit
                      einem Thread; --threads 1 rechnet ohne weitere Threads.

Rückgabewert: 0 bei Erfolg, 1 wenn eine Zeile nicht berechnet werden konnte, 2 bei falschem
Aufruf, einer fehlerhaften Zeile oder einem Dateifehler (eine schon vorhandene AUSGABE.csv
bleibt dann unverändert).
)HILFE";

// The pay slip fields are missing here on purpose of the format: they come from the columns of the
// input, so these options describe only files and the run.
const std::vector<TOptionDefinition> kOptionen = {
    {"threads", true},
    {"exakt", false},
    {"trennzeichen", true},
    {"dezimalkomma", false},
    {"zeichensatz", true},
    {"excel", false},
    {"ausgabe-trennzeichen", true},
    {"ausgabe-dezimalkomma", false},
    {"ausgabe-dezimalpunkt", false},
    {"ausgabe-zeichensatz", true},
    {"ausgabe-zeilenende", true},
    {"pdf", true, 0, plattform::Datei("pdf")},
};

// Folds ASCII letters only and ignores the locale; bytes of UTF-8 characters pass unchanged.
std::string Klein(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

char TrennzeichenLesen(const TOptionen& o, std::string_view name, char vorgabe) {
  const std::string* wert = o.Wert(name);
  if (wert == nullptr) return vorgabe;
  if (*wert == "," || *wert == ";" || *wert == "\t") return (*wert)[0];
  // A shell passes '\t' on as a backslash and a t, so that two-character text is accepted beside a
  // real tab and the word "tab" in any case.
  if (*wert == "\\t" || Klein(*wert) == "tab") return '\t';
  throw EAufruf("Die Option --" + std::string(name) + " erwartet \",\", \";\" oder \"\\t\" (Tabulator): " + *wert);
}

TZeichensatz ZeichensatzLesen(const TOptionen& o, std::string_view name, TZeichensatz vorgabe) {
  const std::string* wert = o.Wert(name);
  if (wert == nullptr) return vorgabe;
  const std::string klein = Klein(*wert);
  if (klein == "utf-8" || klein == "utf8") return TZeichensatz::Utf8;
  if (klein == "cp1252" || klein == "windows-1252") return TZeichensatz::Cp1252;
  throw EAufruf("Die Option --" + std::string(name) + " erwartet utf-8 oder cp1252: " + *wert);
}

// The forms of the call; the line end comes from the header unless --ausgabe-zeilenende names it.
TStapelform FormLesen(const TOptionen& o) {
  // --excel reads a file as a German spreadsheet saves it; each of its parts can be set apart.
  const bool excel = o.Gesetzt("excel");
  // The input side is settled first, because the output settings take their defaults from it.
  TStapelform f;
  // --excel only changes the default, so an explicit option wins: --excel --trennzeichen , reads
  // commas, still with decimal commas and cp1252.
  f.Eingabe.Trennzeichen = TrennzeichenLesen(o, "trennzeichen", excel ? ';' : ',');
  f.Eingabe.Zeichensatz = ZeichensatzLesen(o, "zeichensatz", excel ? TZeichensatz::Cp1252 : TZeichensatz::Utf8);
  // There is no input option for a decimal point, so --excel cannot be combined with one;
  // --ausgabe-dezimalpunkt affects the output alone.
  f.Dezimalkomma = excel || o.Gesetzt("dezimalkomma");
  // With --excel --ausgabe-zeichensatz utf-8 the output keeps the semicolon and the decimal comma
  // and changes only its character set.
  f.Ausgabe.Trennzeichen = TrennzeichenLesen(o, "ausgabe-trennzeichen", f.Eingabe.Trennzeichen);
  f.Ausgabe.Zeichensatz = ZeichensatzLesen(o, "ausgabe-zeichensatz", f.Eingabe.Zeichensatz);
  if (o.Gesetzt("ausgabe-dezimalkomma") && o.Gesetzt("ausgabe-dezimalpunkt")) {
    throw EAufruf("Die Optionen --ausgabe-dezimalkomma und --ausgabe-dezimalpunkt schlie\u00DFen einander aus.");
  }
  // An explicit output option decides, otherwise the input's form carries over: --dezimalkomma
  // alone writes commas, together with --ausgabe-dezimalpunkt it writes points, and
  // --ausgabe-dezimalkomma alone writes commas for an input with points.
  const bool komma = o.Gesetzt("ausgabe-dezimalkomma") || (f.Dezimalkomma && !o.Gesetzt("ausgabe-dezimalpunkt"));
  f.Zahlen.Dezimalzeichen = komma ? ',' : '.';
  f.Zahlen.Exakt = o.Gesetzt("exakt");
  // When the option is missing, Zeilenende is left for Stapel to fill in, since the header has not
  // been read yet.
  if (const std::string* ende = o.Wert("ausgabe-zeilenende")) {
    const std::string klein = Klein(*ende);
    if (klein != "lf" && klein != "crlf") {
      throw EAufruf("Die Option --ausgabe-zeilenende erwartet lf oder crlf: " + *ende);
    }
    f.Zeilenende = klein == "crlf" ? "\r\n" : "\n";
  }
  return f;
}

// What the messages about another dialect add: the option that reads the file.
constexpr std::string_view kTabellenkalkulation = "wie eine deutsche Tabellenkalkulation sie speichert";

// Receives the separator that would have suited the header, as carried by ECsvTrennzeichen. The
// default branch words its advice for the comma, so a further separator needs a case of its own.
std::string TrennzeichenHinweis(char passend) {
  switch (passend) {
    case ';':
      return "Die Kopfzeile trennt ihre Spalten mit \";\": --trennzeichen ';' liest sie so, --excel zudem mit "
             "Dezimalkomma und in cp1252, " +
             std::string(kTabellenkalkulation) + ".";
    case '\t': return "Die Kopfzeile trennt ihre Spalten mit Tabulatoren: --trennzeichen '\\t' liest sie so.";
    default: return "Die Kopfzeile trennt ihre Spalten mit \",\": --trennzeichen , liest sie so.";
  }
}

std::string ZeichensatzHinweis(TZeichensatz passend) {
  if (passend == TZeichensatz::Cp1252) {
    return "In cp1252 (Windows) ist es ein Text: --zeichensatz cp1252 liest die Datei so, --excel zudem mit \";\" "
           "und Dezimalkomma, " +
           std::string(kTabellenkalkulation) + ".";
  }
  // Also valid beside --excel, because an explicit character set goes before the one --excel
  // implies.
  return "--zeichensatz utf-8 liest sie so (auch zusammen mit --excel).";
}

// More threads than this are a mistake of the call.
constexpr int kHoechstFaeden = 256;

// The input file, closed at the end; standard input stays open.
class TEingabe {
 public:
  // A failed open is kept as a negative descriptor instead of thrown; the caller has to test Fd()
  // before reading and can still find the cause in errno.
  explicit TEingabe(const std::string& pfad)
      : fd_(pfad == "-" ? STDIN_FILENO : ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TEingabe() {
    // The comparison leaves out both standard input, descriptor 0, and the -1 of a failed open.
    if (fd_ > STDIN_FILENO) ::close(fd_);
  }
  // A copy would close the same descriptor a second time, perhaps after the number had been given
  // to another file.
  TEingabe(const TEingabe&) = delete;
  TEingabe& operator=(const TEingabe&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// Standard output, or a file that is replaced only once the whole run has succeeded, so that a
// run that fails leaves an existing output file as it was.
class TAusgabe {
 public:
  // "-" is standard output; with `keine` nothing is written (a PDF file alone is asked for).
  TAusgabe(const std::string& pfad, bool keine) : keine_(keine) {
    // An empty path counts as standard output, like "-". datei_ therefore holds a value only for a
    // real file, and the other methods choose their way by it.
    if (!keine && !pfad.empty() && pfad != "-") datei_.emplace(pfad);
  }

  void Schreiben(std::string_view text) {
    if (keine_) return;
    if (datei_) {
      datei_->Schreiben(text);
    } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
      // A short count is a failed write, and throwing stops the run instead of computing rows
      // nobody receives.
      throw plattform::EStandardausgabe();
    }
  }

  // On a thread of its own, the pages of the file being replaced are given back while the rows
  // are computed: freed in the rename, they would hold up the end. Nothing when the system gives
  // no thread.
  std::jthread AlteSeitenFreigebenNebenher() {
    // An empty jthread has nothing to join, so the caller can hold the result without asking
    // whether a thread runs.
    if (!datei_) return {};
    try {
      // The thread uses this object through its pointer, so the TAusgabe must stay in place and
      // outlive the jthread, whose destructor waits for the work to end. It can run alongside
      // Schreiben.
      return std::jthread([this] { datei_->AlteSeitenFreigeben(); });
    } catch (const std::system_error&) {
      // Giving pages back early only saves time, so a refused thread is no reason to fail the run.
      return {};
    }
  }

  // Must be called last and only on success: it is the step that puts the new file in place of the
  // old one.
  void Abschliessen() {
    if (datei_) {
      datei_->Abschliessen();
    } else if (!keine_) {
      // fwrite may have done no more than fill the stdio buffer, so a write error can first show
      // when the buffer is emptied here.
      plattform::StandardausgabeLeeren();
    }
  }

 private:
  bool keine_;
  std::optional<plattform::TErsetzendeDatei> datei_;
};

// With pages, blocks of this many rows: a row's page takes more room than its line, and the
// pages, not the rows, take the time.
constexpr std::size_t kZeilenJeSeitenblock = 256;

// The rows of the input, and with `pdf` a pay slip page of each into that file, as the window's
// printer button prints it; a row without one is named on standard error.
TStapelbilanz Rechnen(TCsvLeser& leser, const TStapelkopf& kopf, TStapelEinstellungen einstellungen, TAusgabe& ausgabe,
                      const std::string* pdf) {
  const auto schreiben = [&](std::string_view text) { ausgabe.Schreiben(text); };
  // Without a PDF no page callback is passed, and the block size stays as the settings give it.
  if (pdf == nullptr) return StapelRechnen(leser, kopf, einstellungen, schreiben);
  // einstellungen is a copy, so the smaller blocks do not reach the caller's settings.
  einstellungen.ZeilenProBlock = kZeilenJeSeitenblock;
  TStapelbilanz bilanz;
  // Both the count and bilanz live outside the callback, because they are needed after the PDF job
  // has ended.
  std::uint64_t seiten = 0;
  InPdfDrucken(*pdf, [&](plattform::TDrucker& drucker) {
    TPrintSet druckrichtung(drucker);
    TAbrechnungsstapelDruck druck(drucker, druckrichtung, kVersionstext,
                                  std::string(kVersionstext) + " Gehaltsabrechnungen");
    // The callback writes to the printer and to standard error without a lock, so it counts on
    // StapelRechnen handing over one row at a time and in input order; the page order in the file
    // follows from that.
    const TSeitenabnehmer seite = [&](const TStapelseite& s) {
      // A row with an error is only named here. It is counted in bilanz, from which the exit code
      // and the closing message come.
      if (!s.Fehler.empty()) {
        std::cerr << "Zeile " << s.Zeile << " (keine Seite): " << s.Fehler << '\n';
        return;
      }
      // The page is formed from the row's computed input and result as well as its texts, so
      // nothing is calculated a second time for printing.
      const TAbrechnungstexte texte = AbrechnungstexteBilden(s.Eingabe, s.Ergebnis);
      druck.Seite(texte.Label30.Text(), AbrechnungszeilenBilden(s.Texte, s.Eingabe.Kinder, texte));
    };
    bilanz = StapelRechnen(leser, kopf, einstellungen, schreiben, &seite);
    // Ends the document while the printer still exists, as drucker belongs to the enclosing
    // InPdfDrucken call.
    druck.Beenden();
    seiten = druck.Seiten();
  });
  // A notice and not a failure: the exit code still depends on bilanz.Fehlerzeilen alone.
  if (seiten == 0) {
    std::cerr << "salrix: Keine Zeile ergab eine Abrechnung: " << plattform::Sichtbar(*pdf)
              << " wird nicht geschrieben.\n";
  }
  return bilanz;
}

}  // namespace

std::vector<TOptionDefinition> StapelOptionen() { return kOptionen; }

int Stapel(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, kOptionen);
  if (o.Hilfe) {
    std::cout << kHilfe;
    return kErfolg;
  }
  // One or two plain arguments are allowed, so o.Argumente[0] exists from here on.
  if (o.Argumente.empty() || o.Argumente.size() > 2) {
    throw EAufruf("salrix stapel erwartet EINGABE.csv und h\u00F6chstens AUSGABE.csv.");
  }
  const std::string& eingabePfad = o.Argumente[0];
  const std::string ausgabePfad = o.Argumente.size() > 1 ? o.Argumente[1] : std::string();
  if (eingabePfad.empty()) throw EAufruf("Der Name der Eingabedatei ist leer.");
  // A missing second argument is also held as an empty string and means standard output. Without
  // this check, a script passing an empty variable would get its CSV there instead of a message.
  if (o.Argumente.size() > 1 && ausgabePfad.empty()) throw EAufruf("Der Name der Ausgabedatei ist leer.");
  const std::string eingabeName = plattform::Sichtbar(eingabePfad);
  TStapelEinstellungen einstellungen;
  // The range from 1 to 256 is tested only on a given value; the number of cores used as the
  // default is taken as it comes.
  einstellungen.Faeden = OptionGanzzahl(o, "threads", 1, kHoechstFaeden, VerfuegbareKerne());
  einstellungen.Form = FormLesen(o);
  // Remembered because the header can decide the line end only when the option is missing, and the
  // form itself does not tell the two apart here.
  const bool zeilenendeGegeben = o.Wert("ausgabe-zeilenende") != nullptr;
  const std::string* pdf = o.Wert("pdf");
  if (pdf != nullptr && pdf->empty()) throw EAufruf("Der Name der PDF-Datei ist leer.");

  // Declared outside the try block, so the descriptor stays open for as long as the reader inside
  // uses it.
  const TEingabe eingabe(eingabePfad);
  // errno is saved at once, before another call can overwrite it.
  int oeffnungsfehler = eingabe.Fd() < 0 ? errno : 0;
  struct stat st {};
  // Opening a directory for reading succeeds and only a later read would fail, so it is turned
  // into an open error here. If fstat itself fails, reading goes ahead.
  if (eingabe.Fd() >= 0 && ::fstat(eingabe.Fd(), &st) == 0 && S_ISDIR(st.st_mode)) oeffnungsfehler = EISDIR;
  if (oeffnungsfehler != 0) {
    std::cerr << "salrix: Kann " << eingabeName
              << " nicht \u00F6ffnen: " << plattform::SystemfehlerText(oeffnungsfehler) << '\n';
    return kAufruffehler;
  }

  try {
    TCsvLeser leser(eingabe.Fd(), einstellungen.Form.Eingabe);
    // A header that cannot be used throws here, before TAusgabe exists, so no output file has been
    // touched by then.
    const TStapelkopf kopf = StapelkopfLesen(leser);
    // The output's lines end as the input's header does.
    if (!zeilenendeGegeben) einstellungen.Form.Zeilenende = leser.EndeteMitCrLf() ? "\r\n" : "\n";
    // CSV output is left out only for a PDF without a second argument: "ein.csv --pdf aus.pdf"
    // writes pages alone, while a "-" after ein.csv sends the rows to standard output too.
    TAusgabe ausgabe(ausgabePfad, pdf != nullptr && o.Argumente.size() < 2);
    // --threads 1 starts no thread.
    const std::jthread freigeben = einstellungen.Faeden > 1 ? ausgabe.AlteSeitenFreigebenNebenher() : std::jthread();
    const TStapelbilanz bilanz = Rechnen(leser, kopf, einstellungen, ausgabe, pdf);
    // Reached also when single rows failed, so the output file is then replaced although the exit
    // code is 1. An exception skips this line and leaves the old file in place.
    ausgabe.Abschliessen();
    if (bilanz.Fehlerzeilen == 0) return kErfolg;
    std::cerr << bilanz.Fehlerzeilen << " von " << bilanz.Zeilen << " Zeilen mit Fehlern (erste: Zeile "
              << bilanz.ErsteFehlerzeile << ")\n";
    return kTeilweiseFehler;
  } catch (const ECsvTrennzeichen& f) {
    // The handlers for a wrong separator and a wrong character set come ahead of the one for other
    // CSV errors, because only they carry the fitting value from which the advice is formed.
    std::cerr << "salrix: " << eingabeName << ", " << f.what() << ' ' << TrennzeichenHinweis(f.Passend) << '\n';
    return kAufruffehler;
  } catch (const ECsvZeichensatz& f) {
    std::cerr << "salrix: " << eingabeName << ", " << f.what() << ' ' << ZeichensatzHinweis(f.Passend) << '\n';
    return kAufruffehler;
  } catch (const ECsvFehler& f) {
    std::cerr << "salrix: " << eingabeName << ", " << f.what() << '\n';
    return kAufruffehler;
  } catch (const ECsvLesefehler& f) {
    // Names the system's cause from the number kept in the exception, since errno may have changed
    // by the time it is caught.
    std::cerr << "salrix: Lesefehler in " << eingabeName << ": " << plattform::SystemfehlerText(f.Fehlernummer) << '\n';
    return kAufruffehler;
  } catch (const plattform::EStandardausgabe&) {
    throw;  // told once, by main
  } catch (const std::runtime_error& f) {
    // Has to stay the last handler: ahead of the others it would catch any exception type derived
    // from runtime_error and lose its special treatment.
    std::cerr << "salrix: " << f.what() << '\n';
    return kAufruffehler;
  }
}

}  // namespace salrix::cli
