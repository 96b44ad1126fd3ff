#!/usr/bin/env bash
# Checks F1 and the program's end as a user meets them, with real key events (xdotool) under a
# window manager (openbox) on a virtual X server:
#   1. F1 in the gross wage field, held for 0.01, 0.2 and 0.6 s: the help window is active and
#      shows the topic "Bruttolohn/Gehalt";
#   2. Escape in the active help window closes it;
#   3. F1 again, then Alt+F4 on the main window while the help is open: the program ends within
#      5 s and has written SALRIX.INI.
# scripts/hilfe_pruefen.sh [BILDORDNER] keeps a screenshot per step there. Exit code 0 if all holds.
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
programm="$wurzel/build/release/bin/salrix"
[ -x "$programm" ] || { echo "Erst bauen: ./test.sh oder ./run.sh" >&2; exit 1; }
bilder=""
if [ -n "${1:-}" ]; then bilder="$(realpath -m "$1")"; mkdir -p "$bilder"; fi
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
  set -u
  programm="$1"; bilder="$2"; fehler=0
  openbox >/dev/null 2>&1 &
  sleep 1
  "$programm" 2>/dev/null & pid=$!
  haupt=$(xdotool search --sync --name "Nettolohnberechnung" | head -1)
  sleep 1
  for halten in 0.01 0.2 0.6; do
    xdotool windowactivate --sync "$haupt"
    sleep 0.3
    # The accelerator of "&Bruttolohn/Gehalt:" puts the focus into the gross wage field.
    xdotool key --clearmodifiers alt+b
    sleep 0.3
    xdotool keydown F1; sleep "$halten"; xdotool keyup F1
    sleep 1
    aktiv=$(xdotool getactivewindow getwindowname)
    [ -z "$bilder" ] || import -window root "$bilder/f1_$halten.png"
    # The help window names its topic in its caption.
    echo "F1 $halten s gehalten: aktiv ist \"$aktiv\""
    [[ "$aktiv" == *"Hilfe – Bruttolohn/Gehalt" ]] || fehler=1
  done
  xdotool key --clearmodifiers Escape
  sleep 1
  if xdotool search --onlyvisible --name "Hilfe – " >/dev/null 2>&1; then echo "Escape: Hilfe noch offen"; fehler=1
  else echo "Escape: Hilfe geschlossen"; fi
  [ -z "$bilder" ] || import -window root "$bilder/escape.png"
  xdotool windowactivate --sync "$haupt"
  sleep 0.3
  xdotool key --clearmodifiers alt+b
  sleep 0.3
  xdotool key F1
  sleep 1
  xdotool windowactivate --sync "$haupt"
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "Programm läuft 5 s nach dem Schließen noch"; kill "$pid"; fehler=1
  else echo "Programm beendet"; fi
  [ -f SALRIX.INI ] && echo "SALRIX.INI geschrieben" || { echo "SALRIX.INI fehlt"; fehler=1; }
  exit $fehler
' _ "$programm" "$bilder"
