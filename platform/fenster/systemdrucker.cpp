#include "platform/fenster/systemdrucker.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/zeichensatz/utf8.h"

namespace plattform {
namespace {

using THolen = const TSystemdruckerModul* (*)();

const TSystemdruckerModul* Laden() {
  std::error_code fehler;
  const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
  const std::filesystem::path modul = programm.parent_path().parent_path() / "lib" / "salrix" / "qt-drucker.so";
  // The module stays loaded to the end: the printers it makes are deleted through its code.
  void* griff = ::dlopen(modul.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto holen = griff ? reinterpret_cast<THolen>(::dlsym(griff, "PlattformSystemdrucker")) : nullptr;
  if (holen == nullptr) {
    const char* grund = ::dlerror();
    std::cerr << "Das Druckmodul kann nicht geladen werden: " << Sichtbar(modul.string()) << " ("
              << Sichtbar(grund ? grund : "") << "). Ausdrucke gehen in PDF-Dateien.\n";
    return nullptr;
  }
  return holen();
}

}  // namespace

const TSystemdruckerModul* Systemdrucker() {
  static const TSystemdruckerModul* const modul = Laden();
  return modul;
}

}  // namespace plattform
