#pragma once
// The system's file error: a failure of the file system on the output side, with the
// operating system's error code. It ends the extraction and reaches the caller.
#include <stdexcept>
#include <string>

namespace deplox {

class EDateiFehler : public std::runtime_error {
 public:
  EDateiFehler(int fehlercode, const std::string& pfad)
      : std::runtime_error("E/A-Fehler " + std::to_string(fehlercode) + ": " + pfad),
        Fehlercode(fehlercode),
        Pfad(pfad) {}

  int Fehlercode;
  std::string Pfad;
};

}  // namespace deplox
