#pragma once
// The entries of the window's module (lib/salrix/salrix-fenster.so), which the salrix program
// finds by name when it opens the window or writes a PDF file (calc/cli/fenster_laden.h): one
// declaration for the module and the loader, which takes the entries' types from here.
#include <filesystem>
#include <functional>

#include "platform/druck/drucker.h"

// The window's start; its exit code. Nothing is thrown out: the code and its message say it all.
extern "C" int SalrixFensterStarten(int argc, char** argv, const char* ohneFenstersystem);

// The PDF printer of the command line. The printout it runs is the program's own code, whose
// exceptions pass through to the program: both share the one C++ library.
extern "C" void SalrixInPdfDrucken(const std::filesystem::path& datei,
                                   const std::function<void(plattform::TDrucker&)>& drucken);
