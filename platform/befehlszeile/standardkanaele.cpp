/*
 * Fills closed standard descriptors and reports lost output at the end.
 */
#include "platform/befehlszeile/standardkanaele.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace plattform {

void StandardkanaeleSichern() {
  // Ascending order matters: the lower numbers are already taken when a closed one is reached.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one.
    ::open("/dev/null", (fd == STDERR_FILENO ? O_WRONLY : O_RDONLY));
  }
}

void StandardausgabeLeeren() {
  std::cout.flush();
  // ferror also catches an earlier failed write that the last flush no longer shows.
  const bool verloren = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (verloren) throw EStandardausgabe();
}

}  // namespace plattform
