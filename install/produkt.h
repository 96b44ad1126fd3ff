#pragma once
// The product, the about box's product line and the version the box shows; "deplox --version"
// names the product and that version.
namespace deplox {

inline constexpr const char* kProduktname = "DEPLOX";
inline constexpr const char* kProduktzeile = "DEPLOX  WINDOWS- Installationsprogramm";
inline constexpr const char* kAboutVersion = "Version1.10";

}  // namespace deplox
