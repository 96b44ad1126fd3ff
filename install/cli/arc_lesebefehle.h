#pragma once
// The commands of `deplox arc` that read an archive: l, v, t, x and p.
#include <iosfwd>

#include "install/cli/arc_aufruf.h"

namespace deplox {

int Auflisten(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler);
int Ausfuehrlich(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler);
int Pruefen(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler, std::istream& ein);
int Extrahieren(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler, std::istream& ein, bool terminal);
int Ausgeben(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler);

}  // namespace deplox
