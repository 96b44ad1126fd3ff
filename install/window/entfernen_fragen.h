#pragma once
// The question before `deplox --entfernen` takes an installation away, when there is a display:
// a confirmation box, and after "&Ja" the removal's report in an information box.
#include <functional>
#include <string>

namespace deplox {

// `frage` and the report that `entfernen` gives are UTF-8, as they name host paths; an empty
// report shows no box. True for "&Ja".
bool EntfernenFragen(const std::string& frage, const std::function<std::string()>& entfernen);

// What keeps the removal from asking (a group that is not recorded, a record that cannot be
// read) in an error box (UTF-8).
void EntfernenFehlerZeigen(const std::string& text);

// The same as a program of its own: the application object, then the boxes.
bool EntfernenImFenster(int argc, char** argv, const std::string& frage, const std::function<std::string()>& entfernen);
void EntfernenFehlerImFenster(int argc, char** argv, const std::string& text);

}  // namespace deplox
