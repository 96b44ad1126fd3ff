#pragma once
// The scripted responder for tests: while it lives it answers every message box with the next
// prepared button and records what was asked. Without a prepared answer a box gets its first
// button; Unbeantwortet() counts those. Scripts nest: the youngest answers.
#include <deque>
#include <vector>

#include "platform/meldung/meldung.h"

namespace testhilfe {

using plattform::TKnopf;
using plattform::TMeldung;

class TMeldungsSkript : public plattform::TMeldungen {
 public:
  TMeldungsSkript();
  ~TMeldungsSkript() override;
  TMeldungsSkript(const TMeldungsSkript&) = delete;
  TMeldungsSkript& operator=(const TMeldungsSkript&) = delete;

  void Knopf(TKnopf antwort) { knoepfe_.push_back(antwort); }

  const std::vector<TMeldung>& Meldungen() const { return meldungen_; }
  int Unbeantwortet() const { return unbeantwortet_; }

  TKnopf Frage(const TMeldung& meldung) override;

 protected:
  void Unbeantwortet(int mehr) { unbeantwortet_ += mehr; }

 private:
  plattform::TMeldungen* vorher_;
  std::deque<TKnopf> knoepfe_;
  std::vector<TMeldung> meldungen_;
  int unbeantwortet_ = 0;
};

}  // namespace testhilfe
