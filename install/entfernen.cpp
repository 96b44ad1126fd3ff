/*
 * Undoes a recorded installation: it removes the files, then the menu entries, then the created
 * folders, and collects a report on the way. OrdnerBestimmen has to run first, since it fills
 * wurzeln_, the folders against which the recorded files and folders are checked; with that list
 * empty, all of them would be refused. A refusal or a failed removal becomes a line of the report,
 * and the run goes on with the next entry. Folders come last because only an empty one is removed.
 */
#include "install/entfernen.h"

#include <algorithm>

#include "install/deplox_orte.h"
#include "platform/datei/entfernen.h"
#include "platform/datei/systemfehler.h"
#include "platform/zeichensatz/cp1252.h"

namespace deplox {
namespace {

namespace fs = std::filesystem;
using plattform::TEntfernt;

// Absolute, without "." or "..", and not the root: the only paths a removal looks at.
bool Schlicht(const fs::path& p) { return p.is_absolute() && p.has_filename() && p.lexically_normal() == p; }

// Compares whole path parts, not characters, so /a/bc is not below /a/b. True when ordner is used
// up and pfad has parts left; equal paths give false. "." and ".." are not resolved here, which is
// why callers test with Schlicht first.
bool Darunter(const fs::path& pfad, const fs::path& ordner) {
  const auto [o, p] = std::mismatch(ordner.begin(), ordner.end(), pfad.begin(), pfad.end());
  return o == ordner.end() && p != pfad.end();
}

// Shows the DOS path where there is one. Menu files come with an empty Dos and are shown by their
// host path.
std::string Name(const TDosHostPfad& pfad) {
  return plattform::Sichtbar(pfad.Dos.empty() ? pfad.Host.string() : plattform::Cp1252ZuUtf8(pfad.Dos));
}

// Serves a single run: Ausfuehren moves the report out at its end. The record and the menu folders
// are held by reference and must outlive the object.
class TEntfernen {
 public:
  TEntfernen(const TInstallationsprotokoll& p, const plattform::TMenueOrdner& menue) : p_(p), menue_(menue) {}

  TEntfernbericht Ausfuehren() {
    OrdnerBestimmen();
    for (const TProtokollDatei& d : p_.Dateien) Datei(d);
    Menue();
    std::vector<TDosHostPfad> ordner = eigeneOrdner_;
    // Bottom up: a folder's folders before itself.
    std::stable_sort(ordner.begin(), ordner.end(), [](const TDosHostPfad& a, const TDosHostPfad& b) {
      // Counts path parts, the root included: /x/S/DATEN has four and goes before /x/S with three.
      // The other way round, /x/S would still hold DATEN and would stay.
      return std::distance(a.Host.begin(), a.Host.end()) > std::distance(b.Host.begin(), b.Host.end());
    });
    for (const TDosHostPfad& o : ordner) Ordner(o);
    // bericht_ is a member, so a plain return would copy it.
    return std::move(bericht_);
  }

 private:
  void Zeile(std::string text) { bericht_.Zeilen.push_back({std::move(text), false}); }
  // Unlike Zeile, this marks the whole run as failed, and nothing later takes the mark back.
  void Fehler(std::string text) {
    bericht_.Zeilen.push_back({std::move(text), true});
    bericht_.Fehlgeschlagen = true;
  }
  void Ausserhalb(const TDosHostPfad& pfad) {
    Fehler("Liegt au\u00DFerhalb der Ordner der Installation, bleibt unber\xC3\xBChrt: " +
           plattform::Sichtbar(pfad.Host.string()));
  }
  void Systemfehler(const TDosHostPfad& pfad, int nummer) {
    Fehler("Kann nicht entfernt werden: " + Name(pfad) + " (" + plattform::SystemfehlerText(nummer) + ")");
  }

  // Files are written into the program and data folders only; folders are created on the way
  // to them. A created folder elsewhere was not the installation's.
  void OrdnerBestimmen() {
    // A folder that does not pass Schlicht, an empty one for instance, is left out without a line.
    // Entries that lie under no other root then end in Ausserhalb.
    for (const TProtokollInstallation& i : p_.Installationen)
      for (const fs::path& ordner : {i.Programmordner.Host, i.Datenordner.Host})
        if (Schlicht(ordner)) wurzeln_.push_back(ordner);
    for (const TDosHostPfad& o : p_.Ordner) {
      // Passes a root itself or a folder above one: with the root /d/APP/SALRIX, /d/APP passes and
      // /d/ANDERE does not.
      const bool aufDemWeg = Schlicht(o.Host) && std::any_of(wurzeln_.begin(), wurzeln_.end(), [&](const fs::path& w) {
                               return w == o.Host || Darunter(w, o.Host);
                             });
      if (aufDemWeg)
        eigeneOrdner_.push_back(o);
      else
        Ausserhalb(o);
    }
  }

  // The path must lie strictly below a root. The recorded sum then decides: a file changed since
  // the installation stays and counts as Geaendert, which is not a failure.
  void Datei(const TProtokollDatei& d) {
    const bool innen = Schlicht(d.Pfad.Host) && std::any_of(wurzeln_.begin(), wurzeln_.end(), [&](const fs::path& w) {
                         return Darunter(d.Pfad.Host, w);
                       });
    if (!innen) return Ausserhalb(d.Pfad);
    const plattform::TEntfernergebnis e = plattform::DateiEntfernenWennGleich(d.Pfad.Host, d.Summe);
    switch (e.Art) {
      case TEntfernt::Entfernt: ++bericht_.DateienEntfernt; break;
      // A file already gone is neither counted nor reported, so a repeated removal does not fail
      // over it.
      case TEntfernt::Fehlt: break;
      case TEntfernt::Verknuepfung:
        ++bericht_.DateienEntfernt;
        Zeile("Verkn\xC3\xBCpfung entfernt, ihr Ziel bleibt: " + Name(d.Pfad));
        break;
      case TEntfernt::Geaendert:
      case TEntfernt::AndereArt:
      case TEntfernt::NichtLeer:
        ++bericht_.Geaendert;
        Zeile("Ge\xC3\xA4ndert, bleibt: " + Name(d.Pfad));
        break;
      case TEntfernt::UeberVerknuepfung:
        Fehler("Hinter einer Verkn\xC3\xBCpfung, bleibt unber\xC3\xBChrt: " + Name(d.Pfad));
        break;
      case TEntfernt::Ungueltig: Ausserhalb(d.Pfad); break;
      case TEntfernt::Fehler: Systemfehler(d.Pfad, e.Fehlernummer); break;
    }
  }

  // A menu file is removed whatever it holds, but only where this user's menu keeps DEPLOX's.
  bool MenuedateiEntfernen(const fs::path& datei) {
    // No sum is compared here, so the path must have been matched against this user's menu before
    // the call.
    const plattform::TEntfernergebnis e = plattform::DateiEntfernen(datei);
    if (e.Art == TEntfernt::Entfernt || e.Art == TEntfernt::Verknuepfung) {
      ++bericht_.DateienEntfernt;
      return true;
    }
    if (e.Art == TEntfernt::Fehler) Systemfehler({"", datei}, e.Fehlernummer);
    if (e.Art == TEntfernt::UeberVerknuepfung)
      Fehler("Hinter einer Verkn\xC3\xBCpfung, bleibt unber\xC3\xBChrt: " + plattform::Sichtbar(datei.string()));
    // Also the result for a missing file, which gets no line in the report.
    return false;
  }

  // Removes the items first and only notes whether the record names the group's own two files,
  // because their fate depends on the items left afterwards.
  void Menue() {
    const plattform::TDesktopMenue desktop(menue_, kDeploxMenuenamen);
    const fs::path menuedatei = desktop.Menuedatei(p_.Gruppe);
    const fs::path verzeichnisdatei = desktop.Verzeichnisdatei(p_.Gruppe);
    bool menue = false;
    bool verzeichnis = false;
    // Three kinds of path are accepted: exactly the group's menu file, exactly its directory file,
    // or a .desktop file with DEPLOX's prefix directly in the applications folder. Anything else
    // is reported and not touched.
    for (const fs::path& m : p_.Menuedateien) {
      const std::string name = m.filename().string();
      if (m == menuedatei) {
        menue = true;
      } else if (m == verzeichnisdatei) {
        verzeichnis = true;
      } else if (Schlicht(m) && m.parent_path() == menue_.anwendungen && name.starts_with(kDeploxMenuenamen.praefix) &&
                 name.ends_with(".desktop")) {
        MenuedateiEntfernen(m);
      } else {
        Ausserhalb({"", m});
      }
    }
    // The submenu goes with its last item; with items of others left in it, it lists those.
    if (desktop.Gruppeneintraege(p_.Gruppe).empty()) {
      if (menue) MenuedateiEntfernen(menuedatei);
      if (verzeichnis) MenuedateiEntfernen(verzeichnisdatei);
    } else if (menue) {
      // Items are left, so the menu file is renewed instead of removed. Its error becomes a line
      // of the report; otherwise it would end the run before the folders had their turn.
      try {
        plattform::TDesktopMenue(menue_, kDeploxMenuenamen).MenueErneuern(p_.Gruppe);
      } catch (const plattform::EMenueFehler& f) {
        Fehler(f.what());
      }
    }
  }

  // A folder that still holds something, such as a changed file that was kept, stays with a line
  // but does not make the run fail.
  void Ordner(const TDosHostPfad& o) {
    const plattform::TEntfernergebnis e = plattform::OrdnerEntfernenWennLeer(o.Host);
    switch (e.Art) {
      case TEntfernt::Entfernt: ++bericht_.OrdnerEntfernt; break;
      case TEntfernt::Fehlt: break;
      case TEntfernt::Verknuepfung: Zeile("Verkn\xC3\xBCpfung entfernt, ihr Ziel bleibt: " + Name(o)); break;
      case TEntfernt::NichtLeer: Zeile("Nicht leer, bleibt: " + Name(o)); break;
      case TEntfernt::AndereArt:
      case TEntfernt::Geaendert: Zeile("Kein Ordner mehr, bleibt: " + Name(o)); break;
      case TEntfernt::UeberVerknuepfung:
        Fehler("Hinter einer Verkn\xC3\xBCpfung, bleibt unber\xC3\xBChrt: " + Name(o));
        break;
      case TEntfernt::Ungueltig: Ausserhalb(o); break;
      case TEntfernt::Fehler: Systemfehler(o, e.Fehlernummer); break;
    }
  }

  const TInstallationsprotokoll& p_;
  const plattform::TMenueOrdner& menue_;
  // The program and data folders that passed Schlicht; a file must lie below one of them to be
  // removed.
  std::vector<fs::path> wurzeln_;
  // Created folders that passed the check, in the record's order; Ausfuehren sorts a copy.
  std::vector<TDosHostPfad> eigeneOrdner_;
  TEntfernbericht bericht_;
};

}  // namespace

// Removed menu files and removed links to files are in the first number too. Counts of 1, 0 and 2
// read "1 Datei entfernt, 0 geändert und behalten, 2 Ordner entfernt".
std::string TEntfernbericht::Zusammenfassung() const {
  return std::to_string(DateienEntfernt) + (DateienEntfernt == 1 ? " Datei" : " Dateien") + " entfernt, " +
         std::to_string(Geaendert) + " ge\xC3\xA4ndert und behalten, " + std::to_string(OrdnerEntfernt) +
         " Ordner entfernt";
}

TEntfernbericht InstallationEntfernen(const TInstallationsprotokoll& protokoll, const plattform::TMenueOrdner& menue) {
  return TEntfernen(protokoll, menue).Ausfuehren();
}

std::string EntfernenFrage(const TInstallationsprotokoll& p) {
  std::string namen;
  std::string ordner;
  for (std::size_t i = 0; i < p.Installationen.size(); ++i) {
    const TProtokollInstallation& inst = p.Installationen[i];
    // For three names, i = 1 puts ", " and i = 2, the last, puts " und ": "A, B und C".
    if (i > 0) namen += i + 1 == p.Installationen.size() ? " und " : ", ";
    namen += plattform::Cp1252ZuUtf8(inst.Anzeige);
    ordner += "\r\n" + plattform::Sichtbar(inst.Programmordner.Host.string());
  }
  // With no installation in the record, or only an empty name, the question names the group.
  if (namen.empty()) namen = plattform::Cp1252ZuUtf8(p.Gruppe);
  const char* const seine =
      p.Installationen.size() > 1 ? " und ihre Dateien entfernen?" : " und seine Dateien entfernen?";
  // Each folder already begins with its own line break, so the additional one leaves an empty line
  // between question and folders.
  return namen + seine + (ordner.empty() ? "" : "\r\n" + ordner);
}

}  // namespace deplox
