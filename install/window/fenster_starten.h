#pragma once
// DEPLOX with its window: program start, the message loop, program end.
#include <string>
#include <vector>

namespace deplox {

// `parameter` are the command line's "PATH" parameters (cp1252). Returns the exit code: 0 when
// the window closed, 1 when SYSTEM.INI has no shell.
int FensterStarten(int argc, char** argv, const std::vector<std::string>& parameter);

}  // namespace deplox
