#!/usr/bin/env bash
# Wall time of both PDFs from the command line, best of N runs:
#   ./bench/calc/pdf_messen.sh [N] [SALRIX]
set -euo pipefail
laeufe=${1:-10}
salrix=${2:-build/release/bin/salrix}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

messen() {
  local name=$1; shift
  local beste=""
  for _ in $(seq 1 "$laeufe"); do
    local start ende
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY "$salrix" "$@"
    ende=$(date +%s%N)
    local ms=$(((ende - start) / 1000000))
    if [ -z "$beste" ] || [ "$ms" -lt "$beste" ]; then beste=$ms; fi
  done
  echo "$name: bestens $beste ms von $laeufe Läufen"
}

messen "salrix tabelle --pdf" tabelle --pdf "$ordner/tabelle.pdf"
messen "salrix abrechnung --pdf" abrechnung --pdf "$ordner/abrechnung.pdf"
