// fenster_zeit PROGRAMM [ARGUMENTE…]: starts the program and prints two figures in microseconds
// since the start: when the X server mapped its window (under a window manager: the frame
// around it), and when the program first drew into it. Then it ends the program. Exit code 1
// when either did not happen within 20 seconds.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using Uhr = std::chrono::steady_clock;

struct TBeobachtung {
  Display* Anzeige;
  int DamageEreignis;
  // Every window made on the root, with the time it was first drawn into.
  std::map<Window, std::optional<Uhr::time_point>> Fenster;
  std::optional<Uhr::time_point> Abgebildet;
  Window Rahmen = 0;
};

bool Enthaelt(Display* anzeige, Window aussen, Window innen) {
  for (Window w = innen; w != 0;) {
    if (w == aussen) return true;
    Window wurzel = 0, eltern = 0, *kinder = nullptr;
    unsigned int anzahl = 0;
    if (!XQueryTree(anzeige, w, &wurzel, &eltern, &kinder, &anzahl)) return false;
    if (kinder) XFree(kinder);
    if (eltern == wurzel) return false;
    w = eltern;
  }
  return false;
}

// The program's first drawing into the window that was mapped, once both are known. Damage to
// a window includes that to the windows inside it, so the window manager's frame does not count.
std::optional<Uhr::time_point> Gezeichnet(const TBeobachtung& b) {
  if (!b.Abgebildet) return std::nullopt;
  for (const auto& [fenster, zeit] : b.Fenster) {
    if (zeit && fenster != b.Rahmen && Enthaelt(b.Anzeige, b.Rahmen, fenster)) return zeit;
  }
  return std::nullopt;
}

void Verarbeiten(TBeobachtung& b, const XEvent& e) {
  if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
    // Watched from its creation on, so that no drawing is missed.
    XDamageCreate(b.Anzeige, e.xcreatewindow.window, XDamageReportNonEmpty);
    b.Fenster.emplace(e.xcreatewindow.window, std::nullopt);
  } else if (e.type == MapNotify && !e.xmap.override_redirect && !b.Abgebildet) {
    // Menus and tooltips bypass the window manager; the window itself does not.
    b.Abgebildet = Uhr::now();
    b.Rahmen = e.xmap.window;
  } else if (e.type == b.DamageEreignis + XDamageNotify) {
    const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
    const auto it = b.Fenster.find(d.drawable);
    if (it != b.Fenster.end() && !it->second) it->second = Uhr::now();
    XDamageSubtract(b.Anzeige, d.damage, None, None);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Aufruf: fenster_zeit PROGRAMM [ARGUMENTE...]\n");
    return 2;
  }
  Display* anzeige = XOpenDisplay(nullptr);
  int damageEreignis = 0, damageFehler = 0;
  if (anzeige == nullptr || !XDamageQueryExtension(anzeige, &damageEreignis, &damageFehler)) {
    std::fprintf(stderr, "fenster_zeit: Kein X-Server mit der Erweiterung DAMAGE\n");
    return 2;
  }
  TBeobachtung b{anzeige, damageEreignis, {}, std::nullopt, 0};
  XSelectInput(anzeige, DefaultRootWindow(anzeige), SubstructureNotifyMask);
  XSync(anzeige, False);

  const Uhr::time_point start = Uhr::now();
  const Uhr::time_point frist = start + std::chrono::seconds(20);
  const pid_t kind = fork();
  if (kind == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  std::optional<Uhr::time_point> gezeichnet;
  while (!gezeichnet && Uhr::now() < frist) {
    while (XPending(anzeige) > 0) {
      XEvent e;
      XNextEvent(anzeige, &e);
      Verarbeiten(b, e);
    }
    gezeichnet = Gezeichnet(b);
    if (gezeichnet) break;
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - Uhr::now()).count();
    pollfd warten{ConnectionNumber(anzeige), POLLIN, 0};
    poll(&warten, 1, static_cast<int>(std::max<long long>(rest, 0)));
  }
  kill(kind, SIGTERM);
  waitpid(kind, nullptr, 0);
  XCloseDisplay(anzeige);
  if (!gezeichnet) return 1;
  const auto us = [start](Uhr::time_point t) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(t - start).count());
  };
  std::printf("%lld %lld\n", us(*b.Abgebildet), us(*gezeichnet));
  return 0;
}
