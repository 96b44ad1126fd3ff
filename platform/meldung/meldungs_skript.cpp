/*
 * Scripts form a stack through one shared pointer: each constructor saves the previous responder
 * and each destructor puts it back, so they must die in reverse order.
 */
#include "platform/meldung/meldungs_skript.h"

namespace plattform {

TMeldungsSkript::TMeldungsSkript() : vorher_(intern::AntwortendesSkript()) { intern::AntwortendesSkript() = this; }

TMeldungsSkript::~TMeldungsSkript() { intern::AntwortendesSkript() = vorher_; }

TKnopf TMeldungsSkript::Frage(const TMeldung& meldung) {
  meldungen_.push_back(meldung);
  if (knoepfe_.empty()) {
    ++unbeantwortet_;
    return meldung.knoepfe.empty() ? TKnopf::OK : meldung.knoepfe.front();
  }
  const TKnopf antwort = knoepfe_.front();
  knoepfe_.pop_front();
  return antwort;
}

}  // namespace plattform
