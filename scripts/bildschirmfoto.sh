#!/usr/bin/env bash
# Photographs SALRIX's window under a virtual X server: scripts/bildschirmfoto.sh [bild.png]
# The program starts in a fresh folder, so the picture shows the first start without SALRIX.INI.
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
bild="$(realpath -m "${1:-salrix.png}")"
programm="$wurzel/build/release/bin/salrix"
[ -x "$programm" ] || { echo "Erst bauen: ./test.sh oder ./run.sh" >&2; exit 1; }
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$1" & pid=$!
  sleep 3
  import -window root "$2"
  kill "$pid"
' _ "$programm" "$bild"
echo "$bild"
