#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs it.
#   tests/install/arc/fuzz/fuzz.sh [SECONDS] [WORKERS] [arc_fuzz|kodier_fuzz]
# arc_fuzz reads archives (the default), kodier_fuzz writes them and reads them back. Corpus
# and findings go to build/fuzz/ZIEL/. Not part of ./test.sh: the g++ build stays untouched.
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
aus=build/fuzz/$ziel
mkdir -p "$aus/korpus" "$aus/funde"
# The unit and the code pages it takes from the platform's core.
quellen=(install/arc/*.cpp platform/zeichensatz/*.cpp)
flags=(-std=c++20 -O1 -g -I. -fno-omit-frame-pointer -pthread)
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${quellen[@]}" tests/install/arc/vorlage.cpp "tests/install/arc/fuzz/$ziel.cpp" -o "$aus/$ziel"
clang++ "${flags[@]}" install/arc/crc16.cpp tests/install/arc/kodierer.cpp tests/install/arc/fuzz/saat.cpp -o "$aus/saat"
"$aus/saat" "$aus/korpus" "$saat_art"
cd "$aus/funde"
# Fork mode goes on after a finding, so the whole time is fuzzed; findings land in funde/.
exec "../$ziel" -max_total_time="$sekunden" -timeout=30 -rss_limit_mb=2048 -max_len=70000 \
  -fork="$arbeiter" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 ../korpus
