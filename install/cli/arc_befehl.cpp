/*
 * Turns the words after "arc" into one command run and its outcome into an exit code. AufrufLesen
 * parses and checks the words against two tables, the commands and the options, which also feed
 * the help texts and the shell completion. ArcBefehl then answers a help request, or checks the
 * masks and passes the call on: writing commands go to ArchivAendern, reading ones run under a
 * read lock taken here. Wrong calls travel as plattform::EAufruf and end in code 2, file errors
 * and lack of memory in code 1. The helpers for names, masks and reports at the end serve the
 * commands themselves.
 */
#include "install/cli/arc_befehl.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <ostream>
#include <string_view>

#include "install/arc/arc_format.h"
#include "install/arc/datei_fehler.h"
#include "install/arc/schreib_fehler.h"
#include "install/cli/anzeige.h"
#include "install/cli/arc_aufruf.h"
#include "install/cli/arc_lesebefehle.h"
#include "install/cli/arc_schreibbefehle.h"
#include "install/cli/arc_sperre.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/befehlszeile/vervollstaendigung.h"
#include "platform/zeichensatz/cp850.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {

// Printed for --help without a command. The texts in kBefehle and the two notes below repeat parts
// of it, so a changed option or command has to be changed in each of them.
const char* const kArcHilfe =
    "Aufruf: deplox arc BEFEHL ARCHIV [ARGUMENTE …] [OPTIONEN]\n"
    "        deplox arc BEFEHL --help\n"
    "\n"
    "Liest und schreibt ARC-Archive (Methoden 1 bis 9: gespeichert, gepackt, gequetscht,\n"
    "gecruncht, gesquasht), jedes Mitglied mit CRC-16 geprüft.\n"
    "\n"
    "Lesen:\n"
    "  l ARCHIV [MASKE …]               die Mitglieder auflisten\n"
    "  v ARCHIV                         ausführlich auflisten, wie arc v\n"
    "  t ARCHIV [MASKE …]               die Mitglieder zur Probe entpacken\n"
    "  x ARCHIV [ZIELORDNER [MASKE …]]  die Mitglieder extrahieren\n"
    "  p ARCHIV [MASKE …]               die Mitglieder auf die Standardausgabe schreiben\n"
    "Schreiben:\n"
    "  a ARCHIV DATEI …                 Dateien hinzufügen, gleichnamige Mitglieder ersetzen\n"
    "  m ARCHIV DATEI …                 Dateien verschieben: hinzufügen, dann löschen\n"
    "  u ARCHIV DATEI …                 aktualisieren: neue Dateien und solche, die neuer\n"
    "                                   sind als ihr Mitglied\n"
    "  f ARCHIV DATEI …                 auffrischen: nur Dateien, die neuer sind als ihr\n"
    "                                   Mitglied\n"
    "  d ARCHIV MASKE …                 Mitglieder löschen\n"
    "  c ARCHIV [MASKE …]               Mitglieder mit der besten Methode neu packen\n"
    "\n"
    "Masken sind DOS-Masken wie *.TXT oder A?.DAT, ohne Rücksicht auf Groß- und\n"
    "Kleinschreibung; ohne Maske gilt jedes Mitglied (*.*). Eine Maske, die kein\n"
    "Mitglied trifft, wird gemeldet.\n"
    "\n"
    "  -o, --ueberschreiben  (x) vorhandene Dateien ohne Rückfrage ersetzen; sonst wird je\n"
    "                        Datei gefragt: [N]ein, [O]K oder [A]lles (alle weiteren\n"
    "                        ohne Frage). Ohne Terminal lautet die Antwort Nein.\n"
    "  --zeit                (x) den extrahierten Dateien Datum und Zeit des Mitglieds geben\n"
    "                        (sonst tragen sie die Zeit des Schreibens).\n"
    "  --squash              (a m u f c) Methode 9 (gesquasht) statt 8 (gecruncht) erwägen\n"
    "  --speichern           (a m u f c) nur speichern, nicht packen\n"
    "  --sicherung           (a m u f d c) das alte Archiv als NAME.BAK behalten\n"
    "  --passwort TEXT       (a m u f c x t p) Mitglieder verschlüsselt schreiben und\n"
    "                        lesen, wie arc g es tut\n"
    "  --nicht-warten        nicht warten, solange ein anderer Aufruf das Archiv ändert,\n"
    "                        sondern mit Rückgabewert 1 aufhören, ohne etwas zu tun\n"
    "  --help                diese Hilfe; nach einem Befehl dessen Hilfe\n"
    "\n"
    "Namen im Archiv sind DOS-Namen (Codepage 850) und werden als UTF-8 geschrieben.\n"
    "Ein geändertes Archiv wird ganz neu geschrieben und ersetzt das alte erst, wenn es\n"
    "vollständig ist; scheitert etwas, bleibt das alte Byte für Byte erhalten. Ändert\n"
    "ein anderer Aufruf das Archiv gerade, wird gewartet, bis er fertig ist.\n"
    "Meldungen gehen auf die Standardfehlerausgabe.\n"
    "\n"
    "Rückgabewert: 0 ohne Meldung, 1 wenn das Archiv eine Meldung ergab, eine Maske\n"
    "kein Mitglied traf oder ein Dateifehler die Arbeit beendete, 2 bei falschem Aufruf.\n";

namespace {

namespace fs = std::filesystem;

struct TBefehl {
  char Zeichen;
  const char* Hilfe;
};

// Appended by BefehlsHilfe to the help of the commands that take masks.
constexpr const char* kMaskenHinweis = "Masken sind DOS-Masken wie *.TXT oder A?.DAT, ohne Rücksicht auf Groß- und\n"
                                       "Kleinschreibung; ohne Maske gilt jedes Mitglied (*.*).\n";

// Appended by BefehlsHilfe for a, m, u, f and c. It stays away from d, which packs nothing and
// takes only --sicherung of these options.
constexpr const char* kSchreibHinweis =
    "Jede Datei wird mit der Methode gespeichert, die die wenigsten Bytes ergibt\n"
    "(gespeichert, gepackt, gequetscht oder gecruncht, mit --squash gesquasht statt\n"
    "gecruncht). Ihr Name im Archiv ist ihr Grundname in Großbuchstaben (Codepage 850,\n"
    "8.3); ein Name, der nicht passt, wird mit der Datei gemeldet, und nichts wird\n"
    "geschrieben. Das Archiv wird ganz neu geschrieben und ersetzt das alte erst, wenn\n"
    "es vollständig ist; ein beschädigtes Archiv bleibt unverändert.\n"
    "\n"
    "  --squash         Methode 9 (gesquasht) statt 8 (gecruncht) erwägen\n"
    "  --speichern      nur speichern, nicht packen\n"
    "  --sicherung      das alte Archiv als NAME.BAK behalten\n"
    "  --passwort TEXT  die neuen Mitglieder verschlüsseln, wie arc g\n";

// The letters that BefehlSuchen accepts and the completion offers. A new letter also needs its
// place in Schreibend, BefehlsHilfe, kArcOptionen and both switches: without a case of its own it
// would have its words read as masks and, if it is not a writing one, would run as x.
const TBefehl kBefehle[] = {
    {'l', "Aufruf: deplox arc l ARCHIV [MASKE …]\n\n"
          "Listet die Mitglieder: Name, Methode, gepackte und entpackte Größe, Quote\n"
          "(gepackt in Prozent von entpackt), Datum und Zeit, CRC; zuletzt die Summe.\n"},
    {'v', "Aufruf: deplox arc v ARCHIV\n\n"
          "Listet die Mitglieder ausführlich in den Spalten von arc v: Name, Länge, Methode,\n"
          "Ersparnis (100 % weniger die Quote), gepackte Größe, Datum, Zeit und CRC; zuletzt\n"
          "die Summe.\n"},
    {'t', "Aufruf: deplox arc t ARCHIV [MASKE …] [--passwort TEXT]\n\n"
          "Entpackt jedes Mitglied zur Probe, ohne etwas zu schreiben, und nennt je Mitglied\n"
          "\"OK\" oder die Meldung.\n"},
    {'x', "Aufruf: deplox arc x ARCHIV [ZIELORDNER [MASKE …]] [-o|--ueberschreiben] [--zeit]\n"
          "                                                     [--passwort TEXT]\n\n"
          "Extrahiert die Mitglieder in den ZIELORDNER (ohne Angabe: den aktuellen Ordner;\n"
          "ein fehlender Ordner wird angelegt). Je Mitglied eine Zeile wie\n"
          "\"unSquashing : README.TXT\". Ergäben zwei Mitglieder dieselbe Datei (derselbe Name\n"
          "zweimal; a.txt und A.TXT sind zwei), wird das zweite gemeldet und ersetzt das erste\n"
          "nur mit -o.\n\n"
          "  -o, --ueberschreiben  vorhandene Dateien ohne Rückfrage ersetzen; sonst wird je\n"
          "                        Datei gefragt: [N]ein, [O]K oder [A]lles (alle weiteren\n"
          "                        ohne Frage). Ohne Terminal lautet die Antwort Nein.\n"
          "  --zeit                den Dateien Datum und Zeit des Mitglieds geben\n"},
    {'p', "Aufruf: deplox arc p ARCHIV [MASKE …] [--passwort TEXT]\n\n"
          "Schreibt die entpackten Mitglieder nacheinander auf die Standardausgabe;\n"
          "Meldungen gehen auf die Standardfehlerausgabe.\n"},
    {'a', "Aufruf: deplox arc a ARCHIV DATEI … [OPTIONEN]\n\n"
          "Fügt die Dateien hinzu; ein Mitglied gleichen Namens wird ersetzt. Ein fehlendes\n"
          "Archiv wird angelegt. Neue Mitglieder kommen vor das erste, dessen Name größer ist.\n"},
    {'m', "Aufruf: deplox arc m ARCHIV DATEI … [OPTIONEN]\n\n"
          "Wie a, dann werden die Dateien gelöscht, aber erst, wenn das neue Archiv\n"
          "vollständig an seinem Platz ist.\n"},
    {'u', "Aufruf: deplox arc u ARCHIV DATEI … [OPTIONEN]\n\n"
          "Fügt Dateien hinzu, die das Archiv noch nicht hat, und ersetzt Mitglieder, deren\n"
          "Datei neuer ist (ihre DOS-Zeit später als die des Mitglieds).\n"},
    {'f', "Aufruf: deplox arc f ARCHIV DATEI … [OPTIONEN]\n\n"
          "Ersetzt nur Mitglieder, deren Datei neuer ist (ihre DOS-Zeit später als die des\n"
          "Mitglieds); andere Dateien bleiben draußen.\n"},
    {'d', "Aufruf: deplox arc d ARCHIV MASKE … [--sicherung]\n\n"
          "Löscht die Mitglieder, die eine der Masken trifft.\n"},
    {'c', "Aufruf: deplox arc c ARCHIV [MASKE …] [OPTIONEN]\n\n"
          "Packt die Mitglieder, die die Masken treffen, mit der besten Methode neu; Name,\n"
          "Datum und Zeit bleiben. Mit --passwort werden sie damit gelesen und geschrieben.\n"},
};

// Gives a pointer into kBefehle, or null when the word is no command. The size test comes first,
// so text[0] exists for an empty word too, and "list" is not taken for l.
const TBefehl* BefehlSuchen(std::string_view text) {
  if (text.size() != 1) return nullptr;
  for (const TBefehl& b : kBefehle)
    if (b.Zeichen == text[0]) return &b;
  return nullptr;
}

// Decides in ArcBefehl whether the call goes to ArchivAendern or to the reading commands under
// their lock.
bool Schreibend(char befehl) { return std::string_view("amufdc").find(befehl) != std::string_view::npos; }

// Puts the help of one command together from its own text and the parts its letter calls for. For
// x these are the mask note, --passwort, --nicht-warten and the exit codes; c gets both the mask
// note and the writing note.
std::string BefehlsHilfe(const TBefehl& b) {
  std::string text = b.Hilfe;
  if (std::string_view("ltxpdc").find(b.Zeichen) != std::string_view::npos) text += "\n" + std::string(kMaskenHinweis);
  if (std::string_view("amufc").find(b.Zeichen) != std::string_view::npos) text += "\n" + std::string(kSchreibHinweis);
  if (b.Zeichen == 'd') text += "\n  --sicherung      das alte Archiv als NAME.BAK behalten\n";
  // The writing commands are left out here because kSchreibHinweis already describes --passwort
  // for them.
  if (std::string_view("xtp").find(b.Zeichen) != std::string_view::npos)
    text += "\n  --passwort TEXT  die Mitglieder entschlüsselt lesen, wie arc g\n";
  text += "\n  --nicht-warten   nicht warten, solange ein anderer Aufruf das Archiv ändert\n";
  return text + "\nRückgabewert: 0 ohne Meldung, 1 bei einer Meldung oder einem Dateifehler, 2 bei\nfalschem Aufruf.\n";
}

// Every option with the commands that take it.
struct TArcOption {
  plattform::TOptionDefinition Definition;
  // The letters of the commands that take the option, searched one character at a time.
  std::string_view Befehle;
};

// Serves parsing, completion and the check in NurFuer alike. The messages in AufrufLesen spell out
// the same letters by hand and must follow a change here. The flag true marks an option that
// brings a value, as --passwort TEXT does.
const TArcOption kArcOptionen[] = {
    {{"ueberschreiben", false, 'o'}, "x"},    {{"zeit", false}, "x"},           {{"squash", false}, "amufc"},
    {{"speichern", false}, "amufc"},          {{"sicherung", false}, "amufdc"}, {{"passwort", true}, "amufcxtp"},
    {{"nicht-warten", false}, "lvtxpamufdc"},
};

// The options of `befehl`, or of every command for 0.
std::vector<plattform::TOptionDefinition> ArcOptionen(char befehl) {
  // AufrufLesen parses with 0, so that an option given to the wrong command is still recognised
  // and NurFuer can answer with the commands it belongs to. For 'v' the list holds nicht-warten
  // alone.
  std::vector<plattform::TOptionDefinition> optionen;
  for (const TArcOption& o : kArcOptionen)
    if (befehl == 0 || o.Befehle.find(befehl) != std::string_view::npos) optionen.push_back(o.Definition);
  return optionen;
}

// Raises `text` when the option `name` is given to a command that does not take it.
void NurFuer(bool gesetzt, char befehl, std::string_view name, const char* text) {
  // An option that was not given passes. With --zeit and l, the entry "zeit" lists only x, so the
  // text is raised. The name must be spelled as in kArcOptionen: one that matches no entry passes
  // without a check.
  for (const TArcOption& o : kArcOptionen)
    if (gesetzt && o.Definition.Name == name && o.Befehle.find(befehl) == std::string_view::npos)
      throw plattform::EAufruf(text);
}

// Either a request for help or a call to run. With HilfeGefragt set, Aufruf keeps its defaults,
// its Befehl being 0, and must not be run; a null Hilfe then means the general text kArcHilfe.
struct TGelesen {
  TArcAufruf Aufruf;
  const TBefehl* Hilfe = nullptr;  // the help asked for; the overview when Zeichen is 0
  bool HilfeGefragt = false;
};

// Checks from the left: the command, the archive, the words after it, then the options. The first
// mistake is the one reported, as plattform::EAufruf. Nothing is opened or written here.
TGelesen AufrufLesen(const std::vector<std::string>& argumente) {
  const plattform::TOptionen o = plattform::OptionenLesen(argumente, ArcOptionen(0));
  TGelesen g;
  // Help comes before the other checks, so "x --help" needs no archive. Only the first word counts
  // then; further ones are ignored.
  if (o.Hilfe) {
    g.HilfeGefragt = true;
    if (!o.Argumente.empty()) {
      g.Hilfe = BefehlSuchen(o.Argumente[0]);
      if (!g.Hilfe) plattform::UnbekannterBefehl(o.Argumente[0]);
    }
    return g;
  }
  if (o.Argumente.empty()) throw plattform::EAufruf("Es fehlt der Befehl (l, v, t, x, p, a, m, u, f, d oder c).");
  if (!BefehlSuchen(o.Argumente[0])) plattform::UnbekannterBefehl(o.Argumente[0]);
  TArcAufruf& a = g.Aufruf;
  a.Befehl = o.Argumente[0][0];
  // Must precede the building of rest: with fewer than two words, begin() + 2 would lie beyond the
  // end.
  if (o.Argumente.size() < 2) throw plattform::EAufruf("Es fehlt das Archiv.");
  a.Archiv = o.Argumente[1];
  const std::vector<std::string> rest(o.Argumente.begin() + 2, o.Argumente.end());
  switch (a.Befehl) {
    // The limit of 2 counts the command and the archive, so v takes no masks.
    case 'v': plattform::ArgumenteHoechstens(o, 2); break;
    case 'x':
      // The first word after the archive is the folder, whatever it looks like. Masks therefore
      // need a folder before them: "x A.ARC . *.TXT" gives Zielordner "." and the one mask *.TXT.
      if (!rest.empty()) a.Zielordner = rest[0];
      if (rest.size() > 1) a.Masken.assign(rest.begin() + 1, rest.end());
      break;
    case 'a':
    case 'm':
    case 'u':
    case 'f':
      if (rest.empty()) throw plattform::EAufruf("Es fehlen die Dateien.");
      a.Dateien = rest;
      break;
    case 'd':
      // For the other mask commands an empty list stands for every member; d insists on a mask, so
      // that a forgotten one does not mean the whole archive.
      if (rest.empty()) throw plattform::EAufruf("Es fehlen die Masken der Mitglieder, die gelöscht werden sollen.");
      a.Masken = rest;
      break;
    default: a.Masken = rest; break;
  }
  a.Ueberschreiben = o.Gesetzt("ueberschreiben");
  a.Zeit = o.Gesetzt("zeit");
  a.Squash = o.Gesetzt("squash");
  a.Speichern = o.Gesetzt("speichern");
  a.Sicherung = o.Gesetzt("sicherung");
  a.NichtWarten = o.Gesetzt("nicht-warten");
  // A null pointer means the option was not given. The optional keeps that apart from an empty
  // password, which is refused below.
  if (const std::string* p = o.Wert("passwort")) a.Passwort = *p;
  constexpr const char* kNurX = "Die Optionen -o und --zeit gelten nur f\xC3\xBCr x.";
  NurFuer(a.Ueberschreiben, a.Befehl, "ueberschreiben", kNurX);
  NurFuer(a.Zeit, a.Befehl, "zeit", kNurX);
  constexpr const char* kNurSchreibend =
      "Die Optionen --squash und --speichern gelten nur f\xC3\xBCr a, m, u, f und c.";
  NurFuer(a.Squash, a.Befehl, "squash", kNurSchreibend);
  NurFuer(a.Speichern, a.Befehl, "speichern", kNurSchreibend);
  NurFuer(a.Sicherung, a.Befehl, "sicherung", "Die Option --sicherung gilt nur f\xC3\xBCr a, m, u, f, d und c.");
  NurFuer(a.Passwort.has_value(), a.Befehl, "passwort",
          "Die Option --passwort gilt nur f\xC3\xBCr a, m, u, f, c, x, t und p.");
  if (a.Squash && a.Speichern)
    throw plattform::EAufruf("Die Optionen --squash und --speichern schlie\u00DFen einander aus.");
  if (a.Passwort && a.Passwort->empty()) throw plattform::EAufruf("Das Passwort darf nicht leer sein.");
  return g;
}

}  // namespace

// Describes each command by the words it expects: v the archive alone, x the archive, a folder and
// masks, a the archive and files, l the archive and masks.
plattform::TBefehlsform ArcBefehlsform() {
  plattform::TBefehlsform arc{"arc", ArcOptionen(0)};
  for (const TBefehl& b : kBefehle) {
    // The command's name is a view of the one character inside kBefehle, not of a copy. It stays
    // valid after the return because the table is static and b is a reference into it; a loop over
    // copies would leave it dangling.
    plattform::TBefehlsform befehl{std::string_view(&b.Zeichen, 1), ArcOptionen(b.Zeichen), {plattform::Datei("arc")}};
    if (b.Zeichen == 'x') befehl.Argumente.push_back(plattform::Ordner());
    if (b.Zeichen != 'v') {
      // Files to add, or masks of members.
      befehl.Argumente.push_back(std::string_view("amuf").find(b.Zeichen) != std::string_view::npos
                                     ? plattform::Datei()
                                     : plattform::TWortart{});
      befehl.WeitereArgumente = true;
    }
    arc.Befehle.push_back(std::move(befehl));
  }
  return arc;
}

// A path within the limit stays whole; a longer one shrinks to its file name, itself cut to the
// limit in bytes. A long path ending in "/A.ARC" becomes "A.ARC", which no longer leads to the
// file, so callers keep the real path beside it, as TLesen does for its THostDateisystem.
std::string NameFuerDieEinheit(const std::string& pfad) {
  if (pfad.size() <= arc::kHoechstePfadLaenge) return pfad;
  return fs::path(pfad).filename().string().substr(0, arc::kHoechstePfadLaenge);
}

// ArcBefehl calls this once only for its exceptions and drops the result; each command then builds
// a selection of its own, which gathers which masks were used.
arc::TArcAuswahl MaskenAuswahl(const std::vector<std::string>& masken) {
  std::vector<std::string> dos;
  for (const std::string& m : masken) {
    if (m.empty()) throw plattform::EAufruf("Eine leere Maske nimmt kein Mitglied; jedes nimmt *.*");
    std::string d;
    try {
      d = plattform::Utf8ZuCp850(m, plattform::TUngueltigesUtf8::Fehler);
    } catch (const plattform::EUngueltigesUtf8& f) {
      // Raised anew as a wrong call, so that the message names the mask and the run ends with code
      // 2.
      throw plattform::EAufruf("Die Maske " + m + " ist " + f.what() + ".");
    }
    // A question mark more after the conversion was a character the code page lacks: "€?.TXT" has
    // one before and two after and is refused, "A?.DAT" has one each time and passes. Counting
    // bytes is enough, since UTF-8 never uses the byte of "?" inside a longer character.
    if (std::count(d.begin(), d.end(), '?') != std::count(m.begin(), m.end(), '?'))
      throw plattform::EAufruf("Die Maske " + m + " hat Zeichen au\u00DFerhalb der Codepage 850.");
    dos.push_back(std::move(d));
  }
  return arc::TArcAuswahl(std::move(dos));
}

// Call it after the members have been offered to the selection; before that no mask has taken one
// yet. The reading commands turn a result of true into exit code 1.
bool UnbenutzteMaskenMelden(const arc::TArcAuswahl& auswahl, std::ostream& fehler) {
  const std::vector<std::string> unbenutzt = auswahl.Unbenutzt();
  for (const std::string& m : unbenutzt) fehler << "deplox: Kein Mitglied passt zu " << AnzeigeText(m) << '\n';
  return !unbenutzt.empty();
}

// For the listings, which run without an observer and so print their reports at the end, from the
// finished TArcBericht.
void Melden(std::ostream& fehler, const TArcBericht& bericht) {
  for (const std::string& m : bericht.Meldungen) fehler << "deplox: " << AnzeigeText(m) << '\n';
}

int ArcBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler, std::istream& ein,
              bool terminal) {
  // The layer lives as long as this call and is handed on by reference.
  plattform::TDosDateisystem dos{plattform::TLaufwerke{}};
  return ArcBefehl(argumente, aus, fehler, ein, terminal, dos);
}

// The exceptions caught here become a message on `fehler` and an exit code; others pass on to the
// caller.
int ArcBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler, std::istream& ein,
              bool terminal, plattform::TDosDateisystem& dos) {
  TGelesen g;
  try {
    g = AufrufLesen(argumente);
  } catch (const plattform::EAufruf& f) {
    fehler << plattform::AufrufFehlerText("deplox", "deplox arc --help", f);
    return kAusgangAufruf;
  }
  // Help that was asked for is a result, not an error: it goes to `aus` with code 0, and no
  // archive is touched.
  if (g.HilfeGefragt) {
    aus << (g.Hilfe ? BefehlsHilfe(*g.Hilfe) : std::string(kArcHilfe));
    return kAusgangOk;
  }

  const TArcAufruf& a = g.Aufruf;
  try {
    MaskenAuswahl(a.Masken);  // a wrong mask is a wrong call, before the archive is touched
    // Stands before the lock below, so a writing command does not run while holding a read lock
    // from here.
    if (Schreibend(a.Befehl)) return ArchivAendern(a, aus, fehler, dos);
    // Needs its name: a temporary would be destroyed at the end of this statement, while the named
    // object lives until the command has returned.
    const TArcSperre sperre(a.Archiv, TArcSperre::TArt::Lesen, a.NichtWarten, fehler);
    // The letter comes from kBefehle and the writing ones have left above, so x alone reaches the
    // default.
    switch (a.Befehl) {
      case 'l': return Auflisten(a, aus, fehler);
      case 'v': return Ausfuehrlich(a, aus, fehler);
      case 't': return Pruefen(a, aus, fehler, ein);
      case 'p': return Ausgeben(a, aus, fehler);
      default: return Extrahieren(a, aus, fehler, ein, terminal);
    }
  } catch (const plattform::EAufruf& f) {
    fehler << plattform::AufrufFehlerText("deplox", "deplox arc --help", f);
    return kAusgangAufruf;
  } catch (const EDateiFehler& f) {
    fehler << "deplox: " << f.what() << '\n';
  } catch (const EArcSchreibfehler& f) {
    fehler << "deplox: " << plattform::Sichtbar(f.what()) << '\n';
  } catch (const std::bad_alloc&) {
    fehler << "deplox: Nicht genügend Arbeitsspeicher\n";
  }
  // Reached only from the three handlers above that do not return; every path through the try
  // block returns the code of its command.
  return kAusgangFehler;
}

}  // namespace deplox
