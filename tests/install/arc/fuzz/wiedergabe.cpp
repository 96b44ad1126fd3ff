// The main of a fuzz target where the compiler has no libFuzzer: runs every input file named on
// the command line once, as libFuzzer does when it is given files. A fault of the target is an
// abort or a sanitizer's report; the input's name stands before it on standard error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream datei(argv[i], std::ios::binary);
    if (!datei) {
      std::fprintf(stderr, "Kann %s nicht lesen\n", argv[i]);
      return 1;
    }
    const std::vector<std::uint8_t> eingabe((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", argv[i]);
    LLVMFuzzerTestOneInput(eingabe.data(), eingabe.size());
  }
  std::fprintf(stderr, "%d Eingaben ohne Befund\n", argc - 1);
  return 0;
}
