#pragma once
// The members of an archive as its headers list them, without extracting anything.
#include <string_view>
#include <vector>

#include "install/arc/arc_eintrag.h"
#include "install/arc/arc_extrahieren.h"

namespace deplox {

struct TArcInhalt {
  std::vector<TArcMitglied> Mitglieder;
  TArcBericht Bericht;
};

// Walks the headers as the first pass of ArcExtrahieren does, with the same reports.
TArcInhalt ArcInhalt(std::string_view ArchivName, TArcDateisystem& Dateisystem);

}  // namespace deplox
