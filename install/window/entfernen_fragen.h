#pragma once
// The question before `deplox --entfernen` takes an installation away, when there is a display:
// a confirmation box, and after "&Ja" the removal's report in an information box.
#include <functional>
#include <string>

namespace deplox {

// `frage` and the report that `entfernen` gives are UTF-8, as they name host paths; an empty
// report shows no box. True for "&Ja".
bool EntfernenFragen(const std::string& frage, const std::function<std::string()>& entfernen);

// The same as a program of its own: the application object, then the boxes.
bool EntfernenImFenster(int argc, char** argv, const std::string& frage, const std::function<std::string()>& entfernen);

}  // namespace deplox
