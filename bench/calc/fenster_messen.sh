#!/usr/bin/env bash
# When SALRIX's window is mapped and when it is first drawn, against an empty Qt window on the
# same display: N alternating starts of each (default 21) under a virtual X server with a window
# manager, medians and their ratio to the empty window, and the share of CPU time the host took.
#   bench/calc/fenster_messen.sh [N] [SALRIX...]
# Several SALRIX programs (an older build beside the new one) are started in turn in the same
# run. Each start of SALRIX is a first start, in an empty folder. Needs the Release build.
# SITZUNGSBUS=1 runs all under a D-Bus session bus of their own (dbus-run-session), as on a
# desktop: Qt then connects to it while it starts, with or without a window to show.
set -euo pipefail
cd "$(dirname "$0")/../.."
laeufe=${1:-21}
shift || true
programme=()
for p in "${@:-build/release/bin/salrix}"; do programme+=("$(realpath "$p")"); done
bin=$PWD/build/release/bin
for p in "${programme[@]}" "$bin/fenster_zeit" "$bin/leeres_fenster"; do
  [ -x "$p" ] || { echo "Erst bauen: cmake --build --preset release ($p fehlt)" >&2; exit 1; }
done
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

source bench/steal.sh
stealAnfang
bus=()
if [ "${SITZUNGSBUS:-0}" = "1" ]; then bus=(dbus-run-session --); fi
xvfb-run -a -s "-screen 0 1024x768x24" "${bus[@]}" bash -c '
  set -uo pipefail
  laeufe=$1 bin=$2 ordner=$3
  shift 3
  export XDG_RUNTIME_DIR=$ordner/laufzeit
  mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$ordner/start"
  openbox >/dev/null 2>&1 &
  sleep 1
  starten() { rm -f "$ordner/start/SALRIX.INI"; (cd "$ordner/start" && "$bin/fenster_zeit" "$1" 2>/dev/null); }
  # One start of each beforehand, so that all find the libraries and fonts in the page cache.
  for p in "$bin/leeres_fenster" "$@"; do starten "$p" >/dev/null; done
  for ((i = 0; i < laeufe; i++)); do
    for p in "$bin/leeres_fenster" "$@"; do echo "$p $(starten "$p")"; done
  done
' _ "$laeufe" "$bin" "$ordner" "${programme[@]}" | awk -v leer="$bin/leeres_fenster" '
  NF == 3 {
    if (!($1 in n)) reihe[++programme] = $1
    n[$1]++; t[$1, "k", n[$1]] = $2 / 1000; t[$1, "z", n[$1]] = $3 / 1000
  }
  function median(name, art,   k, i, j, v, h) {
    k = n[name]
    for (i = 1; i <= k; i++) v[i] = t[name, art, i]
    for (i = 2; i <= k; i++) { h = v[i]; for (j = i - 1; j >= 1 && v[j] > h; j--) v[j + 1] = v[j]; v[j + 1] = h }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  END {
    printf "%-44s %6s %11s %11s %8s %8s\n", "Mediane in ms", "Starts", "abgebildet", "gezeichnet", "x leer", "x leer"
    for (i = 1; i <= programme; i++) {
      p = reihe[i]
      printf "%-44s %6d %11.1f %11.1f %8.2f %8.2f\n", p == leer ? "leeres Qt-Fenster" : p, n[p],
        median(p, "k"), median(p, "z"), median(p, "k") / median(leer, "k"), median(p, "z") / median(leer, "z")
    }
  }'
stealAusgeben
