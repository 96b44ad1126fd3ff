#!/usr/bin/env bash
# Fuzzes a target of the clang build (libFuzzer, AddressSanitizer, UBSan) for a while.
#   tests/install/arc/fuzz/fuzz.sh [SEKUNDEN] [WORKER] [arc_fuzz|kodier_fuzz]
# arc_fuzz reads archives (the default), kodier_fuzz writes them and reads them back. It starts
# from the committed corpus (korpus/ZIEL/) and the generated seeds; the corpus it grows and its
# findings go to build/fuzz/ZIEL/. A finding, once mended, is committed as korpus/ZIEL/fund-WAS,
# where ctest replays it in every build; korpus_verdichten.sh takes new seeds in.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
sekunden=${1:-600}
arbeiter=${2:-2}
ziel=${3:-arc_fuzz}
case "$ziel" in
  arc_fuzz) saat_art=lesen ;;
  kodier_fuzz) saat_art=schreiben ;;
  *) echo "Unbekanntes Ziel: $ziel (arc_fuzz oder kodier_fuzz)" >&2; exit 2 ;;
esac
scripts/pakete.sh
cmake --preset clang >/dev/null
cmake --build --preset clang --target "$ziel" fuzz_saat
bin=$PWD/build/clang/bin
festes=$PWD/tests/install/arc/fuzz/korpus/$ziel
aus=build/fuzz/$ziel
mkdir -p "$aus/korpus" "$aus/funde"
"$bin/fuzz_saat" "$aus/korpus" "$saat_art"
cd "$aus/funde"
# Fork mode goes on after a finding, so the whole time is fuzzed; findings land in funde/. New
# inputs go into the first corpus folder only, so the committed one stays as it is.
exec "$bin/$ziel" -max_total_time="$sekunden" -timeout=30 -rss_limit_mb=2048 -max_len=70000 \
  -fork="$arbeiter" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 \
  ../korpus "$festes"
