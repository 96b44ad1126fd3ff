#pragma once
// An environment variable set for the scope of a test, and what it was given back after it.
#include <cstdlib>
#include <optional>
#include <string>

namespace testhilfe {

class TUmgebung {
 public:
  TUmgebung(const char* name, const std::string& wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt;
    ::setenv(name, wert.c_str(), 1);
  }
  ~TUmgebung() {
    if (alt_)
      ::setenv(name_, alt_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  TUmgebung(const TUmgebung&) = delete;
  TUmgebung& operator=(const TUmgebung&) = delete;

 private:
  const char* name_;
  std::optional<std::string> alt_;
};

}  // namespace testhilfe
