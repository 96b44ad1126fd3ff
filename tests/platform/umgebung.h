#pragma once
// An environment variable set (or unset) for the scope of a test, and what it was given back
// after it.
#include <cstdlib>
#include <optional>
#include <string>

namespace testhilfe {

class TUmgebung {
 public:
  // Without a value the variable is unset.
  TUmgebung(const char* name, const std::optional<std::string>& wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt;
    Setzen(wert);
  }
  ~TUmgebung() { Setzen(alt_); }
  TUmgebung(const TUmgebung&) = delete;
  TUmgebung& operator=(const TUmgebung&) = delete;

  void Setzen(const std::optional<std::string>& wert) const {
    if (wert)
      ::setenv(name_, wert->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> alt_;
};

}  // namespace testhilfe
