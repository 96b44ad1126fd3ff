#pragma once
// The commands of `deplox arc` that change an archive: a, m, u, f, d and c. Each writes a
// whole new archive beside the old one, which it replaces only at the end; on any failure the
// old archive stays byte for byte, and m deletes its files only once the new one is in place.
#include <iosfwd>

#include "install/cli/arc_aufruf.h"
#include "platform/dos/dos_dateisystem.h"

namespace deplox {

// `dos` reads the files and the old archive and writes the new one.
int ArchivAendern(const TArcAufruf& a, std::ostream& aus, std::ostream& fehler, plattform::TDosDateisystem& dos);

}  // namespace deplox
