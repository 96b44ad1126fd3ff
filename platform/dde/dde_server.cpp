/*
 * Keeps the process-wide list of DDE services, in which clients look up a server by service name
 * and topic. A TDdeDienst adds its record on construction and takes it out on destruction;
 * conversations share the record and see the end of the service by its null pointer.
 */
#include "platform/dde/dde_server.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/zeichensatz/cp1252.h"

namespace plattform {

namespace intern {

namespace {

// Newest last, so that the youngest registration of a name answers.
std::vector<std::shared_ptr<TDdeAnmeldung>>& Anmeldungen() {
  static std::vector<std::shared_ptr<TDdeAnmeldung>> anmeldungen;
  return anmeldungen;
}

}  // namespace

std::shared_ptr<TDdeAnmeldung> DdeDienstFinden(std::string_view dienst, std::string_view thema) {
  if (dienst.empty()) return nullptr;
  const auto& alle = Anmeldungen();
  // A younger service that does not serve the topic is passed over, and an older one of the same
  // name may answer.
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if (Cp1252GleichOhneFall((*it)->dienst, dienst) && (*it)->server->ThemaBedient(thema)) return *it;
  return nullptr;
}

}  // namespace intern

TDdeDienst::TDdeDienst(std::string dienst, TDdeServer& server)
    : anmeldung_(std::make_shared<intern::TDdeAnmeldung>(intern::TDdeAnmeldung{std::move(dienst), &server})) {
  intern::Anmeldungen().push_back(anmeldung_);
}

TDdeDienst::~TDdeDienst() {
  anmeldung_->server = nullptr;
  auto& alle = intern::Anmeldungen();
  alle.erase(std::remove(alle.begin(), alle.end(), anmeldung_), alle.end());
}

}  // namespace plattform
