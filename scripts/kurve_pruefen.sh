#!/usr/bin/env bash
# Checks the window of `salrix kurve --fenster` as a user meets it, with real events (xdotool)
# under a window manager (openbox) on a virtual X server of its own:
#   1. the window opens with its German title in the asked size;
#   2. it takes a new size (the window manager resizes it);
#   3. Escape closes it and the program ends with exit code 0.
# scripts/kurve_pruefen.sh [SALRIX] [BILDORDNER] keeps a screenshot of each size there. Exit code
# 0 if all holds.
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
programm="${1:-$wurzel/build/release/bin/salrix}"
[ -x "$programm" ] || { echo "Erst bauen: ./test.sh oder ./run.sh" >&2; exit 1; }
bilder=""
if [ -n "${2:-}" ]; then bilder="$(realpath -m "$2")"; mkdir -p "$bilder"; fi
ordner="$(mktemp -d)"
pids=()
aufraeumen() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$ordner"
}
trap aufraeumen EXIT

# A free display number from the server itself: no race with other servers started meanwhile.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1400x1000x24 3>"$ordner/anzeige" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$ordner/anzeige" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$ordner/anzeige")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# A build with the sanitizers: what the session bus's library keeps is not the program's leak.
export LSAN_OPTIONS="suppressions=$wurzel/tests/calc/window/lsan_unter_x.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

fehler=0
"$programm" kurve --fenster --breite 1000 --hoehe 700 --steuerklasse 3 --kinder 2 >"$ordner/ausgabe" 2>&1 &
salrix=$!
pids+=($salrix)
fenster=$(timeout 20 xdotool search --sync --name "^SALRIX Lohnkurve$" | head -1)
[ -n "$fenster" ] || { echo "Kein Fenster \"SALRIX Lohnkurve\""; exit 1; }
sleep 1
groesse() { xdotool getwindowgeometry "$fenster" | awk '/Geometry:/ { print $2 }'; }
echo "Fenster \"$(xdotool getwindowname "$fenster")\": $(groesse)"
[ "$(groesse)" = "1000x700" ] || fehler=1
[ -z "$bilder" ] || import -window root "$bilder/kurve_1000x700.png"

xdotool windowsize --sync "$fenster" 720 480 || true
sleep 1
echo "Neue Größe: $(groesse)"
[ "$(groesse)" = "720x480" ] || fehler=1
[ -z "$bilder" ] || import -window root "$bilder/kurve_720x480.png"

xdotool windowactivate --sync "$fenster"
sleep 0.3
xdotool key --clearmodifiers Escape
for _ in $(seq 1 50); do kill -0 "$salrix" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$salrix" 2>/dev/null; then
  echo "Programm läuft 5 s nach Escape noch"
  fehler=1
else
  rc=0
  wait "$salrix" || rc=$?
  echo "Escape: Programm beendet mit $rc"
  [ "$rc" -eq 0 ] || { fehler=1; cat "$ordner/ausgabe"; }
fi
exit $fehler
