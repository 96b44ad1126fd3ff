#pragma once
// The recording fake of the Windows calls for tests: while it lives it answers every call,
// reports the version it was given and records the beeps, error modes and requests to end.
// Nothing is ended, nothing rings.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/windows/windows.h"

namespace plattform {

class TWindowsAufzeichnung : public TWindows {
 public:
  explicit TWindowsAufzeichnung(std::uint32_t version = kStandardversion);
  ~TWindowsAufzeichnung() override;
  TWindowsAufzeichnung(const TWindowsAufzeichnung&) = delete;
  TWindowsAufzeichnung& operator=(const TWindowsAufzeichnung&) = delete;

  std::uint32_t GetVersion() override { return version_; }
  void MessageBeep(std::uint16_t art) override { toene_.push_back(art); }
  std::uint16_t SetErrorMode(std::uint16_t modus) override;
  bool ExitWindows(std::uint32_t rueckgabecode, std::uint16_t reserviert) override;

  const std::vector<std::uint16_t>& Toene() const { return toene_; }
  const std::vector<std::uint16_t>& Fehlermodi() const { return fehlermodi_; }
  // The arguments of every ExitWindows call.
  const std::vector<std::pair<std::uint32_t, std::uint16_t>>& Beendigungen() const { return beendigungen_; }

 private:
  TWindows* vorher_;
  std::uint32_t version_;
  std::uint16_t fehlermodus_ = 0;
  std::vector<std::uint16_t> toene_;
  std::vector<std::uint16_t> fehlermodi_;
  std::vector<std::pair<std::uint32_t, std::uint16_t>> beendigungen_;
};

}  // namespace plattform
