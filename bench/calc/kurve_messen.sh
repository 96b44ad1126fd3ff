#!/usr/bin/env bash
# Wall time of `salrix kurve` from the start of the program to its file, without a display: the
# default 1501 grosses (0 to 15000 DM in steps of 10 DM) computed and drawn as PNG, SVG and PDF,
# and 15001 grosses as PNG; median and best of N runs, with the host's share of CPU time.
#   bench/calc/kurve_messen.sh [N] [SALRIX]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/steal.sh
laeufe=${1:-20}
salrix=${2:-build/release/bin/salrix}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

messen() {
  local name=$1; shift
  local zeiten=()
  for _ in $(seq 1 "$laeufe"); do
    local start ende
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$salrix" kurve "$@"
    ende=$(date +%s%N)
    zeiten+=($(((ende - start) / 1000000)))
  done
  printf '%s\n' "${zeiten[@]}" | sort -n | awk -v name="$name" -v n="$laeufe" '
    { z[NR] = $1 } END { printf "%-40s Median %4d ms, bestens %4d ms (%d Läufe)\n", name, z[int((NR + 1) / 2)], z[1], n }'
}

stealAnfang
messen "kurve --png (1501 Punkte, Vorgabe)" --png "$ordner/kurve.png"
messen "kurve --svg (1501 Punkte)" --svg "$ordner/kurve.svg"
messen "kurve --pdf (1501 Punkte)" --pdf "$ordner/kurve.pdf"
messen "kurve --png --schritt 1 (15001 Punkte)" --png "$ordner/fein.png" --schritt 1
stealAusgeben
