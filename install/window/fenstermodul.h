#pragma once
// The entries of the installer's window module (lib/deplox/deplox-fenster.so), which deplox finds
// by name when it opens a window (install/cli/fenster_laden.h): one declaration for the module
// and the loader. Nothing is thrown across: the module and the program each hold their own copy
// of the types, so only C types pass.
#include <cstddef>

// The installer's window with the folders of `parameter`; its exit code.
extern "C" int DeploxFensterStarten(int argc, char** argv, const char* const* parameter, std::size_t anzahl,
                                    const char* ohneFenstersystem);

// The question before a removal: 1 for "&Ja" (after `entfernen`, which the program runs, and its
// report), 0 for "&Nein", -1 when the boxes could not be shown.
extern "C" int DeploxEntfernenFragen(int argc, char** argv, const char* frage, const char* ohneFenstersystem,
                                     const char* (*entfernen)(void*), void* kontext);

// What keeps a removal from asking, in an error box; -1 when it could not be shown.
extern "C" int DeploxEntfernenFehler(int argc, char** argv, const char* text, const char* ohneFenstersystem);
