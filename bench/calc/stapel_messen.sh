#!/usr/bin/env bash
# Times `salrix stapel` on generated rows: ./bench/calc/stapel_messen.sh [ZEILEN] [SALRIX]
set -euo pipefail
zeilen=${1:-1000000}
salrix=${2:-build/release/bin/salrix}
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

start=$(date +%s.%N)
"$salrix" stapel "$ordner/ein.csv" "$ordner/aus.csv"
ende=$(date +%s.%N)
awk -v n="$zeilen" -v a="$start" -v e="$ende" -v g="$(stat -c %s "$ordner/ein.csv")" 'BEGIN {
  t = e - a
  printf "%d Zeilen (%.1f MB) in %.3f s: %.0f Zeilen/s\n", n, g / 1e6, t, n / t > "/dev/stderr"
}'
if command -v /usr/bin/time > /dev/null; then
  /usr/bin/time -f "Speicher: %M KB höchstens" "$salrix" stapel "$ordner/ein.csv" "$ordner/aus.csv"
fi
