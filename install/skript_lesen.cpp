/*
 * Fills the options of a TInstallerzustand from the parameters, the script INSTALL.INI and the
 * system settings, and passes them to the window in stages. SkriptLesen wraps Lesen, which first
 * enters the folder named by the parameters, since that decides which script is opened. Single
 * keys are read through TIniDatei, while list sections are cut out of the file's raw lines by
 * Zeilen and AbschnittLesen. A step that finds a script error reports it through Abbrechen, and
 * the steps after it do not run.
 */
#include "install/skript_lesen.h"

#include "install/system_ini.h"
#include "platform/dos/ea_fehler.h"
#include "platform/meldung/meldung.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

using plattform::TKnopf;
using plattform::TMeldungsart;

constexpr const char* kOptionen = "options";

// True when the value, in capitals, is `wahr`.
bool Ja(const plattform::TIniDatei& ini, const char* schluessel, const char* vorgabe, const char* wahr = "YES") {
  // `wahr` has to be given in capitals, because only the read value is converted; a value other
  // than `wahr` counts as no.
  return plattform::Cp1252Gross(ini.TextLesen(kOptionen, schluessel, vorgabe)) == wahr;
}

// Reports and sets the flag, but does not leave the caller: each caller has to return by itself
// after it.
void Abbrechen(TInstallerzustand& zustand, const std::string& text, TKnopf knopf = TKnopf::Abbruch) {
  plattform::Meldung(text, TMeldungsart::Fehler, {knopf});
  zustand.StartAbbrechen = true;
}

// Before the script is looked for: every parameter with "PATH" names the folder to work in.
bool OrdnerDerBefehlszeile(TInstallerzustand& zustand, plattform::TDosDateisystem& dos,
                           const std::vector<std::string>& argumente) {
  TInstallOptionen& o = zustand.Optionen;
  for (const std::string& parameter : argumente) {
    if (plattform::Cp1252Gross(parameter).find("PATH") == std::string::npos) continue;
    // The folder is what follows the first "=": "PATH=A:\DISK1" gives "A:\DISK1". A parameter
    // without "=" is taken whole as the folder.
    const auto gleich = parameter.find('=');
    const std::string ordner =
        Kurz(gleich == std::string::npos ? parameter : parameter.substr(gleich + 1), kOrdnerlaenge);
    // A host path is taken in its DOS form; one that no drive reaches cannot be entered.
    const bool hostpfad = !ordner.empty() && ordner.front() == '/';
    const std::string dosOrdner = hostpfad ? Kurz(dos.DosForm(plattform::Cp1252ZuUtf8(ordner)), kOrdnerlaenge) : ordner;
    // Must be noted before OrdnerWechseln, as the current folder is a different one afterwards.
    o.StartOrdner = Kurz(dos.AktuellerOrdner(), kOrdnerlaenge);
    if (dosOrdner.empty() || !dos.OrdnerWechseln(dosOrdner)) {
      Abbrechen(zustand, "Kann Verzeichnis " + ordner + " nicht finden!", TKnopf::Abbrechen);
      return false;
    }
  }
  return true;
}

void LiesmichLesen(const plattform::TIniDatei& ini, TInstallOptionen& o) {
  // A section without keys counts as no readme; the other readme fields are then left as they
  // were.
  if (ini.SchluesselLesen("readme").empty()) {
    o.LiesmichAnlegen = false;
    return;
  }
  o.LiesmichTitel = Kurz(ini.TextLesen("readme", "readdisplay", ""), kLiesmichlaenge);
  const std::string befehl = ini.TextLesen("readme", "readorder", "");
  // The command is split at its first blank, which stays with the command: "NOTEPAD.EXE LIES.TXT"
  // gives the command "NOTEPAD.EXE " and the file "LIES.TXT". Without a blank the whole text is
  // the command and LiesmichDatei is not set.
  const auto blank = befehl.find(' ');
  if (blank == std::string::npos) {
    o.LiesmichBefehl = Kurz(befehl, kLiesmichlaenge);
  } else {
    o.LiesmichDatei = Kurz(befehl.substr(blank + 1), kLiesmichlaenge);
    o.LiesmichBefehl = Kurz(befehl.substr(0, blank + 1), kLiesmichlaenge);
  }
  // Stored in capitals, so a missing key gives "PRO", and comparisons with this field must use
  // capitals.
  o.LiesmichOrt = Kurz(plattform::Cp1252Gross(ini.TextLesen("readme", "progradirectory", "Pro")), kOrdnerlaenge);
  o.LiesmichAnlegen = !o.LiesmichTitel.empty() && !befehl.empty();
}

// The list sections: the disks' markers, the archives with their targets, the program's files and
// what is not copied (the archives too).
bool ListenLesen(TInstallerzustand& zustand, const std::vector<std::string>& zeilen) {
  TInstallOptionen& o = zustand.Optionen;
  AbschnittLesen(zeilen, "[Diskno]", o.Diskettenkennungen);
  std::vector<std::string> archive;
  AbschnittLesen(zeilen, "[Archives]", archive);
  for (const std::string& zeile : archive) {
    const auto gleich = zeile.find('=');
    // An entry needs its "=", even with nothing after it. The first one without it stops the
    // reading, with the entries before it already in the lists.
    if (gleich == std::string::npos) {
      Abbrechen(zustand, "Fehlerhafte Archiveoption in INSTALL.INI");
      return false;
    }
    std::string name = zeile.substr(0, gleich);
    // A name without a dot gets the archive extension: "DATA=C:\X" is stored as "DATA.ARC" with
    // the target "C:\X". Name and target are pushed together, so the same index in Archive and
    // ArchivZiele belongs to one entry.
    if (name.find('.') == std::string::npos) name += ".ARC";
    o.Archive.push_back(Kurz(name, kTextlaenge));
    o.ArchivZiele.push_back(zeile.substr(gleich + 1));
  }
  AbschnittLesen(zeilen, "[PROGRAMFILES]", o.Programmdateien);
  AbschnittLesen(zeilen, "[NOCOPY]", o.NichtKopieren);
  // Has to follow the loop above, because the names are entered here with their added extension.
  o.NichtKopieren.insert(o.NichtKopieren.end(), o.Archive.begin(), o.Archive.end());
  return true;
}

void Lesen(TInstallerzustand& zustand, plattform::TDosDateisystem& dos, TInstallOberflaeche& oberflaeche,
           const std::vector<std::string>& argumente, const plattform::TIniDatei& systemIni) {
  TInstallOptionen& o = zustand.Optionen;
  if (!OrdnerDerBefehlszeile(zustand, dos, argumente)) return;

  o.Arbeitsordner = dos.AktuellerOrdner();
  // The file name is appended directly below, so the folder must end in a backslash: "A:\DISK1"
  // becomes "A:\DISK1\", while "A:\" stays as it is.
  if (o.Arbeitsordner.empty() || o.Arbeitsordner.back() != '\\') o.Arbeitsordner += '\\';
  o.Arbeitsordner = Kurz(o.Arbeitsordner, kOrdnerlaenge);
  const std::string skript = o.Arbeitsordner + "INSTALL.INI";
  if (!dos.DateiVorhanden(skript)) return Abbrechen(zustand, "Fehler! Datei INSTALL.INI nicht gefunden!");

  const plattform::TIniDatei ini(dos.HostPfad(skript).value_or(std::filesystem::path()));
  if (ini.SchluesselLesen(kOptionen).empty())
    return Abbrechen(zustand, "Fehler! Datei INSTALL.INI leer, oder [OPTIONS] nicht vorhanden!");

  // Empty until section "database" is read further down, so the window calls in between find no
  // data folder in the options.
  o.Datenordner.clear();
  const std::string textdatei = ini.TextLesen(kOptionen, "Textdatei", "");
  if (!textdatei.empty()) oberflaeche.TextdateiZeigen(o.Arbeitsordner + textdatei);

  o.Programmordner = Kurz(ini.TextLesen(kOptionen, "Programdir", "C:\\APPKIT"), kOrdnerlaenge);
  o.Gruppenname = Kurz(ini.TextLesen(kOptionen, "Groupname", "APPKIT"), kTextlaenge);
  o.ProgrammDatei = Kurz(ini.TextLesen(kOptionen, "Programname", ""), kOrdnerlaenge);
  o.ProgrammAnzeige = Kurz(ini.TextLesen(kOptionen, "Programdisplay", ""), kOrdnerlaenge);
  // The defaults decide what a missing key means: both folders can be chosen, the data folder is
  // relative to the program folder, and the three switches after that are off.
  o.ProgrammordnerWaehlbar = Ja(ini, "Programpath", "select", "SELECT");
  o.DatenordnerWaehlbar = Ja(ini, "Datapath", "select", "SELECT");
  o.DatenordnerRelativ = Ja(ini, "Datapathrelativ", "yes");
  o.WindowsBeenden = Ja(ini, "Windows beenden", "no");
  o.ArchivUeberschreiben = Ja(ini, "ArchiveOverwrite", "no");
  o.AlteSymboleLoeschen = Ja(ini, "Delete Old Icons", "no");
  oberflaeche.OptionenZeigen(o);

  o.Datenordner = Kurz(ini.TextLesen("database", "Path", ""), kOrdnerlaenge);
  if (!o.Datenordner.empty()) oberflaeche.DatenordnerZeigen(o.Datenordner);

  LiesmichLesen(ini, o);

  // The list sections come from the script in the current folder, as the Part's string list
  // loaded "INSTALL.INI".
  if (!ListenLesen(zustand, Zeilen(plattform::DateiEinlesen(dos, "INSTALL.INI")))) return;

  // Both the program's file and its display name are required; the check comes after the lists, so
  // these are already filled when it fails.
  if (o.ProgrammDatei.empty() || o.ProgrammAnzeige.empty()) return Abbrechen(zustand, "Datei INSTALL.INI fehlerhaft!");

  o.Quellordner = Kurz(dos.AktuellerOrdner(), kOrdnerlaenge);
  oberflaeche.FelderFuellen(o);

  // Stands last because it can leave by EProgrammEnde when section "boot" has no keys; by then the
  // window has all fields.
  ShellNameLesen(systemIni, o);
}

}  // namespace

void SkriptLesen(TInstallerzustand& zustand, plattform::TDosDateisystem& dos, TInstallOberflaeche& oberflaeche,
                 const std::vector<std::string>& argumente, const plattform::TIniDatei& systemIni) {
  // A script that cannot be read is a script error too: nothing may be installed from it.
  try {
    // An EEAFehler from anywhere in the reading ends up in the same state as Abbrechen leaves;
    // other exception types are not handled here.
    Lesen(zustand, dos, oberflaeche, argumente, systemIni);
  } catch (const plattform::EEAFehler& fehler) {
    plattform::AusnahmeZeigen(fehler);
    zustand.StartAbbrechen = true;
  }
}

// Works as a two-state scan over the lines. With the header "[NOCOPY]", the lines "[NoCopy]", "",
// "a.txt", "[Other]", "b.txt" add just "A.TXT": the empty line is skipped, and "[Other]" ends the
// section without being stored.
void AbschnittLesen(const std::vector<std::string>& zeilen, std::string_view kopf, std::vector<std::string>& ziel) {
  const std::string gesucht = plattform::Cp1252Gross(kopf);
  bool drin = false;
  for (const std::string& original : zeilen) {
    const std::string zeile = plattform::Cp1252Gross(original);
    if (!drin) {
      drin = zeile.find(gesucht) != std::string::npos;
    } else if (zeile.find('[') != std::string::npos) {
      drin = false;
    } else if (!zeile.empty()) {
      ziel.push_back(zeile);
    }
  }
}

// An empty line between two breaks is kept: "A", CR LF, CR, "B" gives "A", "" and "B".
std::vector<std::string> Zeilen(std::string_view text) {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    zeilen.emplace_back(text.substr(anfang, i - anfang));
    // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an empty
    // line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    anfang = i + 1;
  }
  // Takes a last line that has no break; a text that ends in a break gets no extra empty line.
  if (anfang < text.size()) zeilen.emplace_back(text.substr(anfang));
  return zeilen;
}

}  // namespace deplox
