#!/usr/bin/env bash
# `deplox arc a` beside Debian's `arc a` on one corpus of text, source code, binaries, zeros and
# random data, in one run: the stored size of every member side by side and in all, the time of
# the best of N runs each (default 5, end to end: a new archive written each time), and every
# archive that deplox makes extracted bit for bit by `arc x`, `nomarch` and `unar` (unar one
# member at a time: it goes wrong on any crunched member after another one, arc's archives
# included). The exit code is 1 when a member of ours is larger or any extraction differs.
#   bench/install/packen_vergleich.sh [N] [--squash]
# Needs the Release build (./test.sh or cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/../.."
laeufe=${1:-5}
squash=${2:-}
deplox=$PWD/build/release/bin/deplox
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
k=$arbeit/korpus
mkdir -p "$k"

# The corpus: files every machine of the project has, and generated ones.
cp /usr/share/common-licenses/GPL-3 "$k/gpl3.txt"
cp /usr/share/common-licenses/Apache-2.0 "$k/apache.txt"
# head ends the pipe early, which is no failure here.
set +o pipefail
cat /usr/share/common-licenses/* | head -c 200000 > "$k/lizenz.txt"
cp /usr/include/c++/12/bits/stl_tree.h "$k/stltree.h"
cat /usr/include/c++/12/bits/*.h | head -c 2000000 > "$k/bits.h"
set -o pipefail
cp "$(command -v cmake)" "$k/cmake.bin"
cp "$(command -v ls)" "$k/ls.bin"
head -c 1000 /dev/zero > "$k/null1k.bin"
head -c 1000000 /dev/zero > "$k/null1m.bin"
python3 -c "import random,sys; r=random.Random(1); sys.stdout.buffer.write(bytes(r.randrange(256) for _ in range(3000)))" > "$k/zuf3k.bin"
python3 -c "import random,sys; r=random.Random(2); sys.stdout.buffer.write(r.randbytes(1000000))" > "$k/zuf1m.bin"
python3 -c "
import random,sys; r=random.Random(3)
sys.stdout.buffer.write(bytes(65+min(int(r.expovariate(0.5)),40) for _ in range(20000)))" > "$k/schief.dat"
python3 -c "
import random,sys; r=random.Random(4)
sys.stdout.buffer.write(r.randbytes(3000)+b'A'*1000+r.randbytes(3000))" > "$k/lauf.bin"
dateien=$(cd "$k" && ls)

# Seconds of the best run; each run writes a new archive x.arc.
bestzeit() {
  local bestes=""
  for ((i = 0; i < laeufe; i++)); do
    rm -f "$arbeit/x.arc"
    local anfang ende dauer
    anfang=$(date +%s.%N)
    (cd "$k" && "$@" >/dev/null 2>&1 </dev/null)
    ende=$(date +%s.%N)
    dauer=$(awk -v a="$anfang" -v e="$ende" 'BEGIN { printf "%.6f", e - a }')
    if [ -z "$bestes" ] || awk -v a="$dauer" -v b="$bestes" 'BEGIN { exit !(a < b) }'; then bestes=$dauer; fi
  done
  echo "$bestes"
}

arc_art=a; wir_art=()
if [ "$squash" = "--squash" ]; then arc_art=aq; wir_art=(--squash); fi
t_arc=$(bestzeit timeout 300 arc "$arc_art" "$arbeit/x.arc" $dateien)
cp "$arbeit/x.arc" "$arbeit/arc.arc"
t_wir=$(bestzeit "$deplox" arc a "$arbeit/x.arc" $dateien "${wir_art[@]}")
cp "$arbeit/x.arc" "$arbeit/wir.arc"

# Stored size and method of each member, by its name in capitals.
mitglieder() {
  python3 - "$1" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read(); p = 0
while p + 2 <= len(d) and d[p] == 0x1A and d[p + 1] != 0:
    m = d[p + 1]; name = d[p + 2:p + 15].split(b'\0')[0].decode('latin-1').upper()
    g = struct.unpack('<I', d[p + 15:p + 19])[0]
    print(name, m, g); p += (27 if m == 1 else 29) + g
PY
}
mitglieder "$arbeit/arc.arc" | sort > "$arbeit/arc.txt"
mitglieder "$arbeit/wir.arc" | sort > "$arbeit/wir.txt"

printf '%-12s %10s %8s %10s %8s %9s %8s\n' Datei Bytes "arc M." "arc" "wir M." "wir" "wir/arc"
fehler=0
while read -r name m_arc g_arc && read -r _ m_wir g_wir <&3; do
  laenge=$(stat -c %s "$k/${name,,}")
  mark=""
  if [ "$g_wir" -gt "$g_arc" ]; then mark=" GRÖSSER"; fehler=1; fi
  anteil=$(awk -v w="$g_wir" -v a="$g_arc" 'BEGIN { printf "%.3f", w / a }')
  printf '%-12s %10s %8s %10s %8s %9s %8s%s\n' "$name" "$laenge" "$m_arc" "$g_arc" "$m_wir" "$g_wir" "$anteil" "$mark"
done < "$arbeit/arc.txt" 3< "$arbeit/wir.txt"
a_arc=$(stat -c %s "$arbeit/arc.arc")
a_wir=$(stat -c %s "$arbeit/wir.arc")
s_arc=$(awk '{ s += $3 } END { print s }' "$arbeit/arc.txt")
s_wir=$(awk '{ s += $3 } END { print s }' "$arbeit/wir.txt")
echo
echo "Mitglieder zusammen: arc $s_arc, wir $s_wir Bytes"
echo "Archivdateien:       arc $a_arc, wir $a_wir Bytes"
awk -v a="$t_arc" -v w="$t_wir" -v n="$laeufe" 'BEGIN { printf "Zeit (bestes von %s): arc %.3f s, deplox %.3f s, Faktor %.1f\n", n, a, w, a / w }'

# Our archive through the three peers.
pruefen() {
  local wer=$1 ordner=$2
  local falsch=0
  for f in $dateien; do
    local ziel=$ordner/${f^^}
    [ -f "$ziel" ] || ziel=$ordner/$f
    cmp -s "$k/$f" "$ziel" || { echo "$wer: $f FALSCH"; falsch=1; fehler=1; }
  done
  [ "$falsch" = 0 ] && echo "$wer: alle $(echo $dateien | wc -w) Dateien bitgenau"
  return 0
}
mkdir -p "$arbeit/arc_x" "$arbeit/nomarch" "$arbeit/unar"
(cd "$arbeit/arc_x" && timeout 300 arc x "$arbeit/wir.arc" >/dev/null 2>&1 </dev/null) || true
pruefen "arc x" "$arbeit/arc_x"
(cd "$arbeit/nomarch" && timeout 300 nomarch "$arbeit/wir.arc" >/dev/null 2>&1 </dev/null) || true
pruefen "nomarch" "$arbeit/nomarch"
for f in $dateien; do
  timeout 300 unar -q -f -D -o "$arbeit/unar" "$arbeit/wir.arc" "${f^^}" >/dev/null 2>&1 </dev/null || true
done
pruefen "unar" "$arbeit/unar"
exit $fehler
