#!/usr/bin/env bash
# Decoded MB/s per method of `deplox arc x`, Debian's `nomarch` and `arc x` on the same
# 8 MiB archives, each extracting into an empty folder; best of N runs (default 3). Last, `cp` of
# the same decoded files into an empty folder, beside the stored members.
#   bench/install/vergleich.sh [N] [VORHER]
# VORHER, an older deplox, is measured in the same run (the figures before a change).
# Needs the Release build (./test.sh or cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/../.."
laeufe=${1:-3}
vorher=${2:+$(realpath "$2")}
bin=build/release/bin
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir -p "$arbeit/daten"
"$bin/arc_benchdaten" "$arbeit/daten"
entpackt=$(cat "$arbeit"/daten/*.* | wc -c)  # the original files, without the archives
entpackt=$(( entpackt - $(cat "$arbeit"/daten/m*.arc | wc -c) ))

kleiner() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Seconds of the best run of a command in an empty folder; "-" when it fails or gives wrong files.
messen() {
  local ordner=$1; shift
  local bestes=""
  for ((i = 0; i < laeufe; i++)); do
    rm -rf "$ordner"; mkdir -p "$ordner"
    local anfang ende
    anfang=$(date +%s.%N)
    if ! (cd "$ordner" && timeout 300 "$@" </dev/null >/dev/null 2>&1); then :; fi
    ende=$(date +%s.%N)
    for f in "$arbeit"/daten/*.*; do
      case $f in *.arc) continue ;; esac
      local name; name=$(basename "$f")
      local kandidat=$ordner/$name
      [ -f "$kandidat" ] || kandidat=$ordner/${name,,}
      cmp -s "$f" "$kandidat" || { echo "-"; return; }
    done
    local dauer; dauer=$(awk -v a="$anfang" -v e="$ende" 'BEGIN { printf "%.6f", e - a }')
    if [ -z "$bestes" ] || kleiner "$dauer" "$bestes"; then bestes=$dauer; fi
  done
  echo "$bestes"
}

mbs() { if [ "$1" = "-" ]; then echo "-"; else awk -v n="$entpackt" -v t="$1" 'BEGIN { printf "%.0f", n / 1000000 / t }'; fi; }

printf '%-8s %12s %12s %12s %10s' Methode "deplox MB/s" "nomarch MB/s" "arc MB/s" Faktor
[ -z "$vorher" ] || printf ' %14s %10s' "vorher MB/s" Faktor
printf '\n'

declare -A deploxZeit
for m in 1 2 3 4 5 6 7 8 9; do
  archiv=$arbeit/daten/m$m.arc
  d=$(messen "$arbeit/d" "$PWD/$bin/deplox" arc x "$archiv" .)
  deploxZeit[$m]=$d
  n=$(messen "$arbeit/n" nomarch "$archiv")
  a=$(messen "$arbeit/a" arc x "$archiv")
  # The factor over the faster of the two others.
  faktor="-"
  schneller=""
  for t in $n $a; do
    [ "$t" = "-" ] && continue
    if [ -z "$schneller" ] || kleiner "$t" "$schneller"; then schneller=$t; fi
  done
  if [ -n "$schneller" ] && [ "$d" != "-" ]; then faktor=$(awk -v s="$schneller" -v d="$d" 'BEGIN { printf "%.1f", s / d }'); fi
  printf '%-8s %12s %12s %12s %10s' "$m" "$(mbs "$d")" "$(mbs "$n")" "$(mbs "$a")" "$faktor"
  if [ -n "$vorher" ]; then
    v=$(messen "$arbeit/v" "$vorher" arc x "$archiv" .)
    vf="-"
    if [ -n "$schneller" ] && [ "$v" != "-" ]; then vf=$(awk -v s="$schneller" -v d="$v" 'BEGIN { printf "%.1f", s / d }'); fi
    printf ' %14s %10s' "$(mbs "$v")" "$vf"
  fi
  printf '\n'

done

originale=()
for f in "$arbeit"/daten/*.*; do case $f in *.arc) ;; *) originale+=("$f") ;; esac; done
c=$(messen "$arbeit/c" cp "${originale[@]}" .)
for m in 1 2; do
  [ "${deploxZeit[$m]}" = "-" ] && continue
  awk -v m="$m" -v d="${deploxZeit[$m]}" -v c="$c" -v n="$entpackt" \
    'BEGIN { printf "Methode %s: %.0f MB/s, cp derselben Dateien %.0f MB/s: %.2f x cp\n", m, n / 1e6 / d, n / 1e6 / c, c / d }'
done
