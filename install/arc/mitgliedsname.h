#pragma once
// The name a file gets in an archive.
#include <string>
#include <string_view>

namespace deplox::arc {

// The base name of the host path `dateiname` (UTF-8) in upper case and in code page 850, as a
// DOS 8.3 name: one to eight characters, then a point and one to three more if there is an
// extension; no blank, no control character, none of "*+,/:;<=>?[\]|. A name that the
// extractor would refuse, or that does not fit, raises EArcSchreibfehler naming the file.
std::string MitgliedsnameBilden(std::string_view dateiname);

}  // namespace deplox::arc
