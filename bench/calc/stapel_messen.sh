#!/usr/bin/env bash
# Times `salrix stapel` on generated rows with 1, 2, 4 and 8 threads and `awk` splitting the same
# file into fields, in one run: the median of N alternating runs of each (default 5).
#   ./bench/calc/stapel_messen.sh [ZEILEN] [SALRIX] [N] [VORHER]
# Then the pay slips as a PDF file (--pdf) of the first SEITEN rows (5000 unless the environment
# says otherwise) on one thread: pages a second, the median of N runs.
# VORHER, an older salrix, is timed in the same run with --threads 1 and 8 (the figures before a
# change), and the rates of both against it are printed; OPTIONEN are given to the newer one
# (OPTIONEN=--exakt for the same output as a salrix before the amounts as on the slip). A further row, 8 processes with one thread on an eighth of the rows each, shows how
# far this machine lets 8 threads go at the moment. The output goes to a file beside the input,
# as a user's run writes it. Each run writes a new file: the previous run's output is removed
# beforehand, outside the time, as freeing a file's blocks is the file system's work for the run
# before (with online discard, as here, the disk's: 15-20 ms for 184 MB, all of it in the
# rename of the one output, while 8 processes free their eighths side by side).
# UEBERSCHREIBEN=1 leaves it, so that each run replaces the output of the one before.
set -euo pipefail
zeilen=${1:-1000000}
salrix=${2:-build/release/bin/salrix}
laeufe=${3:-5}
vorher=${4:-}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# Every column, varied wages, classes, children and switches.
awk -v n="$zeilen" 'BEGIN {
  print "Steuerklasse,Kinder,FreibetragMonat,BruttoMonat,KVWert,KVProzent,PVWert,PVProzent,Kirchensteuersatz,Jahr,Beamter,NeueBundeslaender,KindergeldDurchArbeitgeber,Empfaenger,Monat"
  srand(1997)
  for (i = 0; i < n; i++) {
    printf "%d,%s,%d,%d.%02d,13.5,1,1.7,1,%d,%d,%d,%d,1,Angestellte %d,Januar\n",
      i % 6 + 1, (i % 7) * 0.5, (i % 5) * 50, 800 + int(rand() * 12000), i % 100, (i % 3 == 0) ? 0 : 8 + i % 2,
      1996 + i % 2, (i % 10 == 0), (i % 4 == 0), i
  }
}' > "$ordner/ein.csv"

# The machine's own limit for 8 threads: the same rows in 8 files of an eighth each, computed
# by 8 processes with one thread side by side. What 8 threads lose beyond that is the program's.
kopf=$(head -n 1 "$ordner/ein.csv")
tail -n +2 "$ordner/ein.csv" > "$ordner/zeilen.csv"
split -n l/8 -d -a 1 "$ordner/zeilen.csv" "$ordner/achtel."
rm "$ordner/zeilen.csv"
for t in "$ordner"/achtel.?; do { echo "$kopf"; cat "$t"; } > "$t.csv"; rm "$t"; done
achtProzesse() {
  local t
  for t in "$ordner"/achtel.?.csv; do "$salrix" stapel --threads 1 "$t" "${t%.csv}.aus.csv" & done
  wait
}

# The CPU time in microseconds that the children of this shell had used, from what `times`
# wrote to the file: redirected, the builtin runs in this shell, whose children it counts.
kinderzeit() {
  tail -n 1 "$1" | awk '{ s = 0
    for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + substr(t[2], 1, length(t[2]) - 1) }
    printf "%d", s * 1e6 }'
}

# Microseconds of one run and of the CPU time it used ("wall:cpu"). The CPU time leaves out what
# the host took, so it shows the program's own cost when the machine is busy.
sekunden() {
  local anfang ende
  times > "$ordner/zeit.vorher"
  anfang=$(date +%s%N)
  "$@" > /dev/null
  ende=$(date +%s%N)
  times > "$ordner/zeit.nachher"
  echo "$(((ende - anfang) / 1000)):$(($(kinderzeit "$ordner/zeit.nachher") - $(kinderzeit "$ordner/zeit.vorher")))"
}

# The commands timed, by number.
lauf() {
  case $1 in
    0) awk -F, '{n+=NF} END {print n}' "$ordner/ein.csv" ;;
    1) "$salrix" stapel --threads 1 ${OPTIONEN:-} "$ordner/ein.csv" "$ordner/aus.csv" ;;
    2) "$salrix" stapel --threads 2 ${OPTIONEN:-} "$ordner/ein.csv" "$ordner/aus.csv" ;;
    3) "$salrix" stapel --threads 4 ${OPTIONEN:-} "$ordner/ein.csv" "$ordner/aus.csv" ;;
    4) "$salrix" stapel --threads 8 ${OPTIONEN:-} "$ordner/ein.csv" "$ordner/aus.csv" ;;
    5) achtProzesse ;;
    6) "$vorher" stapel --threads 1 "$ordner/ein.csv" "$ordner/aus_vorher.csv" ;;
    7) "$vorher" stapel --threads 8 "$ordner/ein.csv" "$ordner/aus_vorher.csv" ;;
  esac
}
namen=("awk -F, '{n+=NF} END {print n}'" "salrix --threads 1" "salrix --threads 2" "salrix --threads 4"
       "salrix --threads 8" "8 Prozesse --threads 1, je ein Achtel")
[ -z "$vorher" ] || namen+=("vorher --threads 1" "vorher --threads 8")

source "$(dirname "$0")/../steal.sh"
stealAnfang

# Removes what the command of that number wrote the time before, unless it is to be replaced.
aufraeumen() {
  [ "${UEBERSCHREIBEN:-0}" != "1" ] || return 0
  case $1 in
    [1-4]) rm -f "$ordner/aus.csv" ;;
    5) rm -f "$ordner"/achtel.?.aus.csv ;;
    [67]) rm -f "$ordner/aus_vorher.csv" ;;
  esac
}

# The runs alternate, so that the others' load on the machine falls on all alike.
declare -A zeiten cpuzeiten
for ((l = 0; l < laeufe; l++)); do
  for i in "${!namen[@]}"; do
    aufraeumen "$i"
    z=$(sekunden lauf "$i")
    zeiten[$i]+="${z%%:*} "
    cpuzeiten[$i]+="${z##*:} "
  done
done
teile=("$ordner"/achtel.?.aus.csv)
if ! cmp -s "$ordner/aus.csv" <(cat "${teile[0]}"; for t in "${teile[@]:1}"; do tail -n +2 "$t"; done); then
  echo "Achtung: die Achtel ergeben zusammen eine andere Ausgabe" >&2
fi
if [ -n "$vorher" ]; then
  cmp -s "$ordner/aus.csv" "$ordner/aus_vorher.csv" || echo "Hinweis: die Ausgabe von VORHER ist eine andere" >&2
fi

median() { tr ' ' '\n' <<< "$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
awkZeit=$(median "${zeiten[0]}")
einZeit=$(median "${zeiten[1]}")
printf '%d Zeilen (%.1f MB), Median von %d Läufen\n' "$zeilen" "$(($(stat -c %s "$ordner/ein.csv") / 100000))e-1" "$laeufe"
# "x 1 Thread": the rate against that of one thread, for the runs with --threads. "CPU-Sekunden"
# and "Zeilen/CPU-s": the CPU time of all threads or processes, and the rows per second of it.
printf '%-44s %10s %14s %10s %12s %13s %13s\n' "" "Sekunden" "Zeilen/s" "x awk" "x 1 Thread" "CPU-Sekunden" "Zeilen/CPU-s"
for i in "${!namen[@]}"; do
  t=$(median "${zeiten[$i]}")
  c=$(median "${cpuzeiten[$i]}")
  awk -v name="${namen[$i]}" -v t="$t" -v c="$c" -v n="$zeilen" -v a="$awkZeit" -v e="$einZeit" -v mit=$((i >= 1 && i <= 5)) \
    'BEGIN { printf "%-44s %10.3f %14.0f %10.2f", name, t / 1e6, n / (t / 1e6), t / a
             printf " %12s", mit ? sprintf("%.2f", e / t) : ""
             printf " %13.3f %13.0f\n", c / 1e6, (c > 0 ? n / (c / 1e6) : 0) }'
done
if [ -n "$vorher" ]; then
  for paar in "1 6" "4 7"; do
    read -r neu alt <<< "$paar"
    awk -v n="${namen[$neu]}" -v a="$(median "${zeiten[$alt]}")" -v b="$(median "${zeiten[$neu]}")" \
      -v ca="$(median "${cpuzeiten[$alt]}")" -v cb="$(median "${cpuzeiten[$neu]}")" \
      'BEGIN { printf "%s gegen vorher: Zeilen/s %+.1f %%, Zeilen/CPU-s %+.1f %%\n", n, (a / b - 1) * 100, (ca / cb - 1) * 100 }'
  done
fi
stealAusgeben
# The pay slips' pages, on one core: the PDF is drawn on one thread whatever --threads says.
seiten=${SEITEN:-5000}
head -n $((seiten + 1)) "$ordner/ein.csv" > "$ordner/seiten.csv"
pdfZeiten=""
for ((l = 0; l < laeufe; l++)); do
  rm -f "$ordner/seiten.pdf"
  z=$(sekunden env -u DISPLAY -u WAYLAND_DISPLAY taskset -c 0 "$salrix" stapel --threads 1 "$ordner/seiten.csv" --pdf "$ordner/seiten.pdf")
  pdfZeiten+="${z%%:*} "
done
t=$(median "$pdfZeiten")
awk -v n="$seiten" -v t="$t" -v b="$(stat -c %s "$ordner/seiten.pdf")" \
  'BEGIN { printf "salrix stapel --threads 1 --pdf, %d Seiten auf einem Kern: %.3f Sekunden, %.0f Seiten/s (%.1f MB)\n", n, t / 1e6, n / (t / 1e6), b / 1e6 }'

if command -v /usr/bin/time > /dev/null; then
  /usr/bin/time -f "Speicher mit --threads 8: %M KB höchstens" "$salrix" stapel --threads 8 "$ordner/ein.csv" "$ordner/aus.csv"
fi
