/*
 * Locates a module's file relative to the running program's executable and loads it to fetch one
 * symbol by name.
 */
#include "platform/modul/modul.h"

#include <dlfcn.h>

#include <system_error>

namespace plattform {

std::filesystem::path ModulPfad(std::string_view programm, std::string_view datei) {
  std::error_code fehler;
  const std::filesystem::path ordner = std::filesystem::read_symlink("/proc/self/exe", fehler).parent_path();
  std::filesystem::path installiert = ordner.parent_path() / "lib" / programm / datei;
  std::filesystem::path daneben = ordner / datei;
  if (!std::filesystem::exists(installiert, fehler) && std::filesystem::exists(daneben, fehler)) return daneben;
  return installiert;
}

void* ModulSymbol(const std::filesystem::path& pfad, const char* name, bool sofort, std::string& grund) {
  void* griff = ::dlopen(pfad.c_str(), (sofort ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
  void* symbol = griff ? ::dlsym(griff, name) : nullptr;
  if (symbol == nullptr) {
    // Without a handle dlsym is skipped, so dlerror still tells why dlopen failed. Reading the
    // text also clears it, hence the single call kept in a variable.
    const char* text = ::dlerror();
    grund = text ? text : "";
  }
  return symbol;
}

}  // namespace plattform
