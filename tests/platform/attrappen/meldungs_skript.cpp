/*
 * Registers itself as the responder asked first and restores its predecessor at the end, so nested
 * scripts must be destroyed in reverse order.
 */
#include "tests/platform/attrappen/meldungs_skript.h"

namespace testhilfe {

TMeldungsSkript::TMeldungsSkript() : vorher_(plattform::VorrangigeMeldungenSetzen(this)) {}

TMeldungsSkript::~TMeldungsSkript() { plattform::VorrangigeMeldungenSetzen(vorher_); }

TKnopf TMeldungsSkript::Frage(const TMeldung& meldung) {
  meldungen_.push_back(meldung);
  if (knoepfe_.empty()) {
    ++unbeantwortet_;
    // A box that names no buttons gets OK.
    return meldung.knoepfe.empty() ? TKnopf::OK : meldung.knoepfe.front();
  }
  const TKnopf antwort = knoepfe_.front();
  knoepfe_.pop_front();
  return antwort;
}

}  // namespace testhilfe
