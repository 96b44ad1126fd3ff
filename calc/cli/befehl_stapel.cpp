#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>

#include "calc/cli/abrechnen.h"
#include "calc/cli/ausgabe.h"
#include "calc/cli/befehle.h"
#include "calc/cli/csv.h"
#include "calc/cli/ergebnisfelder.h"
#include "calc/engine/eingabe_lesen.h"
#include "platform/befehlszeile/standardkanaele.h"
#include "platform/datei/ersetzende_datei.h"
#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/utf8.h"

namespace salrix::cli {
namespace {

constexpr std::string_view kHilfe = R"(Aufruf: salrix stapel EINGABE.csv [AUSGABE.csv]

Berechnet viele Gehaltsabrechnungen auf einmal. Die erste Zeile der Eingabe nennt die Spalten,
in beliebiger Reihenfolge und Auswahl aus:

  Steuerklasse,Kinder,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,
  Kirchensteuersatz,Jahr,Beamter,NeueBundeslaender,KindergeldDurchArbeitgeber,Empfaenger,Monat

Fehlende Spalten nehmen die Vorgaben des Fensters an. Jede Zelle ist ein Text, der nach der
Regel seines Eingabefeldes gelesen wird; Schalter sind "1" oder "0". Die Ausgabe wiederholt die
Spalten der Eingabe und fügt jedes Ergebnisfeld und die Spalte Fehler an. Ohne AUSGABE.csv geht
sie auf die Standardausgabe; EINGABE "-" liest die Standardeingabe. Texte sind UTF-8, CSV nach
RFC 4180.

Rückgabewert: 0 bei Erfolg, 1 wenn eine Zeile nicht berechnet werden konnte, 2 bei falschem
Aufruf, einer fehlerhaften Zeile oder einem Dateifehler (eine schon vorhandene AUSGABE.csv bleibt
dann unverändert).
)";

enum class TSpalte {
  Steuerklasse, Kinder, FreibetragMonat, BruttoMonat, KVWert, KVProzent, PVWert, PVProzent,
  Kirchensteuersatz, Jahr, Beamter, NeueBundeslaender, KindergeldDurchArbeitgeber, Empfaenger, Monat
};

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

void TextSetzen(std::string& feld, std::string_view utf8) {
  if (IstAscii(utf8)) {
    feld.assign(utf8);
  } else {
    feld = Cp1252(utf8);
  }
}

bool SchalterLesen(std::string_view zelle, std::string_view spalte) {
  if (zelle == "1") return true;
  if (zelle == "0") return false;
  throw EZeilenfehler("Ung\xC3\xBCltiger Wert \"" + plattform::Sichtbar(zelle) + "\" in der Spalte " + std::string(spalte) +
                      " (erlaubt sind 1 und 0)");
}

void ZelleSetzen(TEingabeTexte& t, TSpalte spalte, std::string_view name, std::string_view zelle) {
  switch (spalte) {
    case TSpalte::Steuerklasse: TextSetzen(t.Steuerklasse, zelle); break;
    case TSpalte::Kinder: TextSetzen(t.Kinder, zelle); break;
    case TSpalte::FreibetragMonat: TextSetzen(t.FreibetragMonat, zelle); break;
    case TSpalte::BruttoMonat: TextSetzen(t.BruttoMonat, zelle); break;
    case TSpalte::KVWert: TextSetzen(t.KVWert, zelle); break;
    case TSpalte::KVProzent: t.KVProzent = SchalterLesen(zelle, name); break;
    case TSpalte::PVWert: TextSetzen(t.PVWert, zelle); break;
    case TSpalte::PVProzent: t.PVProzent = SchalterLesen(zelle, name); break;
    case TSpalte::Kirchensteuersatz: TextSetzen(t.Kirchensteuersatz, zelle); break;
    case TSpalte::Jahr: TextSetzen(t.Jahr, zelle); break;
    case TSpalte::Beamter: t.Beamter = SchalterLesen(zelle, name); break;
    case TSpalte::NeueBundeslaender: t.NeueBundeslaender = SchalterLesen(zelle, name); break;
    case TSpalte::KindergeldDurchArbeitgeber: t.KindergeldDurchArbeitgeber = SchalterLesen(zelle, name); break;
    case TSpalte::Empfaenger: TextSetzen(t.Empfaenger, zelle); break;
    case TSpalte::Monat: TextSetzen(t.Monat, zelle); break;
  }
}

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

// The input file, closed at the end; standard input stays open.
class TEingabe {
 public:
  explicit TEingabe(const std::string& pfad)
      : fd_(pfad == "-" ? STDIN_FILENO : ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TEingabe() {
    if (fd_ > STDIN_FILENO) ::close(fd_);
  }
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
  explicit TAusgabe(const std::string& pfad) {
    if (!pfad.empty()) datei_.emplace(pfad);
  }

  void Schreiben(const std::string& text) {
    if (datei_) {
      datei_->Schreiben(text);
    } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
      throw plattform::EStandardausgabe();
    }
  }

  void Abschliessen() {
    if (datei_) {
      datei_->Abschliessen();
    } else {
      plattform::StandardausgabeLeeren();
    }
  }

 private:
  std::optional<plattform::TErsetzendeDatei> datei_;
};

constexpr std::size_t kSchreibBlock = 1 << 20;

}  // namespace

int Stapel(const std::vector<std::string>& argumente) {
  const TOptionen o = OptionenLesen(argumente, {});
  if (o.Hilfe) {
    std::cout << kHilfe;
    return kErfolg;
  }
  if (o.Argumente.empty() || o.Argumente.size() > 2) {
    throw EAufruf("salrix stapel erwartet EINGABE.csv und h\xC3\xB6" "chstens AUSGABE.csv.");
  }
  const std::string& eingabePfad = o.Argumente[0];
  const std::string ausgabePfad = o.Argumente.size() > 1 ? o.Argumente[1] : std::string();
  if (eingabePfad.empty()) throw EAufruf("Der Name der Eingabedatei ist leer.");
  if (o.Argumente.size() > 1 && ausgabePfad.empty()) throw EAufruf("Der Name der Ausgabedatei ist leer.");
  const std::string eingabeName = plattform::Sichtbar(eingabePfad);

  const TEingabe eingabe(eingabePfad);
  int oeffnungsfehler = eingabe.Fd() < 0 ? errno : 0;
  struct stat st {};
  if (eingabe.Fd() >= 0 && ::fstat(eingabe.Fd(), &st) == 0 && S_ISDIR(st.st_mode)) oeffnungsfehler = EISDIR;
  if (oeffnungsfehler != 0) {
    std::cerr << "salrix: Kann " << eingabeName << " nicht \xC3\xB6" "ffnen: " << plattform::SystemfehlerText(oeffnungsfehler)
              << '\n';
    return kAufruffehler;
  }

  try {
    TCsvLeser leser(eingabe.Fd());
    // More columns than there are names is a duplicate or an unknown one, which KopfLesen names.
    leser.FelderBegrenzen(std::size(kSpalten) + 1);
    std::vector<std::string> kopf;
    if (!leser.Naechster(kopf)) throw ECsvFehler("Die Eingabedatei ist leer: Es fehlt die Kopfzeile.");
    const std::vector<TSpalte> spalten = KopfLesen(kopf);
    leser.FelderBegrenzen(spalten.size());

    TAusgabe ausgabe(ausgabePfad);
    std::string block;
    block.reserve(kSchreibBlock + 4096);
    for (std::size_t i = 0; i < kopf.size(); ++i) {
      if (i) block += ',';
      CsvFeldAnhaengen(block, kopf[i]);
    }
    for (const TErgebnisfeld& f : kErgebnisfelder) {
      if (!block.empty()) block += ',';
      block.append(f.Name);
    }
    block += ",Fehler\n";

    bool fehlerGehabt = false;
    TEingabeTexte texte;
    TLohnEingabe gelesen;
    std::string tabellenStart;
    std::vector<std::string> zeile;
    while (leser.Naechster(zeile)) {
      if (leser.Felderzahl() != spalten.size()) {
        throw ECsvFehler("Zeile " + std::to_string(leser.Zeile()) + ": " + std::to_string(leser.Felderzahl()) +
                         " Felder statt " + std::to_string(spalten.size()) + ".");
      }
      for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (i) block += ',';
        CsvFeldAnhaengen(block, zeile[i]);
      }
      std::optional<std::string> fehler;
      TLohnErgebnis ergebnis;
      try {
        for (std::size_t i = 0; i < zeile.size(); ++i) ZelleSetzen(texte, spalten[i], kopf[i], zeile[i]);
        fehler = Abrechnen(texte, tabellenStart, gelesen, ergebnis);
      } catch (const EZeilenfehler& f) {
        fehler = f.what();
      }
      if (!fehler) {
        for (const TErgebnisfeld& f : kErgebnisfelder) {
          block += ',';
          if (f.Betrag) {
            ZahlAnhaengen(block, ergebnis.*f.Betrag);
          } else {
            block += ergebnis.*f.Schalter ? '1' : '0';
          }
        }
        block += ",\n";
      } else {
        fehlerGehabt = true;
        block.append(kErgebnisfelder.size(), ',');
        block += ',';
        CsvFeldAnhaengen(block, *fehler);
        block += '\n';
      }
      if (block.size() >= kSchreibBlock) {
        ausgabe.Schreiben(block);
        block.clear();
      }
    }
    ausgabe.Schreiben(block);
    ausgabe.Abschliessen();
    return fehlerGehabt ? kTeilweiseFehler : kErfolg;
  } catch (const ECsvFehler& f) {
    std::cerr << "salrix: " << eingabeName << ", " << f.what() << '\n';
    return kAufruffehler;
  } catch (const ECsvLesefehler& f) {
    std::cerr << "salrix: Lesefehler in " << eingabeName << ": " << plattform::SystemfehlerText(f.Fehlernummer) << '\n';
    return kAufruffehler;
  } catch (const plattform::EStandardausgabe&) {
    throw;  // told once, by main
  } catch (const std::runtime_error& f) {
    std::cerr << "salrix: " << f.what() << '\n';
    return kAufruffehler;
  }
}

}  // namespace salrix::cli
