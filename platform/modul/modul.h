#pragma once
// Modules of the programs, loaded when first needed, so that what does not need them starts
// without their libraries (Qt above all). They lie in lib/PROGRAMM/ beside the program's bin/, or
// beside the program itself: a folder that holds the program and its modules works wherever it is.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plattform {

// A module that a command needs and cannot load: its text names the module and the reason, and
// is shown as it stands.
class EModul : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// lib/<programm>/<datei> beside the bin/ folder the running program lies in; where that does not
// exist and <datei> lies in the program's own folder, that one. The first when neither exists, so
// that a message names where the module belongs.
std::filesystem::path ModulPfad(std::string_view programm, std::string_view datei);

// The symbol `name` of the module `pfad`, which stays loaded to the end of the program (objects
// made through its code may live that long); null when it cannot be loaded, with the reason in
// `grund`. `sofort` binds all its symbols at once; otherwise each is bound at its first call,
// which spares a start the binding of what it never calls.
void* ModulSymbol(const std::filesystem::path& pfad, const char* name, bool sofort, std::string& grund);

}  // namespace plattform
