#pragma once
// The source revision a program was built from, and the text of its "--version".
#include <string>
#include <string_view>

namespace plattform {

// The git revision of the build's source ("8fc702d4a1b2"), with "+" behind it when tracked files
// had been changed; empty when it was built without git (from a source archive). Defined by the
// file the build makes (cmake/Quellrevision.cmake), in the library plattform_revision.
std::string_view Quellrevision();

// What "--version" prints: "programm (PRODUKT) VERSION" as the about box shows product and
// version, then the revision, e.g. "Git-Revision: 8fc702d4a1b2".
std::string VersionText(std::string_view programm, std::string_view produkt, std::string_view version,
                        std::string_view revision);

}  // namespace plattform
