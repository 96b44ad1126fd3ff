#pragma once
// The window's resources (help topics, pictures) live in the static library, which Qt finds
// only after they are named once.
namespace salrix {

void RessourcenLaden();

}  // namespace salrix
