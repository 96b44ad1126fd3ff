#pragma once
// What DEPLOX installed for a program group, so that `deplox --entfernen GRUPPE` can take it
// away again: $XDG_DATA_HOME/deplox/installationen/GRUPPE.ini, one file per group. Its form:
//
//   [Gruppe]        Name
//   [Installation]  Programm, Anzeige, Datum, Quelle, QuelleHost, Programmordner,
//                   ProgrammordnerHost, Datenordner, DatenordnerHost (one per installed program)
//   [Ordner]        Dos, Host (a folder the installation created)
//   [Datei]         Dos, Host, Groesse, SHA-256 (a file it wrote)
//   [Behalten]      Dos, Host (a file it left as it was: the user said "&Nein")
//   [Menue]         Host (a menu file it wrote)
//
// A section per entry, a key and its value per line; UTF-8, "%" and control characters written
// as %XX. Lines beginning with ";" are comments. Anything else is an error: a record that was
// damaged is not half read.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datei/pruefsumme.h"

namespace deplox {

// Texts in the program's code page (cp1252), host paths as the host spells them.
struct TDosHostPfad {
  std::string Dos;
  std::filesystem::path Host;
  friend bool operator==(const TDosHostPfad&, const TDosHostPfad&) = default;
};

struct TProtokollInstallation {
  std::string Programm;  // the program's file name
  std::string Anzeige;   // its display text
  std::string Datum;     // "2026-12-20 14:03:22", local time
  TDosHostPfad Quelle;   // the source folder on the disk the installation started from
  TDosHostPfad Programmordner;
  TDosHostPfad Datenordner;  // both empty without a data folder
  friend bool operator==(const TProtokollInstallation&, const TProtokollInstallation&) = default;
};

struct TProtokollDatei {
  TDosHostPfad Pfad;
  plattform::TPruefsumme Summe;
  friend bool operator==(const TProtokollDatei&, const TProtokollDatei&) = default;
};

struct TInstallationsprotokoll {
  std::string Gruppe;
  std::vector<TProtokollInstallation> Installationen;
  std::vector<TDosHostPfad> Ordner;  // in the order they were created: parents first
  std::vector<TProtokollDatei> Dateien;
  std::vector<TDosHostPfad> Behalten;
  std::vector<std::filesystem::path> Menuedateien;
  friend bool operator==(const TInstallationsprotokoll&, const TInstallationsprotokoll&) = default;
};

// A record that cannot be read; the text (UTF-8) names the line and what is wrong with it.
class EProtokollFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ProtokollText(const TInstallationsprotokoll& protokoll);
TInstallationsprotokoll ProtokollLesen(std::string_view text);

// A second installation of the same group: the program's entry (by its program folder), the
// folders, files and menu files come in, a file written again with its new checksum; a file
// kept stays the installation's when an earlier one wrote it.
TInstallationsprotokoll Zusammenfuehren(TInstallationsprotokoll alt, const TInstallationsprotokoll& neu);

// The record in `datei`; nothing when there is none. EProtokollFehler when it cannot be read.
std::optional<TInstallationsprotokoll> ProtokollDateiLesen(const std::filesystem::path& datei);
// Through the one writer that replaces a file: the old record or the whole new one. A failure
// raises plattform::ESchreibfehler.
void ProtokollDateiSchreiben(const std::filesystem::path& datei, const TInstallationsprotokoll& protokoll);

// $XDG_DATA_HOME/deplox/installationen.
std::filesystem::path ProtokollOrdner();
// The record of a group in `ordner`: its name made safe as a file name, ".ini".
std::filesystem::path ProtokollDatei(const std::filesystem::path& ordner, std::string_view gruppe);

// The records' folder held by one process at a time while a record is merged or an
// installation removed; the next one waits. Creates the folder.
class TProtokollSperre {
 public:
  explicit TProtokollSperre(const std::filesystem::path& ordner);
  ~TProtokollSperre();
  TProtokollSperre(const TProtokollSperre&) = delete;
  TProtokollSperre& operator=(const TProtokollSperre&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace deplox
