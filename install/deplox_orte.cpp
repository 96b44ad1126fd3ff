/*
 * Collects the user's menu folders, the record folder and the path of the running program, read
 * from the /proc link, in one value.
 */
#include "install/deplox_orte.h"

#include <system_error>

#include "install/installationsprotokoll.h"

namespace deplox {

TDeploxOrte TDeploxOrte::DesBenutzers() {
  std::error_code fehler;
  std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (fehler) programm = "deplox";  // found on $PATH then
  return {plattform::TMenueOrdner::DesBenutzers(), ProtokollOrdner(), programm};
}

}  // namespace deplox
