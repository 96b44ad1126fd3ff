#pragma once
// Texts of the archive unit for the terminal; the reports themselves in install/arc_meldungstext.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "install/arc_meldungstext.h"

namespace deplox {

// A failure of the file system: "Datei kann nicht angelegt werden: SUB (Ist ein Ordner)", the
// reason being the German text of the error number. `name` is UTF-8 and shown escaped.
std::string DateifehlerText(int fehlernummer, std::string_view vorgang, std::string_view name);

// A report of the unit within a line that names its member already ("A.TXT: CRC-Fehler").
std::string Meldungsgrund(const TArcMeldung& meldung);

// A report of the unit as a line of standard error: the program's prefix, the text as
// MeldungsText gives it, and the member where the text does not name it
// ("deplox: CRC-Fehler: A.TXT").
std::string Meldungszeile(const TArcMeldung& meldung, std::string_view zielordner);

// A DOS date and time as "20.12.1996" and "14:03:22".
std::string DosDatum(std::uint16_t datum);
std::string DosZeit(std::uint16_t zeit);

// The stored size in per cent of the decoded one ("42%"), and arc's saving, 100 % less that.
std::string Quote(std::uint64_t gepackt, std::uint64_t entpackt);
std::string Ersparnis(std::uint64_t gepackt, std::uint64_t entpackt);

// A method as a German word: "gespeichert", "gepackt", "gequetscht", "gecruncht", "gesquasht";
// "unbekannt" from method 10 on.
std::string MethodenWort(std::uint8_t methode);

// Pads to `breite` characters (not bytes) on the right or, with `rechts`, on the left.
std::string Spalte(std::string_view text, std::size_t breite, bool rechts = false);

}  // namespace deplox
