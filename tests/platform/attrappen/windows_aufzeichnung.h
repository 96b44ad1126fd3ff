#pragma once
// The recording fake of the Windows calls for tests: while it lives it answers every call,
// reports the version it was given and records the beeps, error modes and requests to end.
// Nothing is ended, nothing rings.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/windows/windows_aufrufe.h"

namespace testhilfe {

class TWindowsAufzeichnung : public plattform::TWindowsAufrufe {
 public:
  explicit TWindowsAufzeichnung(std::uint32_t version = plattform::kStandardversion);
  ~TWindowsAufzeichnung() override;
  TWindowsAufzeichnung(const TWindowsAufzeichnung&) = delete;
  TWindowsAufzeichnung& operator=(const TWindowsAufzeichnung&) = delete;

  std::uint32_t GetVersion() override { return version_; }
  void MessageBeep(unsigned art) override { toene_.push_back(art); }
  unsigned SetErrorMode(unsigned modus) override;
  bool ExitWindows(std::uint32_t rueckgabecode, unsigned reserviert) override;

  const std::vector<unsigned>& Toene() const { return toene_; }
  const std::vector<unsigned>& Fehlermodi() const { return fehlermodi_; }
  // The arguments of every ExitWindows call.
  const std::vector<std::pair<std::uint32_t, unsigned>>& Beendigungen() const { return beendigungen_; }

 private:
  plattform::TWindowsAufrufe* vorher_;
  std::uint32_t version_;
  unsigned fehlermodus_ = 0;
  std::vector<unsigned> toene_;
  std::vector<unsigned> fehlermodi_;
  std::vector<std::pair<std::uint32_t, unsigned>> beendigungen_;
};

}  // namespace testhilfe
