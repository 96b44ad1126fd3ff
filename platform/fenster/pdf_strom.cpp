#include "platform/fenster/pdf_strom.h"

namespace plattform {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

TPdfStrom::TPdfStrom(std::filesystem::path datei) : ziel_(std::move(datei)) {
  block_.reserve(kBlock);
  open(QIODevice::WriteOnly);
}

qint64 TPdfStrom::writeData(const char* daten, qint64 laenge) {
  if (fehler_) return -1;
  // No exception may pass through Qt's writer: it is kept for FehlerWerfen.
  try {
    if (!datei_) datei_.emplace(ziel_);
    block_.append(daten, static_cast<std::size_t>(laenge));
    if (block_.size() >= kBlock) Leeren();
  } catch (...) {
    fehler_ = std::current_exception();
    return -1;
  }
  return laenge;
}

void TPdfStrom::Leeren() {
  if (!datei_) datei_.emplace(ziel_);  // a job that wrote nothing
  datei_->Schreiben(block_);
  block_.clear();
}

void TPdfStrom::FehlerWerfen() const {
  if (fehler_) std::rethrow_exception(fehler_);
}

void TPdfStrom::Abschliessen() {
  FehlerWerfen();
  Leeren();
  datei_->Abschliessen();
}

}  // namespace plattform
