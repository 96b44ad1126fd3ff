#include "install/cli/fenster_laden.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/zeichensatz/utf8.h"

namespace deplox {
namespace {

using TStarten = int (*)(int, char**, const char* const*, std::size_t, const char*);

std::filesystem::path Modul() {
  std::error_code fehler;
  const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
  return programm.parent_path().parent_path() / "lib" / "deplox" / "deplox-fenster.so";
}

}  // namespace

int FensterOeffnen(int argc, char** argv, const std::vector<std::string>& parameter, const char* ohneFenstersystem) {
  const std::filesystem::path modul = Modul();
  void* griff = ::dlopen(modul.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto starten = griff ? reinterpret_cast<TStarten>(::dlsym(griff, "DeploxFensterStarten")) : nullptr;
  if (!starten) {
    const char* grund = ::dlerror();
    std::cerr << "deplox: Das Installationsfenster kann nicht geladen werden: " << plattform::Sichtbar(modul.string())
              << " (" << plattform::Sichtbar(grund ? grund : "") << ")\n"
              << "Ohne Fenster installiert deplox --unbeaufsichtigt; deplox --help beschreibt es.\n";
    return 2;
  }
  std::vector<const char*> zeiger;
  for (const std::string& p : parameter) zeiger.push_back(p.c_str());
  // The module stays loaded to the end: Qt's objects live until the program ends.
  return starten(argc, argv, zeiger.data(), zeiger.size(), ohneFenstersystem);
}

}  // namespace deplox
