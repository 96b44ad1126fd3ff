#pragma once
// A file that cannot go into an archive: the text names the file and says why. The archive
// being written is then incomplete and must be dropped.
#include <stdexcept>
#include <string>

namespace deplox {

class EArcSchreibfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace deplox
