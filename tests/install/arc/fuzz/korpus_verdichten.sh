#!/usr/bin/env bash
# Makes the committed seeds of a target anew: few inputs of the committed corpus and of fuzz.sh's
# (build/fuzz/ZIEL/korpus/) that reach every branch those reach beyond the findings (fund-*),
# which stay as they are. Branches only, not how often each is taken (-use_counters=0), and
# inputs of at most MAX_LAENGE bytes (4096), so that the set stays small and ctest replays it in
# seconds also under the sanitizers.
#   tests/install/arc/fuzz/korpus_verdichten.sh [arc_fuzz|kodier_fuzz]
set -euo pipefail
cd "$(dirname "$0")/../../../.."
ziel=${1:-arc_fuzz}
case "$ziel" in
  arc_fuzz | kodier_fuzz) ;;
  *) echo "Unbekanntes Ziel: $ziel (arc_fuzz oder kodier_fuzz)" >&2; exit 2 ;;
esac
cmake --preset clang >/dev/null
cmake --build --preset clang --target "$ziel"
festes=tests/install/arc/fuzz/korpus/$ziel
gewachsen=build/fuzz/$ziel/korpus
mkdir -p "$gewachsen"
neu=$(mktemp -d)
trap 'rm -rf "$neu"' EXIT
mkdir "$neu/alt" "$neu/ergebnis"
cp "$festes"/* "$neu/alt/"
cp "$festes"/fund-* "$neu/ergebnis/" 2>/dev/null || true
build/clang/bin/"$ziel" -merge=1 -use_counters=0 -max_len="${MAX_LAENGE:-4096}" -timeout=30 "$neu/ergebnis" "$neu/alt" "$gewachsen"
find "$festes" -type f ! -name 'fund-*' -delete
find "$neu/ergebnis" -type f ! -name 'fund-*' -exec cp {} "$festes/" \;
echo "$festes: $(ls "$festes" | wc -l) Eingaben, $(du -sh "$festes" | cut -f1)"
