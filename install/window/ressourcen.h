#pragma once
// The window's pictures live in the static library, which Qt finds only after they are named once.
namespace deplox {

void RessourcenLaden();

}  // namespace deplox
