#pragma once
// The program ends at once with an exit code, as the old programs did with Halt: raised where
// the design ends the program, caught by main, which returns the code.
#include <stdexcept>

namespace deplox {

class EProgrammEnde : public std::runtime_error {
 public:
  explicit EProgrammEnde(int rueckgabewert) : std::runtime_error("Programmende"), Rueckgabewert(rueckgabewert) {}
  int Rueckgabewert;
};

}  // namespace deplox
