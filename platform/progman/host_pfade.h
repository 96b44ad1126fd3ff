#pragma once
// What the program manager needs of the DOS file system: the host path a DOS path stands for.
// The installer's drive map gives it; tests give a map of their own.
#include <filesystem>
#include <optional>
#include <string_view>

namespace plattform {

class THostPfade {
 public:
  virtual ~THostPfade() = default;
  // Nothing for a text that is no DOS path or lies on a drive that is not mapped.
  virtual std::optional<std::filesystem::path> HostPfad(std::string_view dos_pfad) const = 0;
};

}  // namespace plattform
