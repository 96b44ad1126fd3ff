/*
 * Prints the recorded installations or removes one of them. A call is read against one option
 * table; then either the records are listed, or the group's record is read, the user asked in a
 * window or on the terminal, and the removal run. The record is read twice, first to word the
 * question and again under the lock on the records' folder, so that lock is not held while the
 * user thinks. Results go to `aus`, errors and the terminal's question to `fehler`, and the
 * returned number is the exit code.
 */
#include "install/cli/entfernen_befehl.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <system_error>

#include "install/cli/installation_befehl.h"
#include "install/entfernen.h"
#include "install/installationsprotokoll.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

namespace fs = std::filesystem;

const std::vector<plattform::TOptionDefinition> kOptionen = {
    {"liste", false},
    {"entfernen", true, 0, plattform::Ausgabe("--liste")},
    {"ja", false},
};

// kNichtAllesEntfernt also stands for the answer no and for a list in which some record could not
// be read.
constexpr int kAllesEntfernt = 0;
constexpr int kNichtAllesEntfernt = 1;
constexpr int kUnbekannt = 2;

std::string Utf8(const std::string& cp1252) { return plattform::Sichtbar(plattform::Cp1252ZuUtf8(cp1252)); }

// A box's text (UTF-8) as terminal lines: its CR LF breaks, an empty line once.
std::string Zeilen(std::string text) {
  // Each search starts at the front again, so longer runs shrink too: three breaks become two,
  // then one. "A\r\n\r\nB" ends as the two lines A and B.
  for (std::size_t p; (p = text.find("\r\n\r\n")) != std::string::npos;) text.replace(p, 4, "\r\n");
  std::string aus;
  std::size_t anfang = 0;
  // Sichtbar gets each line without its break, and the "\n" is added afterwards. What follows the
  // last break gets none, so the prompt stands on the same line.
  for (std::size_t ende; (ende = text.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2)
    aus += plattform::Sichtbar(text.substr(anfang, ende - anfang)) + "\n";
  return aus + plattform::Sichtbar(text.substr(anfang));
}

// Gathers and sorts the paths first, so the output does not depend on the order the folder gives.
// An unreadable record is told and turns the exit code to 1, but the records after it are still
// listed. A missing folder gives an empty list and exit code 0.
int Liste(const TDeploxOrte& orte, std::ostream& aus, std::ostream& fehler) {
  std::vector<fs::path> dateien;
  std::error_code f;
  // The error code takes the place of exceptions: a failure on opening or advancing ends the loop,
  // and the files found so far are listed.
  for (fs::directory_iterator it(orte.Protokolle, f), ende; !f && it != ende; it.increment(f)) {
    const std::string name = it->path().filename().string();
    // The writer's temporary files begin with a point.
    if (!name.starts_with(".") && name.ends_with(".ini")) dateien.push_back(it->path());
  }
  std::sort(dateien.begin(), dateien.end());
  int rueckgabe = kAllesEntfernt;
  for (const fs::path& datei : dateien) {
    try {
      const std::optional<TInstallationsprotokoll> p = ProtokollDateiLesen(datei);
      if (!p) continue;  // removed meanwhile
      for (const TProtokollInstallation& i : p->Installationen)
        aus << Utf8(p->Gruppe) << '\t' << Utf8(i.Anzeige) << '\t' << plattform::Sichtbar(i.Datum) << '\t'
            << plattform::Sichtbar(i.Programmordner.Host.string()) << '\n';
    } catch (const EProtokollFehler& e) {
      fehler << "deplox: Das Installationsprotokoll " << plattform::Sichtbar(datei.string())
             << " kann nicht gelesen werden: " << e.what() << '\n';
      rueckgabe = kNichtAllesEntfernt;
    }
  }
  return rueckgabe;
}

// Asks on the terminal until the answer is yes or no; the input's end is no.
bool TerminalFrage(const std::string& frage, std::istream& ein, std::ostream& fehler) {
  for (;;) {
    fehler << Zeilen(frage) << " [J]a/[N]ein " << std::flush;
    std::string zeile;
    if (!std::getline(ein, zeile)) {
      fehler << '\n';
      return false;
    }
    const auto anfang = zeile.find_first_not_of(" \t\r");
    // A blank line gives '\0', which matches neither letter, so the question comes again; "  Ja
    // bitte" gives 'J' and counts as yes.
    const char c = anfang == std::string::npos ? '\0' : zeile[anfang];
    if (c == 'j' || c == 'J') return true;
    if (c == 'n' || c == 'N') return false;
  }
}

// The record, or nothing when there is none; a record that cannot be read raises
// EProtokollFehler with the whole message.
std::optional<TInstallationsprotokoll> Einlesen(const fs::path& datei) {
  try {
    return ProtokollDateiLesen(datei);
  } catch (const EProtokollFehler& e) {
    // The closing sentence holds because both callers read the record before anything is removed.
    throw EProtokollFehler("Das Installationsprotokoll " + plattform::Sichtbar(datei.string()) +
                           " kann nicht gelesen werden: " + e.what() + "\nEs wurde nichts entfernt.");
  }
}

std::string KeineInstallation(const std::string& gruppe) {
  return "Keine Installation der Gruppe " + Utf8(gruppe) + " verzeichnet; deplox --liste zeigt die verzeichneten.";
}

// The removal once the user agreed, with the records' folder held: the record is read again,
// for another removal may have taken it meanwhile.
class TEntfernung {
 public:
  // The places and both streams are kept by reference and must outlive the object; the path and
  // the group are its own.
  TEntfernung(const TDeploxOrte& orte, fs::path datei, std::string gruppe, std::ostream& aus, std::ostream& fehler)
      : orte_(orte), datei_(std::move(datei)), gruppe_(std::move(gruppe)), aus_(aus), fehler_(fehler) {}

  // Returns the exit code and fills Bericht on the way. To be called once, as the report's lines
  // are appended to what Bericht holds.
  int Ausfuehren() {
    // Held until the return, so that reading the record, the removal and deleting the record count
    // as one step for others that take the lock.
    const TProtokollSperre sperre(orte_.Protokolle);
    std::optional<TInstallationsprotokoll> p;
    try {
      p = Einlesen(datei_);
    } catch (const EProtokollFehler& e) {
      Bericht = e.what();
      fehler_ << "deplox: " << Bericht << '\n';
      return kUnbekannt;
    }
    if (!p) {
      Bericht = "Die Installation der Gruppe " + Utf8(gruppe_) + " ist schon entfernt.";
      fehler_ << "deplox: " << Bericht << '\n';
      return kUnbekannt;
    }
    const TEntfernbericht b = InstallationEntfernen(*p, orte_.Menue);
    for (const TEntfernbericht::TZeile& z : b.Zeilen) {
      (z.Fehler ? fehler_ : aus_) << (z.Fehler ? "deplox: " : "") << z.Text << '\n';
      // The report breaks its lines with CR LF, as the boxes' texts do, while the streams get
      // "\n".
      Bericht += z.Text + "\r\n";
    }
    bool fehlgeschlagen = b.Fehlgeschlagen;
    if (!fehlgeschlagen) {
      std::error_code f;
      // The record goes last and only after a removal without failures. A file that is already
      // gone sets no error here.
      fs::remove(datei_, f);
      if (f) {
        fehler_ << "deplox: Kann " << plattform::Sichtbar(datei_.string())
                << " nicht entfernen: " << plattform::SystemfehlerText(f.value()) << '\n';
        fehlgeschlagen = true;
      }
    } else {
      // So that a second try finds what is left.
      const std::string text = "Das Installationsprotokoll bleibt: " + plattform::Sichtbar(datei_.string());
      fehler_ << "deplox: " << text << '\n';
      Bericht += text + "\r\n";
    }
    aus_ << b.Zusammenfassung() << '\n';
    Bericht += "\r\n" + b.Zusammenfassung();
    return fehlgeschlagen ? kNichtAllesEntfernt : kAllesEntfernt;
  }

  // What a window shows afterwards (UTF-8).
  std::string Bericht;

 private:
  const TDeploxOrte& orte_;
  fs::path datei_;
  std::string gruppe_;
  std::ostream& aus_;
  std::ostream& fehler_;
};

}  // namespace

const std::vector<plattform::TOptionDefinition>& EntfernenOptionen() { return kOptionen; }

bool IstEntfernaufruf(const std::vector<std::string>& argumente) {
  // Takes the group as a word of its own or after "=". "--ja" alone does not count.
  return std::any_of(argumente.begin(), argumente.end(), [](const std::string& a) {
    return a == "--liste" || a == "--entfernen" || a.starts_with("--entfernen=");
  });
}

int EntfernenBefehl(const std::vector<std::string>& argumente, const TDeploxOrte& orte, const TEntfernfenster* fenster,
                    std::istream& ein, std::ostream& aus, std::ostream& fehler) {
  const plattform::TOptionen o = plattform::OptionenLesen(argumente, kOptionen);
  if (o.Hilfe) {
    aus << kInstallationHilfe;
    return kAllesEntfernt;
  }
  plattform::ArgumenteHoechstens(o, 0);
  const std::string* wert = o.Wert("entfernen");
  if (o.Gesetzt("liste")) {
    if (wert || o.Gesetzt("ja")) throw plattform::EAufruf("--liste steht allein");
    return Liste(orte, aus, fehler);
  }
  if (!wert) throw plattform::EAufruf("--ja gilt nur mit --entfernen GRUPPE");
  if (wert->empty()) throw plattform::EAufruf("--entfernen erwartet den Namen einer Programmgruppe");
  // From here on the group's name is cp1252, as in the records; Utf8 turns it back for messages.
  const std::string gruppe = DosText(*wert);

  const fs::path datei = ProtokollDatei(orte.Protokolle, gruppe);
  std::optional<TInstallationsprotokoll> p;
  // Collects both reasons to stop, no record and an unreadable one, so that they are told alike
  // with exit code 2. When it stays empty, `p` holds a record, which the question below relies on.
  std::string nichts;
  try {
    p = Einlesen(datei);
    if (!p) nichts = KeineInstallation(gruppe);
  } catch (const EProtokollFehler& e) {
    nichts = e.what();
  }
  if (!nichts.empty()) {
    fehler << "deplox: " << nichts << '\n';
    // Started from the menu, the user sees no terminal.
    if (fenster && !o.Gesetzt("ja")) fenster->Fehler(nichts);
    return kUnbekannt;
  }

  TEntfernung entfernung(orte, datei, gruppe, aus, fehler);
  if (o.Gesetzt("ja")) return entfernung.Ausfuehren();
  const std::string frage = EntfernenFrage(*p);
  if (fenster) {
    int rueckgabe = kNichtAllesEntfernt;
    bool entfernt = false;
    // The callback works on local variables by reference, so Fragen must run it before it returns,
    // if at all.
    const std::optional<bool> ja = fenster->Fragen(frage, [&] {
      entfernt = true;
      rueckgabe = entfernung.Ausfuehren();
      return entfernung.Bericht;
    });
    // Looked at before the answer: once the removal has run, its exit code counts whatever Fragen
    // returned, and the terminal does not ask again.
    if (entfernt) return rueckgabe;
    // An answer without a removal ends here; only a missing one, when no window could be shown,
    // goes on to the terminal.
    if (ja) {
      aus << "Nichts entfernt.\n";
      return kNichtAllesEntfernt;
    }
  }
  if (!TerminalFrage(frage, ein, fehler)) {
    aus << "Nichts entfernt.\n";
    return kNichtAllesEntfernt;
  }
  return entfernung.Ausfuehren();
}

}  // namespace deplox
