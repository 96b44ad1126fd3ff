#pragma once
// The system's file error: a failure of the file system on the output side, with the
// operating system's error code. It ends the extraction and reaches the caller.
#include <stdexcept>
#include <string>
#include <utility>

namespace deplox {

class EDateiFehler : public std::runtime_error {
 public:
  // `text` is what the user reads: what failed on which file and why, in German. The file
  // system that raises the error words it, as only it knows the names the user knows.
  EDateiFehler(int fehlercode, std::string pfad, const std::string& text)
      : std::runtime_error(text), Fehlercode(fehlercode), Pfad(std::move(pfad)) {}

  int Fehlercode;
  std::string Pfad;
};

}  // namespace deplox
