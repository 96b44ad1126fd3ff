#pragma once
// `deplox arc BEFEHL ARCHIV ...`: list, test, extract and print ARC archives on host paths,
// and add, move, update, freshen, delete and convert their members.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/befehlszeile/vervollstaendigung.h"
#include "platform/dos/dos_dateisystem.h"

namespace deplox {

// Exit codes: 0 nothing reported, 1 the unit reported a failure or a file error ended the
// work, 2 a wrong command line.
inline constexpr int kAusgangOk = 0;
inline constexpr int kAusgangFehler = 1;
inline constexpr int kAusgangAufruf = 2;

// `argumente` are the words after "arc". `terminal`: standard input is a terminal.
int ArcBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler, std::istream& ein,
              bool terminal);
// The same with the DOS layer through which the writing commands read their files and the old
// archive and write the new one (a test's, which can make the medium full or a read fail).
int ArcBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler, std::istream& ein,
              bool terminal, plattform::TDosDateisystem& dos);

extern const char* const kArcHilfe;

// "arc", its commands, their options and arguments, for the shell's completion.
plattform::TBefehlsform ArcBefehlsform();

}  // namespace deplox
