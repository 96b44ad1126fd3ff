#pragma once
// The archive unit's reports and names as people read them, for the command line's terminal and
// the installer's message boxes alike. UTF-8.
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

// A report of the unit as people read it. Where the unit's text names neither the member nor
// the reason, this one does: a single blank (a method byte of 10 and up, a method 8 width byte
// other than 12), "Speichermedium ist voll" and, with `zielordner`, "Zuwenig Speicher".
// `mitName`: the line does not name the member already.
std::string MeldungsText(const TArcMeldung& meldung, std::string_view zielordner, bool mitName = true);

}  // namespace deplox
