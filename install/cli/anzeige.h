#pragma once
// Texts of the archive unit for the terminal.
#include <cstdint>
#include <string>
#include <string_view>

#include "install/arc/arc_eintrag.h"
#include "install/arc/beobachter.h"

namespace deplox {

// The unit's texts are UTF-8 with member names in code page 850 run into them: valid UTF-8
// stays, every other byte is taken as code page 850. Control characters are shown escaped
// ("\r", "\x1b"), so that no name in an archive can move the cursor or rewrite the screen.
std::string AnzeigeText(std::string_view text);

// A member's name for the terminal, by the same rule.
std::string NamensText(const TArcEintrag& eintrag);

// A report of the unit as the command line shows it. Where the unit's text names neither the
// member nor the reason, this one does: a single blank (a method byte of 10 and up, a method 8
// width byte other than 12), "Speichermedium ist voll" and, with `zielordner`, "Zuwenig
// Speicher". `mitName`: the line does not name the member already.
std::string MeldungsText(const TArcMeldung& meldung, std::string_view zielordner, bool mitName = true);

// A failure of the file system: "Datei kann nicht angelegt werden: SUB (Ist ein Ordner)", the
// reason being the German text of the error number. `name` is UTF-8 and shown escaped.
std::string DateifehlerText(int fehlernummer, std::string_view vorgang, std::string_view name);

// A DOS date and time as "20.12.1996" and "14:03:22".
std::string DosDatum(std::uint16_t datum);
std::string DosZeit(std::uint16_t zeit);

// Pads to `breite` characters (not bytes) on the right or, with `rechts`, on the left.
std::string Spalte(std::string_view text, std::size_t breite, bool rechts = false);

}  // namespace deplox
