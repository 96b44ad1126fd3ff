#pragma once
// The installer on a temporary drive map: A: is the first disk (a folder), C: the hard disk.
// The window is a record of what the script reading and the run showed in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "install/deplox_orte.h"
#include "install/installerzustand.h"
#include "install/oberflaeche.h"
#include "install/skript_lesen.h"
#include "platform/dos/dos_dateisystem.h"
#include "platform/dos/ea_fehler.h"
#include "platform/progman/desktop_menue.h"
#include "platform/zeichensatz/cp1252.h"
#include "tests/platform/temp_ordner.h"

namespace deplox::test {

namespace fs = std::filesystem;

// A box's text (UTF-8) in the system's code page, as the installer's texts are written here.
inline std::string Cp1252(const std::string& utf8) {
  return plattform::Utf8ZuCp1252(utf8, plattform::TUngueltigesUtf8::Fragezeichen);
}

inline void DateiSchreiben(const fs::path& datei, const std::string& inhalt) {
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << inhalt;
}

inline std::string DateiInhalt(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

class TProtokollOberflaeche : public TInstallOberflaeche {
 public:
  // What the user left in the fields.
  std::string Edit1;
  std::string Edit2;
  std::optional<std::string> Edit3;
  bool TextSichtbar = false;

  std::vector<std::string> Textdateien;
  std::vector<std::string> Fortschritte;  // every text, the empty ones included
  int OptionenGezeigt = 0;
  int Geschlossen = 0;
  int LetzteDiskettenFertig = 0;
  int NachVorneGeholt = 0;
  int StartGesperrt = 0;
  std::vector<std::string> Countdowns;

  void TextdateiZeigen(const std::string& pfad) override {
    Textdateien.push_back(pfad);
    TextSichtbar = true;
  }
  void OptionenZeigen(const TInstallOptionen&) override { ++OptionenGezeigt; }
  void DatenordnerZeigen(const std::string& ordner) override { Edit3 = ordner; }
  void FelderFuellen(const TInstallOptionen& o) override {
    Edit1 = o.Quellordner;
    Edit2 = o.Programmordner;
  }
  bool TextdateiVerbergen() override {
    if (!TextSichtbar) return false;
    TextSichtbar = false;
    return true;
  }
  std::string Quellfeld() override { return Edit1; }
  std::string Zielfeld() override { return Edit2; }
  std::optional<std::string> Datenfeld() override { return Edit3; }
  void Fortschritt(const std::string& text) override { Fortschritte.push_back(text); }
  void Schliessen() override { ++Geschlossen; }
  void NachDerLetztenDiskette() override { ++LetzteDiskettenFertig; }
  void NachVorne() override { ++NachVorneGeholt; }
  void StartSperren() override { ++StartGesperrt; }
  void Countdown(const std::string& text) override { Countdowns.push_back(text); }
};

// A medium that fills up after `Platz` bytes of the targets whose name holds `VollBei`, and a
// source whose name holds `LesefehlerBei` that cannot be read.
class TStoerDateisystem : public plattform::TDosDateisystem {
 public:
  using TDosDateisystem::TDosDateisystem;
  std::string VollBei;
  std::size_t Platz = 0;
  std::string LesefehlerBei;

  plattform::TDosDatei Oeffnen(std::string_view pfad) override {
    const auto d = TDosDateisystem::Oeffnen(pfad);
    namen_[d] = std::string(pfad);
    return d;
  }
  plattform::TDosDatei Anlegen(std::string_view pfad) override {
    const auto d = TDosDateisystem::Anlegen(pfad);
    namen_[d] = std::string(pfad);
    return d;
  }
  plattform::TDosDatei Ersetzen(std::string_view pfad, plattform::TDosDatei vorlage) override {
    const auto d = TDosDateisystem::Ersetzen(pfad, vorlage);
    namen_[d] = std::string(pfad);
    return d;
  }
  // The copy through Lesen and Schreiben, where the faults are.
  plattform::TUebertragen Uebertragen(plattform::TDosDatei quelle, plattform::TDosDatei ziel,
                                      std::size_t anzahl) override {
    return UebertragenMitPuffer(quelle, ziel, anzahl);
  }
  std::size_t Lesen(plattform::TDosDatei d, std::uint8_t* ziel, std::size_t anzahl) override {
    if (!LesefehlerBei.empty() && namen_[d].find(LesefehlerBei) != std::string::npos)
      throw plattform::EEAFehler(EIO, "Datei kann nicht gelesen werden", namen_[d]);
    return TDosDateisystem::Lesen(d, ziel, anzahl);
  }
  std::size_t Schreiben(plattform::TDosDatei d, const std::uint8_t* daten, std::size_t anzahl) override {
    if (VollBei.empty() || namen_[d].find(VollBei) == std::string::npos)
      return TDosDateisystem::Schreiben(d, daten, anzahl);
    const std::size_t n = std::min(anzahl, Platz);
    Platz -= n;
    return TDosDateisystem::Schreiben(d, daten, n);
  }

 private:
  std::map<plattform::TDosDatei, std::string> namen_;
};

inline const char* const kSystemIni = "[boot]\r\nshell=progman.exe\r\n";

class TInstallerTest : public testing::Test {
 protected:
  TInstallerTest() {
    a_ = ordner_.Pfad() / "a";
    c_ = ordner_.Pfad() / "c";
    fs::create_directories(a_);
    fs::create_directories(c_);
    laufwerke_.Setzen('A', a_);
    laufwerke_.Setzen('C', c_);
    menue_ = {ordner_.Pfad() / "daten" / "applications", ordner_.Pfad() / "daten" / "desktop-directories",
              ordner_.Pfad() / "konfig" / "menus" / "applications-merged"};
  }

  // The file system with A:\ as the current folder, made on first use.
  plattform::TDosDateisystem& Dos() {
    if (!dos_) {
      dos_.emplace(laufwerke_);
      dos_->OrdnerWechseln("A:\\");
    }
    return *dos_;
  }

  void Skript(const std::string& text) { DateiSchreiben(a_ / "INSTALL.INI", text); }

  void Lesen(const std::vector<std::string>& argumente = {}, const std::string& systemIni = kSystemIni) {
    SkriptLesen(zustand_, Dos(), fenster_, argumente, plattform::TIniDatei::AusText("SYSTEM.INI", systemIni));
  }

  TInstallOptionen& O() { return zustand_.Optionen; }

  // The test's menu and records; the removal item starts a deplox that need not be there.
  TDeploxOrte Orte() const {
    return {menue_, ordner_.Pfad() / "daten" / "deplox" / "installationen", "/opt/deplox/bin/deplox"};
  }

  testhilfe::TTempOrdner ordner_;
  fs::path a_;
  fs::path c_;
  plattform::TLaufwerke laufwerke_;
  // The desktop menu of the tests, never the user's.
  plattform::TMenueOrdner menue_;
  std::optional<plattform::TDosDateisystem> dos_;
  TInstallerzustand zustand_;
  TProtokollOberflaeche fenster_;
};

}  // namespace deplox::test
