#pragma once
// The product and its version as the about box shows them; "salrix --version" says the same.
namespace salrix {

inline constexpr const char* kProduktname = "SALARIX";
inline constexpr const char* kAboutVersion = "Version 1.03";

}  // namespace salrix
