// The output writer: one 65000-byte buffer, written in one block write when it is full and
// when the file is closed.
#include "install/arc/arc_zustand.h"

namespace deplox::arc {

void TArcZustand::AusgabeAnlegen(const std::string& pfad) {
  AusgabeDatei_ = Dateisystem.Anlegen(pfad);
  Fuellstand_ = 0;
}

void TArcZustand::AusgabeLeeren() {
  if (Fuellstand_ == 0) return;
  const std::size_t geschrieben = Dateisystem.Schreiben(AusgabeDatei_, Ausgabe_.get(), Fuellstand_);
  if (geschrieben < Fuellstand_) ArcFehler("Fehler beim Schreiben auf " + Mitgliedsname);
  Fuellstand_ = 0;
}

void TArcZustand::AusgabeSchliessen() {
  AusgabeLeeren();
  const TDateiNummer datei = AusgabeDatei_;
  // Cleared first, so that the destructor does not close it again if Schliessen throws.
  AusgabeDatei_ = kKeineDatei;
  Dateisystem.Schliessen(datei);
}

}  // namespace deplox::arc
