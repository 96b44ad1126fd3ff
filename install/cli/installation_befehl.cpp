/*
 * Turns the words of the command line into one call of the unattended installation, and tells
 * beforehand which kind of call the words make. IstFensteraufruf has to be asked before
 * IstInstallationsaufruf, as main does, because a call made of PATH words alone satisfies both.
 * Words that name a path pass through AlsText, which turns UTF-8 into cp1252 and accepts only what
 * converts back unchanged. A wrong command line leaves as EAufruf, before the drive map is built
 * or anything is installed.
 */
#include "install/cli/installation_befehl.h"

#include "install/laufwerke_einrichten.h"
#include "install/system_ini.h"
#include "install/unbeaufsichtigt.h"
#include "platform/befehlszeile/optionen.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {

// Printed by main when the first word is --help or -h, by InstallationBefehl when the help option
// stands among its words, and by a build without the window for a call that would open it. The
// options parsed here are in kOptionen, not in this text, so a change to one needs a change to the
// other.
const char* const kInstallationHilfe =
    "Aufruf: deplox [PATH=ORDNER]\n"
    "        deplox --unbeaufsichtigt [PATH=ORDNER] [--ziel DOSPFAD] [--daten DOSPFAD]\n"
    "                                 [--ueberschreiben] [--hauptverzeichnis]\n"
    "        deplox --liste\n"
    "        deplox --entfernen GRUPPE [--ja]\n"
    "        deplox arc BEFEHL ARCHIV …\n"
    "        deplox --help\n"
    "        deplox --version\n"
    "\n"
    "DEPLOX installiert ein Programm von einer oder mehreren Disketten (oder Ordnern), wie es das\n"
    "Installationsskript INSTALL.INI im Ordner der ersten Diskette beschreibt: es legt das\n"
    "Programm- und das Datenverzeichnis an, kopiert die Dateien jeder Diskette, entpackt die\n"
    "ARC-Archive, die das Skript nennt, und legt die Programmgruppe mit ihren Einträgen im\n"
    "Anwendungsmenü der Arbeitsoberfläche an.\n"
    "\n"
    "Mit Fenster: \"deplox\" öffnet das Installationsfenster auf dem aktuellen Ordner, mit\n"
    "PATH=ORDNER auf ORDNER (ein DOS-Pfad wie A:\\ oder ein Pfad des Systems wie /media/diskette).\n"
    "Liegt ohne PATH= im aktuellen Ordner kein INSTALL.INI (wie beim Start aus dem\n"
    "Anwendungsmenü), fragt ein Ordnerdialog nach dem Ordner der ersten Diskette. Ein Pfad des\n"
    "Systems in einem Ordnerfeld gilt wie bei --ziel; die Zeilen unter den Feldern sagen, wo die\n"
    "Verzeichnisse auf dem Rechner liegen. Nach der Installation zählt das Fenster 10 Sekunden\n"
    "herunter und schließt sich.\n"
    "\n"
    "Unbeaufsichtigte Installation, ohne Fenster:\n"
    "  --unbeaufsichtigt      installiert genau wie das Fenster\n"
    "  PATH=ORDNER            der Ordner der ersten Diskette (sonst der aktuelle Ordner),\n"
    "                         als DOS-Pfad (A:\\) oder als Pfad des Systems (/media/diskette)\n"
    "  --ziel DOSPFAD         Programmverzeichnis statt dem des Skripts, wenn das Skript es\n"
    "                         wählen lässt (Programpath=select): ein Laufwerk mit Pfad\n"
    "                         (C:\\SALRIX) oder ein Pfad des Systems (/opt/salrix), höchstens\n"
    "                         100 Zeichen als DOS-Pfad\n"
    "  --daten DOSPFAD        Datenverzeichnis ebenso (Datapath=select); mit\n"
    "                         Datapathrelativ=yes ein Ordner unterhalb des Programmverzeichnisses\n"
    "  --hauptverzeichnis     auch in das Hauptverzeichnis eines Laufwerks (C:\\) installieren;\n"
    "                         ohne diese Option wird das abgelehnt\n"
    "  --ueberschreiben       vorhandene Dateien ohne Rückfrage ersetzen; sonst bleiben sie,\n"
    "                         außer das Skript sagt ArchiveOverwrite=yes\n"
    "  --help                 diese Hilfe\n"
    "  --version              Name, Version und Git-Revision des Programms\n"
    "  --bash-vervollstaendigung\n"
    "                         das Skript, mit dem die Bash Befehle, Optionen und Dateien\n"
    "                         ergänzt (installiert in share/bash-completion/completions)\n"
    "\n"
    "Fehlende Verzeichnisse werden angelegt, die Menüeinträge nach der letzten Diskette. Für jede\n"
    "weitere Diskette fragt deplox auf dem Terminal (\"Bitte legen Sie Diskette Nr. 2 ein\"); ist\n"
    "sie eingelegt, geht es mit der Eingabetaste weiter. Endet die Eingabe, bricht die\n"
    "Installation ab. Jede Fortschrittszeile geht auf die Standardausgabe, der Text jeder Meldung\n"
    "auf die Standardfehlerausgabe. Eine Datei wird erst ersetzt, wenn ihre Kopie vollständig\n"
    "ist. Zuletzt nennt deplox das installierte Programm und sagt, wo die Verzeichnisse auf dem\n"
    "Rechner liegen, etwa: C:\\SALRIX = /home/…/.local/share/deplox/c/SALRIX.\n"
    "\n"
    "Laufwerke: das Skript spricht DOS-Pfade (C:\\APPKIT). Jedes Laufwerk steht für einen Ordner:\n"
    "C: ist $XDG_DATA_HOME/deplox/c (~/.local/share/deplox/c), Z: ist /, so dass jeder Pfad als\n"
    "Z:\\… erreichbar ist. $XDG_CONFIG_HOME/deplox/LAUFWERKE.INI ordnet im Abschnitt [Laufwerke]\n"
    "weitere zu (D=/media/diskette), die Umgebungsvariable DEPLOX_LAUFWERKE\n"
    "(C=/tmp/x;D=/media/diskette) geht beiden vor. Ein Laufwerk kann auch mehrere Ordner nennen,\n"
    "getrennt durch \"|\" (A=/satz/DISK1|/satz/DISK2): einen Diskettensatz in Ordnern, in dem\n"
    "deplox jede weitere Diskette selbst findet; gefragt wird nur nach einer, die keiner der\n"
    "Ordner enthält.\n"
    "\n"
    "Rückgabewert: 0 alles installiert, 1 eine Datei oder ein Archiv ist fehlgeschlagen oder die\n"
    "Installation wurde abgebrochen, 2 Fehler im Installationsskript oder falscher Aufruf.\n"
    "\n"
    "Entfernen: deplox verzeichnet jede Installation in\n"
    "$XDG_DATA_HOME/deplox/installationen/GRUPPE.ini (~/.local/share/deplox/installationen): die\n"
    "Ordner, die sie angelegt hat, jede Datei, die sie geschrieben hat, mit Größe und SHA-256,\n"
    "jede, die sie auf \"Nein\" hin gelassen hat, und ihre Menüeinträge; eine zweite Installation\n"
    "derselben Gruppe kommt hinzu. Die Programmgruppe bekommt den Eintrag \"GRUPPE entfernen\", der\n"
    "deplox --entfernen GRUPPE aufruft.\n"
    "\n"
    "  --liste                die verzeichneten Installationen, je eine Zeile: Gruppe, Programm,\n"
    "                         Datum und Programmverzeichnis, durch Tabulatoren getrennt\n"
    "  --entfernen GRUPPE     entfernt jede Datei der Installation, die noch so ist, wie deplox\n"
    "                         sie geschrieben hat (geänderte bleiben und werden genannt), ihre\n"
    "                         Menüeinträge und die Ordner, die sie angelegt hat, sobald sie leer\n"
    "                         sind, zuletzt ihr Installationsprotokoll; fragt vorher, mit Anzeige\n"
    "                         in einem Fenster, sonst auf dem Terminal (endet die Eingabe, heißt\n"
    "                         das Nein)\n"
    "  --ja                   ohne Rückfrage entfernen\n"
    "\n"
    "Nichts außerhalb der Ordner der Installation wird angefasst, keiner Verknüpfung gefolgt,\n"
    "kein Ordner entfernt, in dem noch etwas liegt. Rückgabewert: 0 alles entfernt oder als\n"
    "geändert behalten, 1 etwas konnte nicht entfernt werden (es wird genannt) oder die Antwort\n"
    "war Nein, 2 unbekannte Gruppe, unlesbares Installationsprotokoll oder falscher Aufruf.\n"
    "\n"
    "Befehle:\n"
    "  arc                    ARC-Archive lesen, schreiben und ändern (\"deplox arc --help\")\n";

namespace {

// A DOS path, or a host path beginning with "/", so the shell offers the host's folders.
const std::vector<plattform::TOptionDefinition> kOptionen = {
    {"unbeaufsichtigt", false},
    {"ziel", true, 0, plattform::Ordner()},
    {"daten", true, 0, plattform::Ordner()},
    {"ueberschreiben", false},
    {"hauptverzeichnis", false},
};

// A word of the command line as the program's text; it must name a DOS path exactly.
std::string AlsText(const std::string& wort) {
  // Converts there and back: the first step catches bytes that are not UTF-8, the second catches
  // characters that cp1252 does not have.
  std::string text;
  try {
    // The error of the conversion becomes an EAufruf, so main reports a wrong call with its
    // pointer to the help and not a general failure. The word goes through Sichtbar because its
    // bytes are known here to be invalid UTF-8.
    text = plattform::Utf8ZuCp1252(wort, plattform::TUngueltigesUtf8::Fehler);
  } catch (const plattform::EUngueltigesUtf8& f) {
    throw plattform::EAufruf(plattform::Sichtbar(wort) + " ist " + f.what());
  }
  // C:\MÜLL passes, since Ü has a byte of its own in cp1252 and comes back as the same two UTF-8
  // bytes. A Cyrillic letter has none, so whatever the conversion puts in its place cannot give
  // the word again; without this test the installation would use a path the user never typed.
  if (plattform::Cp1252ZuUtf8(text) != wort)
    throw plattform::EAufruf(wort + " enthält Zeichen, die ein DOS-Pfad nicht fassen kann");
  return text;
}

// Looks for PATH anywhere in the upper-cased word, so "path=A:\" counts, and so does a word with
// these letters in the middle. The word is still UTF-8 at this point, which makes no difference to
// the four ASCII letters.
bool IstPfadparameter(const std::string& wort) {
  return plattform::Cp1252Gross(wort).find("PATH") != std::string::npos;
}

}  // namespace

// Gives other files the conversion of AlsText, which stays private to this one, with the same
// EAufruf on failure.
std::string DosText(const std::string& wort) { return AlsText(wort); }

// The very table InstallationBefehl parses with, so the shell's completion offers what the parser
// knows. It is filled during static initialisation; another file's static object must not ask for
// it.
const std::vector<plattform::TOptionDefinition>& InstallationsOptionen() { return kOptionen; }

// An empty list never enters the loop and gives true, so a bare "deplox" is a window call. The
// test for a leading dash is needed because an option can contain the letters too:
// "--ziel=C:\PATH" must not count as a folder. rfind with position 0 looks at the first character
// only.
bool IstFensteraufruf(const std::vector<std::string>& argumente) {
  for (const std::string& a : argumente)
    if (!IstPfadparameter(a) || a.rfind('-', 0) == 0) return false;
  return true;
}

// Converts the words without testing what they are, so IstFensteraufruf must have accepted them
// first. The order is kept, and the first word that does not convert ends the call with EAufruf.
std::vector<std::string> Pfadparameter(const std::vector<std::string>& argumente) {
  std::vector<std::string> pfade;
  for (const std::string& a : argumente) pfade.push_back(AlsText(a));
  return pfade;
}

// --unbeaufsichtigt counts at any position; without it the first word decides. That test takes any
// word with a leading dash, so main has to deal with --help, --version and the removal before it
// asks here. An empty list gives false, because the size is tested before argumente[0] is read.
bool IstInstallationsaufruf(const std::vector<std::string>& argumente) {
  for (const std::string& a : argumente)
    if (a == "--unbeaufsichtigt") return true;
  // Options and folders are the installation's; "arc" and any other word are commands.
  return !argumente.empty() && (IstPfadparameter(argumente[0]) || argumente[0].rfind('-', 0) == 0);
}

int InstallationBefehl(const std::vector<std::string>& argumente, std::istream& ein, std::ostream& aus,
                       std::ostream& fehler) {
  // Splits the words into options with their values and plain arguments, by the table above. The
  // help is answered before the checks below, so asking for it together with --ziel does not end
  // in the complaint about the missing --unbeaufsichtigt.
  const plattform::TOptionen o = plattform::OptionenLesen(argumente, kOptionen);
  if (o.Hilfe) {
    aus << kInstallationHilfe;
    return kInstalliert;
  }
  if (!o.Gesetzt("unbeaufsichtigt"))
    throw plattform::EAufruf(
        "--ziel, --daten, --ueberschreiben und --hauptverzeichnis gelten nur mit --unbeaufsichtigt");
  TUnbeaufsichtigt aufruf;
  for (const std::string& a : o.Argumente) {
    // A plain argument must be a PATH word; a stray one ends the call instead of being ignored.
    // Several PATH words are accepted and passed on in the order given.
    if (!IstPfadparameter(a)) throw plattform::EAufruf("Unerwartetes Argument: " + a);
    aufruf.Pfade.push_back(AlsText(a));
  }
  // The pointer is null when the option was not given; the field then keeps the value
  // TUnbeaufsichtigt starts with.
  if (const std::string* ziel = o.Wert("ziel")) aufruf.Ziel = AlsText(*ziel);
  if (const std::string* daten = o.Wert("daten")) aufruf.Daten = AlsText(*daten);
  aufruf.Ueberschreiben = o.Gesetzt("ueberschreiben");
  aufruf.Hauptverzeichnis = o.Gesetzt("hauptverzeichnis");

  // Built only now that all words are checked. It is a local object passed on by name, so it lives
  // until the installation has returned its exit code.
  plattform::TDosDateisystem dos(DeploxLaufwerke());
  return UnbeaufsichtigtInstallieren(aufruf, dos, SystemIniOeffnen(), TDeploxOrte::DesBenutzers(), ein, aus, fehler);
}

}  // namespace deplox
