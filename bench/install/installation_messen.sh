#!/usr/bin/env bash
# The unattended installation of plain files against `cp -r` of the same files, side by side
# in one run, each into an empty folder on the same file system; best of N runs (default 15).
#   [DEPLOX=PROGRAMM] bench/install/installation_messen.sh [N] [MB] [DATEIEN]
# 50 MB in 150 files by default (a disk holds at most 200 files, the script included). Fails
# (exit code 1) when deplox reaches less than half the rate of cp. The time of deplox includes
# its start and the desktop menu entries it makes. Needs the Release build (./test.sh or
# cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/../.."
laeufe=${1:-15}
mb=${2:-50}
dateien=${3:-150}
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
cat "$arbeit"/diskette/* > /dev/null  # both read from the page cache

kleiner() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
sekunden() { awk -v a="$1" -v e="$2" 'BEGIN { printf "%.6f", e - a }'; }

bestes_cp=""
bestes_deplox=""
for ((r = 0; r < laeufe; r++)); do
  rm -rf "$arbeit/cp" "$arbeit/c"
  mkdir -p "$arbeit/c"
  anfang=$(date +%s.%N)
  cp -r "$arbeit/diskette" "$arbeit/cp"
  ende=$(date +%s.%N)
  t=$(sekunden "$anfang" "$ende")
  if [ -z "$bestes_cp" ] || kleiner "$t" "$bestes_cp"; then bestes_cp=$t; fi

  anfang=$(date +%s.%N)
  rm -rf "$arbeit/konfig" "$arbeit/daten"
  DEPLOX_LAUFWERKE="C=$arbeit/c" XDG_CONFIG_HOME="$arbeit/konfig" XDG_DATA_HOME="$arbeit/daten" \
    "$deplox" --unbeaufsichtigt "PATH=$arbeit/diskette" </dev/null >/dev/null 2>"$arbeit/fehler"
  ende=$(date +%s.%N)
  t=$(sekunden "$anfang" "$ende")
  if [ -z "$bestes_deplox" ] || kleiner "$t" "$bestes_deplox"; then bestes_deplox=$t; fi
  # The same files, byte for byte.
  for f in "$arbeit"/diskette/*.DAT; do
    cmp -s "$f" "$arbeit/c/ZIEL/$(basename "$f")" || { echo "falsch: $f" >&2; cat "$arbeit/fehler" >&2; exit 2; }
  done
done

awk -v n="$bytes" -v d="$dateien" -v c="$bestes_cp" -v p="$bestes_deplox" 'BEGIN {
  printf "%d Dateien, %.1f MB\n", d, n / 1e6
  printf "cp -r:                   %8.3f s  %8.0f MB/s\n", c, n / 1e6 / c
  printf "deplox --unbeaufsichtigt: %7.3f s  %8.0f MB/s\n", p, n / 1e6 / p
  printf "deplox / cp:             %8.2f (mindestens 0.50)\n", c / p
  exit (c / p < 0.5)
}'
