#pragma once
// One extraction over the in-memory file system, with the archive at "A:\TEST.ARC" and the
// target folder "C:\ZIEL\".
#include <string>
#include <vector>

#include "install/arc/arc_extrahieren.h"
#include "tests/install/arc/kodierer.h"
#include "tests/install/arc/speicher_dateisystem.h"

namespace deplox::test {

inline const std::string kArchiv = "A:\\TEST.ARC";
inline const std::string kZiel = "C:\\ZIEL\\";

class TMitschrift : public TArcBeobachter {
 public:
  std::vector<std::string> Zeilen;  // progress lines and reports, in order
  std::vector<std::string> Fortschritt;
  void MitgliedBeginnt(const TArcMitglied&, const std::string& zeile) override {
    Fortschritt.push_back(zeile);
    Zeilen.push_back(zeile);
  }
  // What came with each report: the member's name ("" for none) and the space figures.
  struct TUmstand {
    std::string Mitglied;
    std::uint64_t Benoetigt;
    std::int64_t Frei;
    bool operator==(const TUmstand&) const = default;
  };
  std::vector<TUmstand> Umstaende;
  void Gemeldet(const TArcMeldung& meldung) override {
    Zeilen.push_back("! " + std::string(meldung.Text));
    Umstaende.push_back({meldung.Mitglied ? NameText(meldung.Mitglied->Eintrag) : "", meldung.Benoetigt, meldung.Frei});
  }
};

struct TLauf {
  TSpeicherDateisystem Fs;
  TSkriptNachfrage Frage;
  TMitschrift Mitschrift;

  TArcBericht Extrahieren(const TBytes& archiv, const std::string& ziel = kZiel, bool ohneNachfrage = false) {
    Fs.Dateien[kArchiv] = archiv;
    return Extrahieren(kArchiv, ziel, ohneNachfrage);
  }
  TArcBericht Extrahieren(const std::string& archivName, const std::string& ziel, bool ohneNachfrage) {
    return ArcExtrahieren(archivName, ziel, ohneNachfrage, {Fs, Frage, &Mitschrift});
  }
  const TBytes& Datei(const std::string& name) { return Fs.Dateien.at(kZiel + name); }
  bool Da(const std::string& name) const { return Fs.Dateien.count(kZiel + name) > 0; }
  // Files of the target folder besides the archive.
  std::size_t Ausgaben() const { return Fs.Dateien.size() - Fs.Dateien.count(kArchiv); }
};

using Meldungen = std::vector<std::string>;

}  // namespace deplox::test
