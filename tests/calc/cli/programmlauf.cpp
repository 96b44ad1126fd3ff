/*
 * Starts a child process with its three standard streams on pipes, feeds the input and gathers
 * both outputs from one poll loop, then collects the exit status once both output pipes have
 * reached their end. Two small helpers read and write whole files as raw bytes, without newline
 * translation.
 */
#include "programmlauf.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testhilfe {

TLauf Ausfuehren(const std::string& programm, const std::vector<std::string>& argumente, const std::string& eingabe) {
  signal(SIGPIPE, SIG_IGN);  // a program may end before it has read all its input
  int ein[2], aus[2], fehl[2];
  if (pipe(ein) != 0 || pipe(aus) != 0 || pipe(fehl) != 0) throw std::runtime_error("pipe");
  const pid_t kind = fork();
  if (kind == 0) {
    dup2(ein[0], 0);
    dup2(aus[1], 1);
    dup2(fehl[1], 2);
    // With 0, 1 and 2 duplicated, the originals must go: a copy of ein[1] left in the child would
    // keep its own standard input from reaching end of file.
    for (int fd : {ein[0], ein[1], aus[0], aus[1], fehl[0], fehl[1]}) close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(programm.c_str(), argv.data());
    // Reached only if execv failed; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent holds a write end of an output pipe, read cannot return 0 and the loop would
  // not end.
  close(ein[0]);
  close(aus[1]);
  close(fehl[1]);
  TLauf lauf;
  std::size_t geschrieben = 0;
  if (eingabe.empty()) close(ein[1]);
  bool einOffen = !eingabe.empty(), ausOffen = true, fehlOffen = true;
  while (ausOffen || fehlOffen) {
    pollfd fds[3];
    nfds_t n = 0;
    if (ausOffen) fds[n++] = {aus[0], POLLIN, 0};
    if (fehlOffen) fds[n++] = {fehl[0], POLLIN, 0};
    if (einOffen) fds[n++] = {ein[1], POLLOUT, 0};
    poll(fds, n, -1);
    for (nfds_t i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == ein[1]) {
        const ssize_t w = write(ein[1], eingabe.data() + geschrieben, eingabe.size() - geschrieben);
        if (w > 0) geschrieben += static_cast<std::size_t>(w);
        if (w <= 0 || geschrieben == eingabe.size()) {
          close(ein[1]);
          einOffen = false;
        }
        continue;
      }
      char puffer[65536];
      const ssize_t r = read(fds[i].fd, puffer, sizeof puffer);
      const bool istAus = fds[i].fd == aus[0];
      if (r <= 0) {
        close(fds[i].fd);
        (istAus ? ausOffen : fehlOffen) = false;
      } else {
        (istAus ? lauf.Ausgabe : lauf.Fehler).append(puffer, static_cast<std::size_t>(r));
      }
    }
  }
  if (einOffen) close(ein[1]);
  int status = 0;
  waitpid(kind, &status, 0);
  // A death by signal becomes 128 plus its number, as in a shell: SIGTERM (15) gives 143.
  lauf.Rueckgabe = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return lauf;
}

std::string DateiLesen(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::stringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream datei(pfad, std::ios::binary);
  datei << inhalt;
}

}  // namespace testhilfe
