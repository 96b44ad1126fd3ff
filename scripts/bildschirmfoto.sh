#!/usr/bin/env bash
# Photographs SALRIX's window under a virtual X server with a window manager (openbox):
#   scripts/bildschirmfoto.sh [--dpi N] [--ini SALRIX.INI] [bild.png]
# The program starts in a fresh folder, so without --ini the picture shows the first start; with
# --ini it starts with a copy of that settings file. --dpi sets the screen's resolution (Xft.dpi).
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
dpi=96
ini=""
while [ $# -gt 1 ]; do
  case "$1" in
    --dpi) dpi="$2"; shift 2 ;;
    --ini) ini="$(realpath "$2")"; shift 2 ;;
    *) break ;;
  esac
done
bild="$(realpath -m "${1:-salrix.png}")"
programm="$wurzel/build/release/bin/salrix"
[ -x "$programm" ] || { echo "Erst bauen: ./test.sh oder ./run.sh" >&2; exit 1; }
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
[ -z "$ini" ] || cp "$ini" SALRIX.INI
echo "Xft.dpi: $dpi" > xresources
# -noreset: the server keeps the resources after xrdb disconnects.
xvfb-run -a -s "-noreset -screen 0 1024x768x24 -dpi $dpi" bash -c '
  xrdb -nocpp -merge xresources
  openbox >/dev/null 2>&1 &
  sleep 1
  "$1" 2>/dev/null & pid=$!
  sleep 3
  import -window root "$2"
  kill "$pid"
' _ "$programm" "$bild"
echo "$bild"
