#!/usr/bin/env bash
# Walks through an installation of the disk set with DEPLOX's window under a virtual X server with
# a window manager (openbox), with real key events (xdotool), and photographs it:
#   scripts/deplox_bildschirmfotos.sh [ZIELORDNER]
# text.png: the script's text before the start, vor_dem_start.png: the fields, countdown.png: the
# countdown after the installation, infos.png: the about box. Everything is installed into a fresh
# folder (drive C: and the desktop menu); the user's own stay untouched.
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
ziel="$(realpath -m "${1:-.}")"
mkdir -p "$ziel"
programm="$wurzel/build/release/bin/deplox"
disketten="$wurzel/build/release/disketten"
[ -x "$programm" ] && [ -d "$disketten/DISK1" ] || {
  echo "Erst bauen: cmake --build --preset release --target disketten" >&2
  exit 1
}
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cp -r "$disketten/DISK1" "$disketten/DISK2" "$ordner/"
ln -s DISK1 "$ordner/LAUFWERK"
mkdir -p "$ordner/c"
export DEPLOX_LAUFWERKE="A=$ordner/LAUFWERK;C=$ordner/c" XDG_DATA_HOME="$ordner/daten"
export XDG_CONFIG_HOME="$ordner/konfig" HOME="$ordner"
unset DEPLOX_WINDOWS_VERSION

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  programm="$1"; ziel="$2"; ordner="$3"
  openbox >/dev/null 2>&1 &
  sleep 1
  foto() { import -window root "$ziel/$1"; echo "$ziel/$1"; }
  "$programm" "PATH=A:\\" 2>/dev/null & pid=$!
  sleep 2
  foto text.png
  xdotool key Return; sleep 1
  foto vor_dem_start.png
  xdotool key alt+a; sleep 1
  foto infos.png
  xdotool key Return; sleep 1
  xdotool key Return; sleep 1          # Starten
  xdotool key Return; sleep 1          # Zielverzeichnis anlegen: OK
  xdotool key Return; sleep 1          # Datenverzeichnis anlegen: OK
  ln -sfn DISK2 "$ordner/LAUFWERK"     # Diskette 2 einlegen
  xdotool key Return                   # und OK
  sleep 6
  foto countdown.png
  # The window closes by itself ten seconds after the countdown began.
  for i in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
  if kill -0 "$pid" 2>/dev/null; then echo "DEPLOX hat sich nicht beendet" >&2; kill "$pid"; exit 1; fi
  wait "$pid"; echo "DEPLOX beendet mit $?"
  # Escape closes a window that installed nothing.
  "$programm" "PATH=A:\\" 2>/dev/null & pid=$!
  sleep 2
  xdotool key Return; sleep 1; xdotool key Escape; sleep 1
  if kill -0 "$pid" 2>/dev/null; then echo "Escape hat das Fenster nicht geschlossen" >&2; kill "$pid"; exit 1; fi
  wait "$pid"; echo "Escape: DEPLOX beendet mit $?"
' _ "$programm" "$ziel" "$ordner"
echo "Installiert:"; (cd "$ordner" && find c daten konfig -type f | sort)
