#pragma once
// A fresh folder per test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testhilfe {

class TTempOrdner {
 public:
  TTempOrdner() {
    std::string muster = (std::filesystem::temp_directory_path() / "salrix-test-XXXXXX").string();
    pfad_ = ::mkdtemp(muster.data());
  }
  ~TTempOrdner() {
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
  }
  TTempOrdner(const TTempOrdner&) = delete;
  TTempOrdner& operator=(const TTempOrdner&) = delete;

  const std::filesystem::path& Pfad() const { return pfad_; }

 private:
  std::filesystem::path pfad_;
};

}  // namespace testhilfe
