#pragma once
// The run-time library's I/O error: a failure of the file system, with the operating system's
// error code and a German text that names what failed on which DOS path (cp1252). It ends the
// work under way and is shown by the default exception box.
#include <stdexcept>
#include <string>
#include <string_view>

namespace plattform {

class EEAFehler : public std::runtime_error {
 public:
  // `vorgang` says what failed ("Datei kann nicht angelegt werden"); the text becomes
  // vorgang + ": " + pfad + " (" + grund + ")", the reason being that of the error code unless
  // `grund` gives one (cp1252).
  EEAFehler(int fehlercode, std::string_view vorgang, std::string_view pfad, std::string_view grund = {});

  int Fehlercode() const { return fehlercode_; }
  // What failed, as given.
  const std::string& Vorgang() const { return vorgang_; }
  const std::string& Pfad() const { return pfad_; }

 private:
  int fehlercode_;
  std::string vorgang_;
  std::string pfad_;
};

}  // namespace plattform
