/*
 * Starts child programs with fork and execv and talks to them through pipes. Ausfuehren runs one
 * to its end: a poll loop feeds standard input and gathers both outputs, and the child is reaped
 * once both have closed. TLaufenderProzess instead keeps the pid and the write end of the input
 * pipe between calls, so a test can write, signal and wait in its own order. WartenBis and the
 * file helpers serve to observe a child's effects from outside.
 */
#include "tests/platform/programmlauf.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testhilfe {
namespace {

// Runs in the forked child. execv comes back only on failure, and 127 then reports that as a shell
// does; _exit skips the exit handlers and stdio buffers inherited from the test.
[[noreturn]] void Starten(const std::string& programm, const std::vector<std::string>& argumente,
                          const std::vector<std::string>& umgebung) {
  for (const std::string& u : umgebung) {
    // Only the first '=' separates: "A=b=c" sets A to "b=c", and "A=" sets it to an empty value.
    const auto gleich = u.find('=');
    if (gleich == std::string::npos) {
      ::unsetenv(u.c_str());
    } else {
      ::setenv(u.substr(0, gleich).c_str(), u.substr(gleich + 1).c_str(), 1);
    }
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programm.c_str()));
  for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(programm.c_str(), argv.data());
  ::_exit(127);
}

// An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
int Rueckgabe(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

TLauf Ausfuehren(const std::string& programm, const std::vector<std::string>& argumente, std::string eingabe,
                 const TLaufArt& art) {
  ::signal(SIGPIPE, SIG_IGN);  // a program may end before it has read all its input
  int ein[2], aus[2], fehl[2];
  if (::pipe(ein) != 0 || ::pipe(aus) != 0 || ::pipe(fehl) != 0) throw std::runtime_error("pipe");
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::dup2(ein[0], 0);
    ::dup2(aus[1], 1);
    ::dup2(fehl[1], 2);
    // A child that kept ein[1] would hold its own input open and never read end of file.
    for (int fd : {ein[0], ein[1], aus[0], aus[1], fehl[0], fehl[1]}) ::close(fd);
    if (!art.EingabeVon.empty()) {
      const int fd = ::open(art.EingabeVon.c_str(), O_RDONLY);
      if (fd < 0) ::_exit(126);
      ::dup2(fd, 0);
      ::close(fd);
    }
    // Without O_CREAT the file must exist already; otherwise the child ends with 126 before the
    // program starts.
    if (!art.AusgabeNach.empty()) {
      const int fd = ::open(art.AusgabeNach.c_str(), O_WRONLY);
      if (fd < 0) ::_exit(126);
      ::dup2(fd, 1);
      ::close(fd);
    }
    if (art.AusgabeGeschlossen) ::close(1);
    Starten(programm, argumente, art.Umgebung);
  }
  ::close(ein[0]);
  ::close(aus[1]);
  ::close(fehl[1]);
  TLauf lauf;
  std::size_t geschrieben = 0;
  // Never blocked on a long input while the program waits for its output to be read.
  ::fcntl(ein[1], F_SETFL, O_NONBLOCK);
  const bool dialog = static_cast<bool>(art.Antworten);
  if (eingabe.empty() && !dialog) ::close(ein[1]);
  bool einOffen = !eingabe.empty() || dialog, ausOffen = true, fehlOffen = true;
  // Unwritten input does not keep the loop going; only the two outputs do.
  while (ausOffen || fehlOffen) {
    pollfd fds[3];
    nfds_t n = 0;
    if (ausOffen) fds[n++] = {aus[0], POLLIN, 0};
    if (fehlOffen) fds[n++] = {fehl[0], POLLIN, 0};
    // Polled only with bytes left to write: an idle pipe with room is always ready, and a dialogue
    // would spin.
    if (einOffen && geschrieben < eingabe.size()) fds[n++] = {ein[1], POLLOUT, 0};
    ::poll(fds, n, -1);
    for (nfds_t i = 0; i < n; ++i) {
      // A hangup without data counts too; the read then returns 0 and closes that end.
      if (!fds[i].revents) continue;
      if (fds[i].fd == ein[1]) {
        const ssize_t w = ::write(ein[1], eingabe.data() + geschrieben, eingabe.size() - geschrieben);
        if (w < 0 && errno == EAGAIN) continue;
        if (w > 0) geschrieben += static_cast<std::size_t>(w);
        if (w <= 0 || (geschrieben == eingabe.size() && !dialog)) {
          ::close(ein[1]);
          einOffen = false;
        }
        continue;
      }
      char puffer[65536];
      const ssize_t r = ::read(fds[i].fd, puffer, sizeof puffer);
      const bool istAus = fds[i].fd == aus[0];
      if (r <= 0) {
        ::close(fds[i].fd);
        (istAus ? ausOffen : fehlOffen) = false;
      } else {
        (istAus ? lauf.Ausgabe : lauf.Fehler).append(puffer, static_cast<std::size_t>(r));
        // Antworten sees the old text again each time, but its result is appended, so it must
        // return only new input.
        if (!istAus && dialog) eingabe += art.Antworten(lauf.Fehler);
      }
    }
  }
  // Must precede wait4: a program still reading needs the end of file to finish.
  if (einOffen) ::close(ein[1]);
  int status = 0;
  rusage verbrauch{};
  ::wait4(kind, &status, 0, &verbrauch);
  lauf.Rueckgabe = Rueckgabe(status);
  lauf.SpeicherKiB = verbrauch.ru_maxrss;
  return lauf;
}

TLaufenderProzess::TLaufenderProzess(const std::string& programm, const std::vector<std::string>& argumente,
                                     const std::string& fehlerNach) {
  ::signal(SIGPIPE, SIG_IGN);
  int ein[2];
  if (::pipe(ein) != 0) throw std::runtime_error("pipe");
  kind_ = ::fork();
  if (kind_ == 0) {
    ::dup2(ein[0], 0);
    ::close(ein[0]);
    ::close(ein[1]);
    const int nichts = ::open("/dev/null", O_RDONLY);  // reading only: nothing is written to it
    ::dup2(nichts, 1);
    ::dup2(nichts, 2);
    ::close(nichts);
    if (!fehlerNach.empty()) {
      const int fd = ::open(fehlerNach.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 2);
      ::close(fd);
    }
    Starten(programm, argumente, {});
  }
  ::close(ein[0]);
  ein_ = ein[1];
}

// Kills only a child not yet waited for, since a reaped pid may belong to another process; Warten
// then leaves no zombie.
TLaufenderProzess::~TLaufenderProzess() {
  EingabeSchliessen();
  if (!gewartet_) {
    ::kill(kind_, SIGKILL);
    Warten();
  }
}

// Blocks while the pipe is full, and loops because a write may take only part.
bool TLaufenderProzess::Schreiben(const std::string& text) {
  std::size_t fertig = 0;
  while (fertig < text.size()) {
    const ssize_t n = ::write(ein_, text.data() + fertig, text.size() - fertig);
    if (n <= 0) return false;
    fertig += static_cast<std::size_t>(n);
  }
  return true;
}

void TLaufenderProzess::EingabeSchliessen() {
  if (ein_ >= 0) ::close(ein_);
  ein_ = -1;
}

void TLaufenderProzess::Signal(int signal) { ::kill(kind_, signal); }

// A child can be reaped only once, so later calls return the stored code.
int TLaufenderProzess::Warten() {
  if (!gewartet_) {
    int status = 0;
    ::waitpid(kind_, &status, 0);
    rueckgabe_ = Rueckgabe(status);
    gewartet_ = true;
  }
  return rueckgabe_;
}

// The condition is asked before the clock, so even a zero frist checks it once.
bool WartenBis(const std::function<bool()>& erfuellt, std::chrono::milliseconds frist) {
  const auto bis = std::chrono::steady_clock::now() + frist;
  while (!erfuellt()) {
    if (std::chrono::steady_clock::now() > bis) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A file that cannot be opened reads as an empty string.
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
