#!/usr/bin/env bash
# The unattended installation of plain files against `cp -r` of the same files, side by side
# in one run, each into an empty folder on the same file system; best and median of N runs
# (default 15).
#   [DEPLOX=PROGRAMM] bench/install/installation_messen.sh [N] [MB] [DATEIEN] [VORHER]
# 50 MB in 150 files by default (a disk holds at most 200 files, the script included). Fails
# (exit code 1) when deplox reaches less than half the rate of cp. The time of deplox includes
# its start, the desktop menu entries it makes and its installation record. VORHER, an older
# deplox, is timed in the same rounds, the two taking turns which goes first, so that a host
# that is busy now and then weighs on both alike; the newer one's time against it is printed, by
# the best and the median of each, and as the median of the two times of each round.
# Needs the Release build (./test.sh or cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/../.."
laeufe=${1:-15}
mb=${2:-50}
dateien=${3:-150}
vorher=${4:-}
deplox=${DEPLOX:-$PWD/build/release/bin/deplox}
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# The disk: files of varied sizes around the mean, random content, and the script.
mkdir -p "$arbeit/diskette"
groesse=$(( mb * 1000000 / dateien ))
for ((i = 0; i < dateien; i++)); do
  head -c $(( groesse / 2 + (i * 7919) % groesse )) /dev/urandom > "$arbeit/diskette/DATEI$i.DAT"
done
printf '[options]\r\nProgramname=DATEI0.DAT\r\nProgramdisplay=Messung\r\nProgramdir=C:\\ZIEL\r\nArchiveOverwrite=yes\r\n[NOCOPY]\r\nINSTALL.INI\r\n' \
  > "$arbeit/diskette/INSTALL.INI"
bytes=$(cat "$arbeit"/diskette/*.DAT | wc -c)
cat "$arbeit"/diskette/* > /dev/null  # all read from the page cache

sekunden() { awk -v a="$1" -v e="$2" 'BEGIN { printf "%.6f", e - a }'; }

# One installation into fresh folders, its time in seconds; the files checked byte for byte.
installieren() {
  rm -rf "$arbeit/c" "$arbeit/konfig" "$arbeit/daten"
  mkdir -p "$arbeit/c"
  local anfang ende
  anfang=$(date +%s.%N)
  DEPLOX_LAUFWERKE="C=$arbeit/c" XDG_CONFIG_HOME="$arbeit/konfig" XDG_DATA_HOME="$arbeit/daten" \
    "$1" --unbeaufsichtigt "PATH=$arbeit/diskette" </dev/null >/dev/null 2>"$arbeit/fehler"
  ende=$(date +%s.%N)
  for f in "$arbeit"/diskette/*.DAT; do
    cmp -s "$f" "$arbeit/c/ZIEL/$(basename "$f")" || { echo "falsch: $f ($1)" >&2; cat "$arbeit/fehler" >&2; exit 2; }
  done
  sekunden "$anfang" "$ende"
}

zeiten_cp=() zeiten_deplox=() zeiten_vorher=()
for ((r = 0; r < laeufe; r++)); do
  rm -rf "$arbeit/cp"
  anfang=$(date +%s.%N)
  cp -r "$arbeit/diskette" "$arbeit/cp"
  ende=$(date +%s.%N)
  zeiten_cp+=("$(sekunden "$anfang" "$ende")")
  if [ -n "$vorher" ] && ((r % 2)); then
    zeiten_vorher+=("$(installieren "$vorher")")
    zeiten_deplox+=("$(installieren "$deplox")")
  else
    zeiten_deplox+=("$(installieren "$deplox")")
    [ -z "$vorher" ] || zeiten_vorher+=("$(installieren "$vorher")")
  fi
done

# "BEST MEDIAN" of the times given.
bester_median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s %s", v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
read -r cp_b cp_m <<<"$(bester_median "${zeiten_cp[@]}")"
read -r d_b d_m <<<"$(bester_median "${zeiten_deplox[@]}")"
v_b=0 v_m=0 paare=0
if [ -n "$vorher" ]; then
  read -r v_b v_m <<<"$(bester_median "${zeiten_vorher[@]}")"
  # The two of each round against each other: what the host did meanwhile weighs on both.
  verhaeltnisse=()
  for ((r = 0; r < laeufe; r++)); do
    verhaeltnisse+=("$(awk -v a="${zeiten_deplox[r]}" -v b="${zeiten_vorher[r]}" 'BEGIN { printf "%.6f", a / b }')")
  done
  read -r _ paare <<<"$(bester_median "${verhaeltnisse[@]}")"
fi

awk -v n="$bytes" -v d="$dateien" -v l="$laeufe" -v c="$cp_b" -v cm="$cp_m" -v p="$d_b" -v pm="$d_m" \
    -v v="$v_b" -v vm="$v_m" -v paare="$paare" 'BEGIN {
  printf "%d Dateien, %.1f MB, %d Läufe: das beste und der Median\n", d, n / 1e6, l
  printf "cp -r:                   %8.3f s  %8.0f MB/s   Median %7.3f s\n", c, n / 1e6 / c, cm
  printf "deplox --unbeaufsichtigt: %7.3f s  %8.0f MB/s   Median %7.3f s\n", p, n / 1e6 / p, pm
  if (v > 0) {
    printf "vorher:                  %8.3f s  %8.0f MB/s   Median %7.3f s\n", v, n / 1e6 / v, vm
    printf "Zeit deplox / vorher:    %8.2f (bestes)          %6.2f (Median)   %5.2f (Median der Runden)\n", p / v, pm / vm, paare
  }
  printf "deplox / cp:             %8.2f (mindestens 0.50)\n", c / p
  exit (c / p < 0.5)
}'
