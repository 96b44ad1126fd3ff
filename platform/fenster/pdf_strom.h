#pragma once
// A PDF writer's output as it comes, into the file it replaces: Qt writes each page when the next
// begins, so a long job holds no more than a page in memory, and the file is still the old one or
// the whole new one (TErsetzendeDatei).
#include <QIODevice>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/datei/ersetzende_datei.h"

namespace plattform {

class TPdfStrom : public QIODevice {
 public:
  // The temporary file beside `datei` is made with the first bytes; an error then is thrown by
  // FehlerWerfen, as every error of writing.
  explicit TPdfStrom(std::filesystem::path datei);

  // Throws the first write error there has been (Qt's writer does not look at what its device
  // says), so that the job stops at the page that could not be written.
  void FehlerWerfen() const;
  // The rest written, then the new file takes the place of the old. Throws the first error.
  void Abschliessen();

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* daten, qint64 laenge) override;

 private:
  void Leeren();

  std::filesystem::path ziel_;
  std::optional<TErsetzendeDatei> datei_;
  // Qt writes in small pieces; the file gets them a block at a time.
  std::string block_;
  std::exception_ptr fehler_;
};

}  // namespace plattform
