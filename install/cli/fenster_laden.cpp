/*
 * Loads the window's module at run time, looks up its start function by name and passes it the
 * command line; the function's return value becomes the exit code. If the lookup yields nothing,
 * the reason is printed with a hint at installing without a window.
 */
#include "install/cli/fenster_laden.h"

#include <iostream>
#include <string>

#include "platform/modul/modul.h"
#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

using TStarten = int (*)(int, char**, const char* const*, std::size_t, const char*);

}  // namespace

int FensterOeffnen(int argc, char** argv, const std::vector<std::string>& parameter, const char* ohneFenstersystem) {
  const std::filesystem::path modul = plattform::ModulPfad("deplox", "deplox-fenster.so");
  std::string grund;
  const auto starten = reinterpret_cast<TStarten>(plattform::ModulSymbol(modul, "DeploxFensterStarten", true, grund));
  if (!starten) {
    std::cerr << "deplox: Das Installationsfenster kann nicht geladen werden: " << plattform::Sichtbar(modul.string())
              << " (" << plattform::Sichtbar(grund) << ")\n"
              << "Ohne Fenster installiert deplox --unbeaufsichtigt; deplox --help beschreibt es.\n";
    return 2;
  }
  std::vector<const char*> zeiger;
  // starten gets pointers into the strings of `parameter`, so nothing may change that list before
  // the call returns.
  for (const std::string& p : parameter) zeiger.push_back(p.c_str());
  // The module stays loaded to the end: Qt's objects live until the program ends.
  return starten(argc, argv, zeiger.data(), zeiger.size(), ohneFenstersystem);
}

}  // namespace deplox
