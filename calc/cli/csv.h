#pragma once
// Comma-separated values as RFC 4180 has them, read as a stream in constant memory.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace salrix::cli {

// A malformed line; the message names its line number.
class ECsvFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCsvLeser {
 public:
  explicit TCsvLeser(std::FILE* datei);

  // The next record; false at the end of the file. Completely empty lines are skipped.
  bool Naechster(std::vector<std::string>& felder);
  // The line on which the last record began (1-based).
  long Zeile() const { return anfangszeile_; }

 private:
  int Zeichen();
  int Ansehen();
  [[noreturn]] void Fehler(std::string_view was) const;

  std::FILE* datei_;
  std::vector<char> puffer_;
  std::size_t position_ = 0;
  std::size_t ende_ = 0;
  long zeile_ = 1;
  long anfangszeile_ = 0;
  bool erstes_ = true;
};

// Appends a field, quoted when it holds a comma, a quote or a line break.
void CsvFeldAnhaengen(std::string& zeile, std::string_view feld);

}  // namespace salrix::cli
