#pragma once
// One call of `deplox arc` as the command line gave it, and what its commands share.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "install/arc/arc_extrahieren.h"
#include "install/arc/maske.h"
#include "install/cli/arc_befehl.h"

namespace deplox {

struct TArcAufruf {
  char Befehl = 0;
  std::string Archiv;
  std::vector<std::string> Dateien;  // a, m, u, f
  std::vector<std::string> Masken;   // l, t, x, p, d, c (UTF-8)
  std::string Zielordner = ".";      // x
  bool Ueberschreiben = false;
  bool Zeit = false;
  bool Squash = false;
  bool Speichern = false;
  bool Sicherung = false;
  bool NichtWarten = false;  // give up while another run changes the archive
  std::optional<std::string> Passwort;
};

// The archive under a name the unit can keep whole: its 79 characters count.
std::string NameFuerDieEinheit(const std::string& pfad);

// The masks in the code page of the member names. Raises plattform::EAufruf for a mask with a
// character that code page 850 lacks: it would become "?", which takes any character.
arc::TArcAuswahl MaskenAuswahl(const std::vector<std::string>& masken);

// "deplox: Kein Mitglied passt zu MASKE" for each mask that took none; true if there was one.
bool UnbenutzteMaskenMelden(const arc::TArcAuswahl& auswahl, std::ostream& fehler);

// The unit's reports, one a line.
void Melden(std::ostream& fehler, const TArcBericht& bericht);

}  // namespace deplox
