#pragma once
// The product line and the version as the about box shows them; "deplox --version" says the same.
namespace deplox {

inline constexpr const char* kProduktzeile = "DEPLOX  WINDOWS- Installationsprogramm";
inline constexpr const char* kAboutVersion = "Version1.10";

}  // namespace deplox
