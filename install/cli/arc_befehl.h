#pragma once
// `deplox arc BEFEHL ARCHIV ...`: list, test and extract ARC archives on host paths.
#include <iosfwd>
#include <string>
#include <vector>

namespace deplox {

// Exit codes: 0 nothing reported, 1 the unit reported a failure or a file error ended the
// work, 2 a wrong command line.
inline constexpr int kAusgangOk = 0;
inline constexpr int kAusgangFehler = 1;
inline constexpr int kAusgangAufruf = 2;

// `argumente` are the words after "arc". `terminal`: standard input is a terminal.
int ArcBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler,
              std::istream& ein, bool terminal);

extern const char* const kArcHilfe;

}  // namespace deplox
