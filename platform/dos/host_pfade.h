#pragma once
// The host path a DOS path stands for, as far as others need it (the program manager turns the
// DOS paths of its items into host paths). The DOS file system gives it; tests give a map of
// their own.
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
