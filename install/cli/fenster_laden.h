#pragma once
// The installer's window lives in a module beside the program (lib/deplox/deplox-fenster.so
// from its bin/), loaded only when a window opens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace deplox {

// Opens the window with the "PATH" parameters (cp1252) and returns its exit code; without a
// graphical session it prints `ohneFenstersystem` and ends with exit code 2. A module that is
// missing or cannot be loaded is told in German, exit code 2.
int FensterOeffnen(int argc, char** argv, const std::vector<std::string>& parameter, const char* ohneFenstersystem);

// The question before a removal in a box of the window module (`frage` UTF-8), and after "&Ja"
// the report `entfernen` gives (UTF-8). True for "&Ja", false for "&Nein"; nothing when the module cannot
// be loaded (told in German). Without a graphical session it prints `ohneFenstersystem` and the
// program ends with exit code 2.
std::optional<bool> FensterFrage(int argc, char** argv, const std::string& frage, const char* ohneFenstersystem,
                                 const std::function<std::string()>& entfernen);

// What keeps a removal from asking, in an error box of the window module (UTF-8); nothing
// happens when the module cannot be loaded.
void FensterFehler(int argc, char** argv, const std::string& text, const char* ohneFenstersystem);

}  // namespace deplox
